/*
 * Tests IniFile, which reads INI text and edits it while keeping the original bytes. read,
 * intValue, path and sectionsAndKeys check lookups, and encodings checks byte-order-mark and
 * line-end detection with round trips. write, writeRefused and remove check the exact bytes after
 * edits, and the last three slots check load and save on disk. Each test builds an IniFile with
 * fromBytes or load, queries or edits it, and compares toBytes with the expected bytes, so most
 * rows pin both the lookup rules and the lines an edit must leave alone. encode turns the Cities
 * text into bytes for any encoding and line end, so one source text serves all encoding rows.
 */
#include "platform/IniFile.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QStringConverter>
#include <QTemporaryDir>

#include <climits>

namespace {

// No row can produce this text, so getting it back from value() proves the key is absent; read()
// also checks contains against it.
const QString Absent = QStringLiteral("(absent)");

using testsupport::readFile;
using testsupport::writeFile;

// The city list of the fixtures, with "\n" standing for the file's line end.
const QString Cities = QStringLiteral("; 城市列表, saved by Notepad\n"
                                      "[城市]\n"
                                      "北京=Beijing,39.90,116.40\n"
                                      "上海 = \"  Shanghai  \"\n"
                                      "皮肤=skins\\默认\\月历.ini\n"
                                      "\n"
                                      "[Main]\n"
                                      "Count=2\n");

// Every \n is first replaced with the chosen line end, then the text is encoded. Utf8Bom and both
// UTF-16 forms get their byte-order mark in front, and plain Utf8 gets none.
QByteArray encode(QString text, IniFile::Encoding encoding, const QString& lineEnd) {
    text.replace(u'\n', lineEnd);
    switch (encoding) {
    case IniFile::Encoding::Utf8:
        return text.toUtf8();
    case IniFile::Encoding::Utf8Bom:
        return "\xEF\xBB\xBF" + text.toUtf8();
    case IniFile::Encoding::Utf16LE:
        return "\xFF\xFE" + QByteArray(QStringEncoder(QStringConverter::Utf16LE)(text));
    case IniFile::Encoding::Utf16BE:
        return "\xFE\xFF" + QByteArray(QStringEncoder(QStringConverter::Utf16BE)(text));
    }
    // Reached only for an Encoding value outside the four handled cases.
    return {};
}

} // namespace

class TestIniFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Columns hold the file bytes, the section and key asked for, and the expected value or
    // Absent.
    void read_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        // Section and key names match in any case, and the next row shows this includes non-ASCII
        // letters.
        QTest::newRow("names match in any case") << QByteArray("[Main]\nSkinName=Dark\n") << "mAIN"
                                                 << "SKINNAME"
                                                 << "Dark";
        QTest::newRow("non-ASCII names match in any case") << QByteArray("[Ünïcode]\nÄpfel=1\n") << "üNÏCODE"
                                                           << "äPFEL"
                                                           << "1";
        // Spaces around the requested names are ignored, as are spaces around names and values in
        // the file.
        QTest::newRow("names given with spaces") << QByteArray("[Main]\nk=v\n") << " Main "
                                                 << " k "
                                                 << "v";
        QTest::newRow("spaces around key and value") << QByteArray("[s]\n  key \t=  two words \t\n") << "s"
                                                     << "key"
                                                     << "two words";
        QTest::newRow("indented header with spaces inside") << QByteArray("  [ s ]  \nk=v\n") << "S"
                                                            << "k"
                                                            << "v";
        QTest::newRow("text after the header") << QByteArray("[s] ; the s section\nk=v\n") << "s"
                                               << "k"
                                               << "v";
        // After trimming, one matching pair of outer quotes, double or single, is removed and the
        // spaces inside stay. Unmatched, lone or inner quotes remain part of the value.
        QTest::newRow("double quotes removed, inside kept") << QByteArray("[s]\nk= \"  padded \"  \n") << "s"
                                                            << "k"
                                                            << "  padded ";
        QTest::newRow("single quotes removed") << QByteArray("[s]\nk='x'\n") << "s"
                                               << "k"
                                               << "x";
        QTest::newRow("empty quotes") << QByteArray("[s]\nk=\"\"\n") << "s"
                                      << "k"
                                      << "";
        QTest::newRow("unmatched quote kept") << QByteArray("[s]\nk=\"x'\n") << "s"
                                              << "k"
                                              << "\"x'";
        QTest::newRow("lone quote kept") << QByteArray("[s]\nk=\"\n") << "s"
                                         << "k"
                                         << "\"";
        QTest::newRow("inner quotes kept") << QByteArray("[s]\nk=a \"b\"\n") << "s"
                                           << "k"
                                           << "a \"b\"";
        QTest::newRow("equals in the value") << QByteArray("[s]\nk=a=b\n") << "s"
                                             << "k"
                                             << "a=b";
        // Only lines that begin with ; or # after indentation are comments. A semicolon after a
        // value stays in the value, while text after a header is ignored.
        QTest::newRow("semicolon after the value is value") << QByteArray("[s]\nk=v ; note\n") << "s"
                                                            << "k"
                                                            << "v ; note";
        // An empty value is present and returns "", not the Absent default.
        QTest::newRow("empty value is not the default") << QByteArray("[s]\nk=\n") << "s"
                                                        << "k"
                                                        << "";
        QTest::newRow("semicolon comment") << QByteArray("[s]\n;k=v\n") << "s"
                                           << "k" << Absent;
        QTest::newRow("hash comment") << QByteArray("[s]\n  #k=v\n") << "s"
                                      << "k" << Absent;
        QTest::newRow("line without equals") << QByteArray("[s]\nk\n") << "s"
                                             << "k" << Absent;
        QTest::newRow("missing key") << QByteArray("[s]\nk=v\n") << "s"
                                     << "other" << Absent;
        QTest::newRow("missing section") << QByteArray("[s]\nk=v\n") << "t"
                                         << "k" << Absent;
        QTest::newRow("key of another section") << QByteArray("[s]\n[t]\nk=v\n") << "s"
                                                << "k" << Absent;
        // Keys above the first header belong to no section, so even the empty name does not reach
        // them; an explicit [] header does create a section with an empty name.
        QTest::newRow("key before any section belongs to none") << QByteArray("k=v\n[s]\n") << ""
                                                                << "k" << Absent;
        QTest::newRow("empty section name") << QByteArray("k=0\n[]\nk=v\n") << ""
                                            << "k"
                                            << "v";
        // With sections or keys repeated in any case, only the first occurrence counts, and a
        // later duplicate section's keys are not merged in.
        QTest::newRow("first of duplicate sections") << QByteArray("[s]\nk=1\n[t]\n[S]\nk=2\n") << "s"
                                                     << "k"
                                                     << "1";
        QTest::newRow("keys of a later duplicate section are hidden") << QByteArray("[s]\nk=1\n[S]\nj=2\n") << "s"
                                                                      << "j" << Absent;
        QTest::newRow("first of duplicate keys") << QByteArray("[s]\nk=1\nK=2\n") << "s"
                                                 << "k"
                                                 << "1";
        // CRLF, a lone CR and a missing final line end all split lines the same way.
        QTest::newRow("CRLF") << QByteArray("[s]\r\nk=v\r\nj=w\r\n") << "s"
                              << "j"
                              << "w";
        QTest::newRow("CR") << QByteArray("[s]\rk=v\rj=w\r") << "s"
                            << "j"
                            << "w";
        QTest::newRow("no final line end") << QByteArray("[s]\nk=v") << "s"
                                           << "k"
                                           << "v";
    }
    // contains must be true exactly when value did not fall back to Absent.
    void read() {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const IniFile ini = IniFile::fromBytes(content);
        QCOMPARE(ini.value(section, key, Absent), expected);
        QCOMPARE(ini.contains(section, key), expected != Absent);
    }

    // Parsing takes an optional sign and then digits, stopping at the first non-digit. A 0x or 0X
    // prefix switches to hex, and full-width digits do not count. Spaces and quotes are removed
    // first, and an empty or missing value gives the default 77.
    void intValue_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("expected");

        QTest::newRow("digits then text") << "k=12abc" << 12;
        QTest::newRow("negative") << "k=-5" << -5;
        QTest::newRow("plus sign") << "k=+7" << 7;
        QTest::newRow("no digits") << "k=abc" << 0;
        QTest::newRow("sign only") << "k=-" << 0;
        QTest::newRow("space after the sign") << "k=- 5" << 0;
        QTest::newRow("decimals cut") << "k=1.9" << 1;
        QTest::newRow("spaces around") << "k=  42  " << 42;
        QTest::newRow("quoted") << "k=\"8\"" << 8;
        QTest::newRow("hex") << "k=0x1F" << 31;
        QTest::newRow("negative hex") << "k=-0Xff" << -255;
        QTest::newRow("hex prefix without digits") << "k=0x" << 0;
        QTest::newRow("full-width digits are not digits") << "k=１２" << 0;
        // Out-of-range values clamp, 99999999999 to INT_MAX and its negative to INT_MIN, while
        // -2147483648 fits exactly.
        QTest::newRow("too large") << "k=99999999999" << INT_MAX;
        QTest::newRow("too small") << "k=-99999999999" << INT_MIN;
        QTest::newRow("smallest int") << "k=-2147483648" << INT_MIN;
        // An empty value gives the default here, unlike value(), where an empty value counts as
        // present.
        QTest::newRow("empty value") << "k=" << 77;
        QTest::newRow("absent") << "" << 77;
    }
    void intValue() {
        QFETCH(QString, line);
        QFETCH(int, expected);
        // Each row becomes key k under [s], so the empty line in the absent row adds no key.
        const IniFile ini = IniFile::fromBytes("[s]\n" + line.toUtf8() + "\n");
        QCOMPARE(ini.intValue("s", "k", 77), expected);
    }

    // path() turns every backslash into a slash, a leading double backslash included, and converts
    // the default the same way; value() keeps the raw text.
    void path() {
        const IniFile ini = IniFile::fromBytes("[s]\nSkin=skins\\Dark\\main.ini\nShare=\\\\server\\share\n");
        QCOMPARE(ini.path("s", "skin"), "skins/Dark/main.ini");
        QCOMPARE(ini.path("s", "share"), "//server/share");
        QCOMPARE(ini.value("s", "skin"), "skins\\Dark\\main.ini");
        QCOMPARE(ini.path("s", "missing", "skins\\Light"), "skins/Light");
    }

    // sections() lists each distinct section once in its first-seen spelling, including [] but not
    // the area before the first header. keys() uses the first occurrence of a section only and
    // skips comments and repeated keys, so main gives A and b.
    void sectionsAndKeys() {
        const IniFile ini = IniFile::fromBytes("Loose=1\n"
                                               "[Main]\nA=1\n; B=0\nb=2\na=3\n"
                                               "[Other]\nc=3\n"
                                               "[MAIN]\nA=9\nd=4\n"
                                               "[]\ne=5\n");
        QCOMPARE(ini.sections(), QStringList({"Main", "Other", ""}));
        QCOMPARE(ini.keys("main"), QStringList({"A", "b"}));
        QCOMPARE(ini.keys("Other"), QStringList({"c"}));
        QCOMPARE(ini.keys("missing"), QStringList());
        QVERIFY(ini.contains("other"));
        QVERIFY(!ini.contains("missing"));
        // d exists only in the later [MAIN] duplicate, which lookups never reach.
        QVERIFY(!ini.contains("main", "d"));
    }

    // Two rows read stored files and two build their bytes with encode. encodings first checks
    // that the stored files equal encode's output, so they must stay in step with Cities.
    void encodings_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<IniFile::Encoding>("encoding");
        QTest::addColumn<IniFile::LineEnding>("lineEnding");
        QTest::addColumn<QString>("lineEnd");

        const QString data = QStringLiteral(DAYLOOM_TEST_DATA "/ini/");
        QTest::newRow("UTF-16 LE with BOM, CRLF (fixture)")
            << readFile(data + "cities-utf16le.ini") << IniFile::Encoding::Utf16LE << IniFile::LineEnding::CRLF
            << "\r\n";
        QTest::newRow("UTF-8 with BOM, LF (fixture)")
            << readFile(data + "cities-utf8bom.ini") << IniFile::Encoding::Utf8Bom << IniFile::LineEnding::LF << "\n";
        QTest::newRow("UTF-16 BE with BOM, CR") << encode(Cities, IniFile::Encoding::Utf16BE, "\r")
                                                << IniFile::Encoding::Utf16BE << IniFile::LineEnding::CR << "\r";
        QTest::newRow("UTF-8, CRLF") << encode(Cities, IniFile::Encoding::Utf8, "\r\n") << IniFile::Encoding::Utf8
                                     << IniFile::LineEnding::CRLF << "\r\n";
    }
    void encodings() {
        QFETCH(QByteArray, bytes);
        QFETCH(IniFile::Encoding, encoding);
        QFETCH(IniFile::LineEnding, lineEnding);
        QFETCH(QString, lineEnd);
        QCOMPARE(bytes, encode(Cities, encoding, lineEnd));

        IniFile ini = IniFile::fromBytes(bytes);
        QCOMPARE(ini.encoding(), encoding);
        QCOMPARE(ini.lineEnding(), lineEnding);
        QCOMPARE(ini.sections(), QStringList({"城市", "Main"}));
        QCOMPARE(ini.value("城市", "北京"), "Beijing,39.90,116.40");
        QCOMPARE(ini.value("城市", "上海"), "  Shanghai  ");
        QCOMPARE(ini.path("城市", "皮肤"), "skins/默认/月历.ini");
        // With no edits, toBytes must return the input byte for byte, including the byte-order
        // mark and the line ends.
        QCOMPARE(ini.toBytes(), bytes);

        // The new key goes right after the section's last key, before the blank line, in the
        // file's own encoding and line end.
        QVERIFY(ini.setValue("城市", "广州", "Guangzhou"));
        QString edited = Cities;
        edited.replace("月历.ini\n", "月历.ini\n广州=Guangzhou\n");
        QCOMPARE(ini.toBytes(), encode(edited, encoding, lineEnd));
    }

    // Lines in a legacy code page (here GBK) are not UTF-8; rewriting must not turn them into U+FFFD.
    void invalidUtf8KeptByteForByte() {
        // These bytes are not valid UTF-8, and without a byte-order mark the file is still
        // reported as Utf8.
        const QByteArray gbk = "[\xB3\xC7\xCA\xD0]\n; \xB1\xB1\xBE\xA9\n\xB1\xB1\xBE\xA9=\xC9\xCF\xBA\xA3\ncount=1\n";
        IniFile ini = IniFile::fromBytes(gbk);
        QCOMPARE(ini.encoding(), IniFile::Encoding::Utf8);
        // Invalid bytes on untouched lines survive toBytes unchanged.
        QCOMPARE(ini.toBytes(), gbk);

        QCOMPARE(ini.sections().size(), 1);
        const QString section = ini.sections().constFirst();
        QCOMPARE(ini.keys(section).size(), 2);
        const QString key = ini.keys(section).constFirst();
        // Reading decodes the invalid bytes to replacement characters, while the stored line keeps
        // its bytes.
        QVERIFY(ini.value(section, key).contains(QChar::ReplacementCharacter));

        // Only the edited lines change. The header, comment and key name keep their original
        // bytes, and the new value is written as UTF-8.
        QVERIFY(ini.setValue(section, "count", "2"));
        QVERIFY(ini.setValue(section, key, "上海"));
        QCOMPARE(ini.toBytes(), "[\xB3\xC7\xCA\xD0]\n; \xB1\xB1\xBE\xA9\n\xB1\xB1\xBE\xA9=" + QString("上海").toUtf8() +
                                    "\ncount=2\n");
        // The same decoded section and key names still match after reparsing, because the unedited
        // bytes decode the same way again.
        QCOMPARE(IniFile::fromBytes(ini.toBytes()).value(section, key), "上海");
    }

    void write_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("expected");

        // The profile mixes comments, a line that is no key, and blank lines, so each row can show
        // an edit touching only its own line.
        const QByteArray profile = "; Dayloom skin\n"
                                   "\n"
                                   "[Main]\n"
                                   "; the name shown in the menu\n"
                                   "Name = Dark\n"
                                   "garbage line\n"
                                   "Width=300\n"
                                   "\n"
                                   "; colours follow\n"
                                   "[Colours]\n"
                                   "Text=#fff\n";
        QByteArray edited = profile;
        // The file's spelling of the key and the spaces around = are kept; only the value text
        // changes.
        QTest::newRow("in place, keeping spelling, spacing, comments and order")
            << profile << "main"
            << "NAME"
            << "Light" << edited.replace("Name = Dark", "Name = Light");
        edited = profile;
        // A new key goes right after the section's last key, so the blank line and the comment
        // above [Colours] stay with that section.
        QTest::newRow("new key after the last key, before trailing blank and comment")
            << profile << "Main"
            << "Height"
            << "200" << edited.replace("Width=300\n", "Width=300\nHeight=200\n");
        edited = profile;
        QTest::newRow("new key at the end of the file") << profile << "colours"
                                                        << "Back"
                                                        << "#000" << edited.append("Back=#000\n");
        edited = profile;
        // A new section is appended after one separating blank line.
        QTest::newRow("new section at the end after a blank line") << profile << "Fonts"
                                                                   << "Face"
                                                                   << "Sans" << edited.append("\n[Fonts]\nFace=Sans\n");

        QTest::newRow("new section after a trailing blank line") << QByteArray("[a]\nx=1\n\n") << "b"
                                                                 << "y"
                                                                 << "2" << QByteArray("[a]\nx=1\n\n[b]\ny=2\n");
        // A blank line is added before the new section even right after a bare header; when the
        // file already ends with a blank line, as in the row above, none is added.
        QTest::newRow("new section after a header without keys") << QByteArray("[a]\n") << "b"
                                                                 << "y"
                                                                 << "2" << QByteArray("[a]\n\n[b]\ny=2\n");
        // In an empty file no blank line comes before the first section, and spaces around the
        // requested names are trimmed.
        QTest::newRow("new section in an empty file") << QByteArray() << " New "
                                                      << " k "
                                                      << "v" << QByteArray("[New]\nk=v\n");
        // A file missing its final line end gets one first, then the separating blank line.
        QTest::newRow("new section after lines before any section") << QByteArray("; comment") << "s"
                                                                    << "k"
                                                                    << "v" << QByteArray("; comment\n\n[s]\nk=v\n");
        // In a section with no keys, the new key goes after the comment directly below the header,
        // ahead of the blank line and the comment that belongs to [b].
        QTest::newRow("new key in a section without keys goes after its opening comment")
            << QByteArray("[a]\n; set k to enable\n\n; about b\n[b]\n") << "a"
            << "k"
            << "1" << QByteArray("[a]\n; set k to enable\nk=1\n\n; about b\n[b]\n");
        // Only the first matching key in the first matching section is changed; the later
        // duplicates stay as they were.
        QTest::newRow("first of duplicate sections and keys") << QByteArray("[a]\nk=1\nk=2\n[A]\nk=3\n") << "A"
                                                              << "K"
                                                              << "9" << QByteArray("[a]\nk=9\nk=2\n[A]\nk=3\n");
        QTest::newRow("new key in the first of duplicate sections") << QByteArray("[a]\nx=1\n[A]\nx=2\n") << "a"
                                                                    << "y"
                                                                    << "3" << QByteArray("[a]\nx=1\ny=3\n[A]\nx=2\n");
        // The key above every header is separate from one in [s], so setting s/k adds a new line.
        QTest::newRow("key before any section is not touched") << QByteArray("k=0\n[s]\n") << "s"
                                                               << "k"
                                                               << "1" << QByteArray("k=0\n[s]\nk=1\n");
        QTest::newRow("CRLF kept") << QByteArray("[a]\r\nx=1\r\n") << "a"
                                   << "y"
                                   << "2" << QByteArray("[a]\r\nx=1\r\ny=2\r\n");
        // A file using lone CR gets CR on everything added, the blank line included.
        QTest::newRow("CR kept") << QByteArray("[a]\rx=1\r") << "b"
                                 << "y"
                                 << "2" << QByteArray("[a]\rx=1\r\r[b]\ry=2\r");
        // Changing the last line keeps the missing final line end, while adding after it supplies
        // one first, as the next row shows.
        QTest::newRow("missing final line end kept") << QByteArray("[a]\nx=1") << "a"
                                                     << "x"
                                                     << "2" << QByteArray("[a]\nx=2");
        QTest::newRow("line end added after a last line without one") << QByteArray("[a]\nx=1") << "a"
                                                                      << "y"
                                                                      << "2" << QByteArray("[a]\nx=1\ny=2\n");
        // An empty value drops the space after =, keeping the space before it.
        QTest::newRow("empty value leaves no trailing space") << QByteArray("[a]\nx = 1\n") << "a"
                                                              << "x"
                                                              << "" << QByteArray("[a]\nx =\n");
        // Values whose outer spaces or quotes would be stripped on reading are wrapped in double
        // quotes, so reading them back in write() returns them exactly.
        QTest::newRow("surrounding spaces quoted") << QByteArray("[a]\nx=1\n") << "a"
                                                   << "x"
                                                   << " v " << QByteArray("[a]\nx=\" v \"\n");
        QTest::newRow("quoted value quoted again") << QByteArray("[a]\nx=1\n") << "a"
                                                   << "x"
                                                   << "'q'" << QByteArray("[a]\nx=\"'q'\"\n");
        // setValue stores backslashes as given; only path() converts them.
        QTest::newRow("Windows path kept as given") << QByteArray("[a]\n") << "a"
                                                    << "Skin"
                                                    << "skins\\Dark" << QByteArray("[a]\nSkin=skins\\Dark\n");
    }
    // Each row checks the return value, the value seen right away, the exact bytes, and that
    // parsing those bytes again gives the same value.
    void write() {
        QFETCH(QByteArray, input);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, expected);
        IniFile ini = IniFile::fromBytes(input);
        QVERIFY(ini.setValue(section, key, value));
        QCOMPARE(ini.value(section, key), value);
        QCOMPARE(ini.toBytes(), expected);
        QCOMPARE(IniFile::fromBytes(ini.toBytes()).value(section, key), value);
    }

    // Each row would alter the file's structure if written: a line break anywhere, = in a key, an
    // empty key, a key that starts like a comment or header, or ] in a new section name.
    void writeRefused_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");

        QTest::newRow("line feed in value") << "a"
                                            << "x"
                                            << "one\ntwo";
        QTest::newRow("carriage return in value") << "a"
                                                  << "new"
                                                  << "one\rtwo";
        QTest::newRow("line break in key") << "a"
                                           << "k\n[b]"
                                           << "1";
        QTest::newRow("line break in section") << "a\nk=1"
                                               << "x"
                                               << "1";
        QTest::newRow("equals in key") << "a"
                                       << "k=j"
                                       << "1";
        QTest::newRow("empty key") << "a"
                                   << "  "
                                   << "1";
        QTest::newRow("comment key") << "a"
                                     << ";k"
                                     << "1";
        QTest::newRow("hash key") << "a"
                                  << "#k"
                                  << "1";
        QTest::newRow("header-like key") << "a"
                                         << "[k]"
                                         << "1";
        QTest::newRow("bracket in new section") << "b]c"
                                                << "x"
                                                << "1";
        // The input line [k=2 reads as key [k in section a, and writing x] would give [k=x], which
        // parses as a header.
        QTest::newRow("existing key would become a header") << "a"
                                                            << "[k"
                                                            << "x]";
    }
    // A refused write returns false and leaves toBytes equal to the input.
    void writeRefused() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QByteArray input = "[a]\nx=1\n[k=2\n";
        IniFile ini = IniFile::fromBytes(input);
        QVERIFY(!ini.setValue(section, key, value));
        QCOMPARE(ini.toBytes(), input);
    }

    // A null key column means the row removes the whole section.
    void remove_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key"); // null: the whole section
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QByteArray>("expected");

        // Removing a key takes only its line, and the comment above it stays.
        QTest::newRow("key") << QByteArray("[a]\n; x\nx=1\ny=2\n") << "A"
                             << "X" << true << QByteArray("[a]\n; x\ny=2\n");
        // removeKey takes every match inside the first matching section, but the later [A] keeps
        // its x.
        QTest::newRow("every occurrence of a key") << QByteArray("[a]\nx=1\nX=2\n[A]\nx=3\n") << "a"
                                                   << "x" << true << QByteArray("[a]\n[A]\nx=3\n");
        QTest::newRow("missing key") << QByteArray("[a]\nx=1\n") << "a"
                                     << "y" << false << QByteArray("[a]\nx=1\n");
        QTest::newRow("key of a missing section") << QByteArray("[a]\nx=1\n") << "b"
                                                  << "x" << false << QByteArray("[a]\nx=1\n");
        // A removed section takes its header, its lines and the blank line after them, while the
        // comment directly above [c] stays with [c].
        QTest::newRow("middle section keeps the next one's comment")
            << QByteArray("[a]\nx=1\n\n[b]\n; y\ny=2\n\n; about c\n[c]\nz=3\n") << "B" << QString() << true
            << QByteArray("[a]\nx=1\n\n; about c\n[c]\nz=3\n");
        // When the removed section is last, the blank line before it goes too, so the file does
        // not end in a blank line.
        QTest::newRow("last section leaves no blank line")
            << QByteArray("[a]\nx=1\n\n[b]\ny=2\n") << "b" << QString() << true << QByteArray("[a]\nx=1\n");
        QTest::newRow("first section") << QByteArray("; top\n[a]\nx=1\n\n[b]\ny=2\n") << "a" << QString() << true
                                       << QByteArray("; top\n[b]\ny=2\n");
        // removeSection removes every occurrence of the section in any case, unlike removeKey,
        // which works only in the first occurrence.
        QTest::newRow("every occurrence of a section")
            << QByteArray("[a]\nx=1\n[b]\n[A]\nx=2\n") << "a" << QString() << true << QByteArray("[b]\n");
        QTest::newRow("missing section") << QByteArray("[a]\n") << "b" << QString() << false << QByteArray("[a]\n");
    }
    void remove() {
        QFETCH(QByteArray, input);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(bool, removed);
        QFETCH(QByteArray, expected);
        IniFile ini = IniFile::fromBytes(input);
        // Either way the name must be gone afterwards; for a missing name removed is false and the
        // bytes stay unchanged.
        if (key.isNull()) {
            QCOMPARE(ini.removeSection(section), removed);
            QVERIFY(!ini.contains(section));
        } else {
            QCOMPARE(ini.removeKey(section, key), removed);
            QVERIFY(!ini.contains(section, key));
        }
        QCOMPARE(ini.toBytes(), expected);
    }

    // Loading a path that does not exist gives an ok, empty IniFile, and save creates the missing
    // plugins folder and writes LF line ends with no byte-order mark.
    void missingFileLoadsEmptyAndSaveCreatesIt() {
        QTemporaryDir dir;
        const QString path = dir.filePath("plugins/new.ini");
        IniFile ini = IniFile::load(path);
        QVERIFY(ini.ok());
        QVERIFY(ini.sections().isEmpty());
        QVERIFY(ini.setValue("Plugins", "weather", "stratell"));
        QString error;
        QVERIFY2(ini.save(path, &error), qPrintable(error));
        QCOMPARE(readFile(path), "[Plugins]\nweather=stratell\n");
    }

    void unreadableFileIsNotOverwritten() {
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.ini");
        // A directory at the path makes it impossible to read as a file.
        QVERIFY(QDir().mkdir(path));
        IniFile ini = IniFile::load(path);
        QVERIFY(!ini.ok());
        QVERIFY(ini.errorString().contains(path));
        QVERIFY(ini.sections().isEmpty());

        // Edits still succeed in memory, but save refuses both the original path and any other
        // path, so content from a failed load is never written. The listing shows that no new or
        // temporary file was left behind.
        QVERIFY(ini.setValue("s", "k", "v"));
        QString error;
        QVERIFY(!ini.save(path, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(QFileInfo(path).isDir());
        QVERIFY(!ini.save(dir.filePath("elsewhere.ini")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"settings.ini"}));
    }

    // save must keep the comment and CRLF line ends, keep the owner read and write permissions,
    // and leave no temporary file beside the target.
    void saveReplacesAtomically() {
        QTemporaryDir dir;
        const QString path = dir.filePath("wallpaperlist.ini");
        QVERIFY(writeFile(path, "; keep\r\n[List]\r\nCount=1\r\n"));
        const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        QVERIFY(QFile::setPermissions(path, permissions));

        IniFile ini = IniFile::load(path);
        QVERIFY(ini.ok());
        QVERIFY(ini.setValue("List", "Count", "2"));
        QString error;
        QVERIFY2(ini.save(path, &error), qPrintable(error));
        QCOMPARE(readFile(path), "; keep\r\n[List]\r\nCount=2\r\n");
        // The User flags describe the current user and are masked out, and the remaining bits must
        // equal the owner read and write set.
        const auto userBits = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
        QCOMPARE(QFile::permissions(path) & ~userBits, permissions);
        // Only the target remains, so any intermediate file used to replace it is gone.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"wallpaperlist.ini"}));
    }
};

DAYLOOM_TEST_MAIN(TestIniFile)
#include "TestIniFile.moc"
