/*
 * Tests HtmlReader, an event parser that calls an HtmlHandler for each start tag, end tag, text
 * run and comment. Recorder turns each event into one line so a test can compare a list, and it
 * can raise the abort flag on a chosen line to stop the parse. read() runs one parse with a given
 * event mask and with entity resolution on or off. The data rows cover entities, trimming,
 * self-closing tags, attributes, and text that only looks like markup.
 */
#include "nimbrel/HtmlReader.h"
#include "support/TestMain.h"

#include <QStringList>

namespace {

// Writes every event as one line: "<name attr=value>", "</name>", "text:...", "comment:...".
class Recorder : public HtmlHandler {
public:
    QStringList events;
    QString abortOn; // abort on the event whose line is this
    bool endedByAbort = false;
    int begins = 0;
    int ends = 0;

    // Counted but not recorded, so event lists start at the first real event; the abort check
    // still runs.
    void beginParse(bool& abort) override {
        ++begins;
        record(QStringLiteral("begin"), abort);
    }
    void startTag(const HtmlTag& tag, bool& abort) override {
        QString line = u'<' + tag.name;
        for (const auto& [name, value] : tag.attributes)
            line += u' ' + name + u'=' + value;
        record(line + u'>', abort);
    }
    void endTag(const HtmlTag& tag, bool& abort) override { record(QStringLiteral("</%1>").arg(tag.name), abort); }
    void characters(const QString& text, bool& abort) override { record(QStringLiteral("text:") + text, abort); }
    void comment(const QString& text, bool& abort) override { record(QStringLiteral("comment:") + text, abort); }
    void endParse(bool aborted) override {
        ++ends;
        // True when a handler aborted, including an abort on the very last event.
        endedByAbort = aborted;
    }

private:
    void record(const QString& line, bool& abort) {
        if (line != u"begin")
            events << line;
        // Reassigned on every event, so only a matching line sets abort.
        abort = !abortOn.isEmpty() && line == abortOn;
    }
};

QStringList read(const QString& html, int mask = HtmlReader::AllEvents, bool entities = true) {
    Recorder recorder;
    HtmlReader reader(recorder, mask, entities);
    reader.parse(html);
    return recorder.events;
}

} // namespace

class TestHtmlReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void events_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("expected");

        auto row = [](const char* name, const char16_t* html, QStringList expected) {
            QTest::newRow(name) << QString::fromUtf16(html) << expected;
        };
        row("text entity", u"a &lt; b", {"text:a < b"});
        // Named entities need at least two letters; unknown names, or a missing semicolon, leave
        // the text as written.
        row("one-letter name is no entity", u"a &x; b", {"text:a &x; b"});
        row("unknown name keeps the ampersand", u"fish &chips; more", {"text:fish &chips; more"});
        row("ampersand without semicolon", u"R&D", {"text:R&D"});
        row("decimal and hexadecimal", u"&#65;&#x41;&#X41;", {"text:AAA"});
        // The case of the first letter picks the capital or small letter, and the rest of the name
        // may be in any case, so AGRAVE and agrave both resolve.
        row("entity name in capitals", u"&AGRAVE;&agrave;", {u"text:Àà"_qs});
        row("eth and thorn follow their first letter", u"&Eth;&eth;&THORN;&thorn;", {u"text:ÐðÞþ"_qs});
        row("AElig and Oslash", u"&AELIG;&aelig;&OSLASH;&oslash;", {u"text:ÆæØø"_qs});
        row("nbsp is an ordinary space", u"a&nbsp;b", {"text:a b"});
        // A numeric reference ends only at a semicolon directly after its digits.
        row("digits must reach the semicolon", u"&#65 and more;", {"text:&#65 and more;"});
        // Code 0 becomes U+FFFD.
        row("zero becomes a replacement", u"x&#0;y", {u"text:x\uFFFDy"_qs});
        // 128512 is above 0xFFFF; it comes out as one character, a surrogate pair in the QString.
        row("beyond 16 bits stays whole", u"&#128512;", {u"text:\U0001F600"_qs});
        // White space before the first event is skipped and trailing white space trimmed, while
        // text between tags keeps its blanks.
        row("leading white space skipped, trailing trimmed", u"  \n hello \n ", {"text:hello"});
        row("text between tags is not trimmed", u"<b> x </b>", {"<b>", "text: x ", "</b>"});
        // A markup declaration is not a tag and comes out as text.
        row("doctype is text", u"<!DOCTYPE html><p>", {"text:<!DOCTYPE html>", "<p>"});
        // A self-closing tag emits its end event right after the start, with or without a blank
        // before the slash.
        row("self-closing with blank", u"<br />", {"<br>", "</br>"});
        row("self-closing without blank", u"<br/>", {"<br>", "</br>"});
        // A blank before > in a closing tag makes it text, joined to the text before it.
        row("closing tag with blank is text", u"<td>1</td >", {"<td>", "text:1</td >"});
        row("unquoted attribute", u"<img src=a0.gif>", {"<img src=a0.gif>"});
        row("quoted attributes", u"<a href=\"x y\" title='t'>", {"<a href=x y title=t>"});
        // An attribute without a value is recorded with an empty one.
        row("attribute without value", u"<input disabled>", {"<input disabled=>"});
        row("attribute with blanks around =", u"<a x = 1 >", {"<a x=1>"});
        // Quoted values are trimmed, line breaks dropped, tabs turned into blanks and entities
        // resolved: " a\nb\tc&amp;d " becomes "ab c&d".
        row("attribute value cleaned", u"<a t=\" a\nb\tc&amp;d \">", {"<a t=ab c&d>"});
        row("self-closing after attributes", u"<img src=\"a.gif\"/>", {"<img src=a.gif>", "</img>"});
        row("name case kept", u"<TD>", {"<TD>"});
        row("blank after < is skipped", u"< td>", {"<td>"});
        row("lone < is text", u"1 < 2 & 3 <> 2", {"text:1 < 2 & 3 <> 2"});
        // A character such as @ right after the name turns the whole tag into text.
        row("tag name must end cleanly", u"<a@b>x", {"text:<a@b>x"});
        row("unterminated tag is text", u"<td class=x", {"text:<td class=x"});
        // An unclosed quote drops the attribute, and the tag ends at the first >.
        row("unterminated quote ends at the first >", u"<a x=\"y>z", {"<a>", "text:z"});
        row("junk instead of attributes ends at the first >", u"<td \"x\">a<br/>b",
            {"<td>", "text:a", "<br>", "</br>", "text:b"});
        row("comment", u"a<!-- x -->b", {"text:a", "comment: x ", "text:b"});
        // A comment with no end runs to the end of the input.
        row("unterminated comment swallows the rest", u"a<!-- x <b>c", {"text:a", "comment: x <b>c"});
        // A tag inside an entity name cuts it, and both halves stay text.
        row("entity split by a tag is text", u"&l<b>t;", {"text:&l", "<b>", "text:t;"});
        row("chinese text", u"<td>晴转多云</td>", {"<td>", u"text:晴转多云"_qs, "</td>"});
    }
    void events() {
        QFETCH(QString, html);
        QFETCH(QStringList, expected);
        QCOMPARE(read(html), expected);
    }

    void emptyTextFails() {
        Recorder recorder;
        HtmlReader reader(recorder);
        // Null input returns 0 consumed and calls neither beginParse nor endParse.
        QCOMPARE(reader.parse(QString()), qsizetype(0));
        QCOMPARE(recorder.begins, 0);
        QCOMPARE(recorder.ends, 0);
    }

    void consumesWholeText() {
        Recorder recorder;
        HtmlReader reader(recorder);
        const QString html = QStringLiteral("<p>x</p>  ");
        // The return value is the count of characters consumed, trailing blanks included: 10 here.
        QCOMPARE(reader.parse(html), html.size());
        QCOMPARE(recorder.begins, 1);
        QCOMPARE(recorder.ends, 1);
        QVERIFY(!recorder.endedByAbort);
    }

    void mask_data() {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QStringList>("expected");
        const QString all = QStringLiteral("<a>x<!--c--><br/></a>");
        // Each mask flag lets one kind of event through; the self-closing br's end comes before
        // </a>.
        QTest::newRow("start tags") << int(HtmlReader::StartTags) << QStringList{"<a>", "<br>"};
        QTest::newRow("end tags") << int(HtmlReader::EndTags) << QStringList{"</br>", "</a>"};
        QTest::newRow("text") << int(HtmlReader::Characters) << QStringList{"text:x"};
        QTest::newRow("comments") << int(HtmlReader::Comments) << QStringList{"comment:c"};
    }
    void mask() {
        QFETCH(int, mask);
        QFETCH(QStringList, expected);
        QCOMPARE(read(QStringLiteral("<a>x<!--c--><br/></a>"), mask), expected);
    }

    void entitiesOff() {
        // With entities off, &amp; in attributes and &lt; in text are passed through unresolved.
        QCOMPARE(read(QStringLiteral("<a t=\"&amp;\">&lt;"), HtmlReader::AllEvents, false),
                 (QStringList{"<a t=&amp;>", "text:&lt;"}));
    }

    void abortStopsAfterTheEvent_data() {
        QTest::addColumn<QString>("abortOn");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("start tag") << "<b>" << QStringList{"text:a", "<b>"};
        // Aborting on a self-closing start also drops its paired end event.
        QTest::newRow("self-closing start skips its end") << "<br>" << QStringList{"text:a", "<b>", "<br>"};
        QTest::newRow("text") << "text:a" << QStringList{"text:a"};
        // Aborting on the last event still reports the parse as aborted to endParse.
        QTest::newRow("trailing text") << "text:z" << QStringList{"text:a", "<b>", "<br>", "</br>", "</b>", "text:z"};
    }
    void abortStopsAfterTheEvent() {
        QFETCH(QString, abortOn);
        QFETCH(QStringList, expected);
        Recorder recorder;
        recorder.abortOn = abortOn;
        HtmlReader reader(recorder);
        reader.parse(QStringLiteral("a<b><br/></b>z"));
        QCOMPARE(recorder.events, expected);
        QCOMPARE(recorder.ends, 1);
        QVERIFY(recorder.endedByAbort);
    }

    void entityTable() {
        // The Latin-1 range from U+00A0 and the five markup characters, nbsp read as a blank.
        QCOMPARE(HtmlReader::resolveEntity(u"nbsp"), QStringLiteral(" "));
        QCOMPARE(HtmlReader::resolveEntity(u"curren"), QString(QChar(0xA4)));
        QCOMPARE(HtmlReader::resolveEntity(u"yuml"), QString(QChar(0xFF)));
        QCOMPARE(HtmlReader::resolveEntity(u"apos"), QStringLiteral("'"));
        QCOMPARE(HtmlReader::resolveEntity(u"QUOT"), QStringLiteral("\""));
        // euro lies outside that table, so it resolves to nothing.
        QVERIFY(HtmlReader::resolveEntity(u"euro").isEmpty());
    }

    void pathologicalInputStaysFast() {
        // Many unfinished tags and quotes: each must not rescan the rest of the page.
        const QString html = QStringLiteral("<a x='<a ").repeated(20000) + QStringLiteral("&").repeated(20000);
        const QStringList events = read(html);
        // All of it comes back as a single text event.
        QCOMPARE(events.size(), 1);
        QVERIFY(events.front().startsWith(u"text:"));
    }
};

DAYLOOM_TEST_MAIN(TestHtmlReader)
#include "TestHtmlReader.moc"
