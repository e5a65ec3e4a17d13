/*
 * Tests the text and HTML event-list writers and the ExportDispatcher, which picks a writer by
 * format code. written<Writer>() runs a writer's header, event and footer into a memory buffer and
 * decodes the UTF-16 LE result, so each case looks for pieces of a whole document. initTestCase
 * installs a FixedClock that fixes the Create at stamp and sets a program folder with a space and
 * a hash sign, so image links must be percent-encoded file URLs. The dispatcher cases check that a
 * failure leaves no file, that the list only appears after finish or destruction, and that cancel
 * keeps an existing file.
 */
#include "exchange/ExportDispatcher.h"

#include "EventBuilder.h"
#include "core/Clock.h"
#include "exchange/HtmlEventWriter.h"
#include "exchange/TextEventWriter.h"
#include "events/CalendarEventProviderX.h"
#include "platform/Folders.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include <QBuffer>
#include <QTemporaryDir>

using namespace testsupport;

class TestEventListWriters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void textFile();
    void textEvent_data();
    void textEvent();
    void htmlEvent_data();
    void htmlEvent();
    void htmlPage();
    void dispatcherFailures_data();
    void dispatcherFailures();
    void dispatcherWritesListOnFinish();
    void unfinishedListKeepsOldFile();

private:
    // This is the fixed time the writers print as the creation stamp; it must outlive its
    // registration in Clock, which cleanupTestCase removes.
    FixedClock m_clock{at(2026, 12, 12, 10, 0, 0)};
};

namespace {
const QString crlf = QStringLiteral("\r\n");

// The text of a UTF-16 LE file with BOM; a null string when the encoding is not that.
QString decode(const QByteArray& bytes) {
    // A missing FF FE byte-order mark or an odd length means the data is not whole two-byte units;
    // otherwise, for example, 4 bytes after the mark become 2 characters.
    if (!bytes.startsWith("\xFF\xFE") || bytes.size() % 2 != 0)
        return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}

template <typename Writer> QString written(const CCalendarEvent& event) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Writer writer(buffer);
    // If any step fails the result is a null string, so the tests can tell a failed write from an
    // empty document.
    if (!writer.writeHeader() || !writer.writeEvent(event) || !writer.writeFooter())
        return {};
    return decode(buffer.data());
}

CCalendarEvent dentist() {
    CCalendarEvent e = single(QStringLiteral("Dentist"), at(2007, 3, 5, 9, 30), at(2007, 3, 5, 10, 30));
    e.Description = QStringLiteral("Bring the card\nand the form");
    return e;
}

// Type 4 with instance 5 and mask 32 means the last Friday of each month; the times are reset to
// 09:00 to 10:30 in place of the 09:30 start that recurring() gives.
CCalendarEvent lastFriday() {
    CCalendarEvent e =
        recurring({.type = 4, .startDate = at(2007, 3, 1), .endDate = at(2007, 4, 1), .instance = 5, .mask = 32});
    e.StartDateTime = at(2007, 3, 1, 9);
    e.EndDateTime = at(2007, 3, 1, 10, 30);
    return e;
}
} // namespace

void TestEventListWriters::initTestCase() {
    Clock::setInstance(&m_clock);
    // The space and the hash sign make the HTML image links show %20 and %23 encoding.
    setProgramFolder(QStringLiteral("/opt/day loom#4/"));
}

void TestEventListWriters::cleanupTestCase() {
    Clock::setInstance(nullptr);
    setProgramFolder(QString());
}

// The final check holds only if every line break is CR LF, since the number of LF characters must
// equal the number of CR LF pairs.
void TestEventListWriters::textFile() {
    const QString text = written<TextEventWriter>(dentist());
    QVERIFY(!text.isNull());
    QVERIFY(text.startsWith("Dayloom exported events list" + crlf + "Create at: 2026-12-12 10:00:00" + crlf +
                            QString(72, u'_') + crlf));
    QVERIFY(text.contains("2026"));
    QVERIFY(text.endsWith(crlf + QString(72, u'_') + crlf + "https://www.quorvik.com/dayloom/ " +
                          "Dayloom - your days on your desktop." + crlf));
    QCOMPARE(text.count(u'\n'), text.count(crlf));
}

void TestEventListWriters::textEvent_data() {
    QTest::addColumn<CCalendarEvent>("event");
    QTest::addColumn<QString>("piece");
    // Fifty dashes frame each event's subject, while the 72 underscores checked in textFile frame
    // the header and footer.
    const QString rule(50, u'-');
    QTest::newRow("single event, multi-line description")
        << dentist()
        << rule + crlf + "Dentist" + crlf + rule + crlf + "Start time: 2007-03-05 09:30" + crlf +
               "End time: 2007-03-05 10:30" + crlf + crlf + "Bring the card" + crlf + "and the form" + crlf + crlf;
    CCalendarEvent bare = dentist();
    bare.Description.clear();
    // An empty description is written as N/A.
    QTest::newRow("no description") << bare << "End time: 2007-03-05 10:30" + crlf + crlf + "N/A" + crlf + crlf;
    CCalendarEvent windows = dentist();
    windows.Description = QStringLiteral("one\r\ntwo");
    // A description that already uses CR LF must still come out with a single CR LF per break.
    QTest::newRow("CR LF description stays one break") << windows << crlf + "one" + crlf + "two" + crlf + crlf;
    // A recurring event shows its pattern and valid-date lines instead of start and end times.
    QTest::newRow("recurring event") << lastFriday()
                                     << rule + crlf + "Series" + crlf + rule + crlf +
                                            "Recurrence pattern:At the last Friday of every 1 month(s)" + crlf +
                                            "Valid date:2007-03-01 ~ 2007-04-01From 09:00 to 10:30" + crlf + crlf +
                                            "N/A";
}

void TestEventListWriters::textEvent() {
    QFETCH(CCalendarEvent, event);
    QFETCH(QString, piece);
    const QString text = written<TextEventWriter>(event);
    QVERIFY2(text.contains(piece), qPrintable(text));
}

void TestEventListWriters::htmlEvent_data() {
    QTest::addColumn<CCalendarEvent>("event");
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QStringList>("absent");

    const auto withCategory = [](const QString& category) {
        CCalendarEvent e = dentist();
        e.Category = category;
        return e;
    };
    // Category matching is case-sensitive: holiday in lower case gets 1.gif, the same image as an
    // empty category.
    QTest::newRow("Holiday") << withCategory("Holiday") << QStringList{"file:///opt/day%20loom%234/res/webimages/5.gif"}
                             << QStringList{};
    QTest::newRow("other case is another category")
        << withCategory("holiday") << QStringList{"file:///opt/day%20loom%234/res/webimages/1.gif"} << QStringList{};
    QTest::newRow("Personal") << withCategory("Personal") << QStringList{"webimages/9.gif"} << QStringList{};
    QTest::newRow("no category") << withCategory("") << QStringList{"webimages/1.gif"} << QStringList{};

    QTest::newRow("single event")
        << dentist()
        << QStringList{"<b>Start time:</b> 2007-03-05 09:30<br><b>End time:</b> 2007-03-05 10:30\n",
                       "<hr size=\"1\" width=\"60%\" align=\"left\">Bring the card<br>and the form<br>&nbsp; "
                       "</td></tr>\n"}
        << QStringList{};
    CCalendarEvent bare = dentist();
    bare.Description.clear();
    QTest::newRow("no description") << bare << QStringList{"align=\"left\">N/A<br>&nbsp;"} << QStringList{};

    CCalendarEvent hostile = dentist();
    hostile.Subject = QStringLiteral("<script>alert('x')</script> & \"more\"");
    hostile.Description = QStringLiteral("<img src=x onerror=alert(1)>\nline");
    hostile.Category = QStringLiteral("\"><i>");
    // Subject, description and category are HTML-escaped, with quotes as &quot; and &#39;, while
    // line breaks still become br tags; the absent list confirms no raw tag from these texts
    // reaches the page.
    QTest::newRow("texts cannot add markup")
        << hostile
        << QStringList{"&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;more&quot;</td>",
                       "&lt;img src=x onerror=alert(1)&gt;<br>line"}
        << QStringList{"<script", "<img src=x", "<i>"};
    // The absent Start time: confirms the pattern lines replace the start and end lines.
    QTest::newRow("recurring event")
        << lastFriday()
        << QStringList{"<b>Recurrence pattern:</b> At the last Friday of every 1 month(s)<br><b>Valid date:</b> "
                       "2007-03-01 ~ 2007-04-01From 09:00 to 10:30\n"}
        << QStringList{"Start time:"};
}

void TestEventListWriters::htmlEvent() {
    QFETCH(CCalendarEvent, event);
    QFETCH(QStringList, pieces);
    QFETCH(QStringList, absent);
    const QString html = written<HtmlEventWriter>(event);
    for (const QString& piece : pieces)
        QVERIFY2(html.contains(piece), qPrintable(piece + "\n---\n" + html));
    for (const QString& piece : absent)
        QVERIFY2(!html.contains(piece), qPrintable(piece));
}

void TestEventListWriters::htmlPage() {
    const QString html = written<HtmlEventWriter>(dentist());
    QVERIFY(html.contains("<title>Dayloom exported events list</title>"));
    QVERIFY(html.contains("src=\"file:///opt/day%20loom%234/res/webimages/logo.gif\" width=\"59\" height=\"59\""));
    QVERIFY(html.contains("Create at: 2026-12-12 10:00:00"));
    QVERIFY(html.contains("<table width=\"780\""));
    // The page must end exactly with these closing tags, with no trailing newline.
    QVERIFY(html.endsWith("</table>\n<p>&nbsp;</p></div>\n</body>\n</html>"));
}

void TestEventListWriters::dispatcherFailures_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("emptyPath");
    QTest::addColumn<bool>("withOwner");
    // Each row must make Dispatch fail with an error message and no file. Rich text and code 9
    // have no writer, an XML copy needs both a path and an event owned by a store, and a file
    // cannot be made in a folder that does not exist.
    QTest::newRow("rich text is not offered") << int(RichTextFormat) << false << true;
    QTest::newRow("unknown code") << 9 << false << true;
    QTest::newRow("XML copy without a path") << int(XmlCopyFormat) << true << true;
    QTest::newRow("XML copy of an event without a store") << int(XmlCopyFormat) << false << false;
    QTest::newRow("text without a path") << int(TextFormat) << true << true;
    QTest::newRow("web page into a missing folder") << int(HtmlFormat) << false << true;
}

void TestEventListWriters::dispatcherFailures() {
    QFETCH(int, format);
    QFETCH(bool, emptyPath);
    QFETCH(bool, withOwner);
    QTemporaryDir dir;
    CCalendarEventProviderX store;
    // The store is here only to own the event; its calendar file sits in the temporary folder, and
    // CleanUp at the end releases it.
    QVERIFY(store.InitData(dir.filePath("calendar.xml")));
    CCalendarEvent e = dentist();
    if (withOwner)
        e.setOwner(&store);
    const QString path = emptyPath ? QString() : dir.filePath("missing/out.txt");
    ExportDispatcher dispatcher(format, path);
    QVERIFY(!dispatcher.Dispatch(e));
    QVERIFY(!dispatcher.lastError().isEmpty());
    QVERIFY(!QFile::exists(dir.filePath("missing/out.txt")));
    store.CleanUp();
}

void TestEventListWriters::dispatcherWritesListOnFinish() {
    QTemporaryDir dir;
    const QString path = dir.filePath("events.txt");
    {
        ExportDispatcher dispatcher(TextFormat, path);
        CCalendarEvent e = dentist();
        QVERIFY(dispatcher.Dispatch(e));
        QVERIFY(dispatcher.Dispatch(e));
        // The target path does not exist until the list is finished.
        QVERIFY(!QFile::exists(path)); // in place only once complete
        QVERIFY(dispatcher.finish());
    }
    const QString text = decode(readFile(path));
    QCOMPARE(text.count("Dentist"), 2);
    // Two events share one header and one footer, so the 72-underscore line appears exactly twice.
    QCOMPARE(text.count(QString(72, u'_')), 2);

    // Destroying the dispatcher finishes the list too.
    const QString second = dir.filePath("events.htm");
    {
        ExportDispatcher dispatcher(HtmlFormat, second);
        CCalendarEvent e = dentist();
        QVERIFY(dispatcher.Dispatch(e));
    }
    // The page ends with the closing html tag, which shows the destructor wrote the footer.
    QVERIFY(decode(readFile(second)).endsWith("</html>"));
}

void TestEventListWriters::unfinishedListKeepsOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("events.txt");
    QVERIFY(writeFile(path, "old list"));
    {
        ExportDispatcher dispatcher(TextFormat, path);
        CCalendarEvent e = dentist();
        QVERIFY(dispatcher.Dispatch(e));
        // After cancel, leaving the scope must not replace the existing file.
        dispatcher.cancel();
    }
    QCOMPARE(readFile(path), QByteArray("old list"));
}

DAYLOOM_TEST_MAIN(TestEventListWriters)
#include "TestEventListWriters.moc"
