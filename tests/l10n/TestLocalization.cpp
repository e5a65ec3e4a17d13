/*
 * Tests the localization module: the table that maps language ids to language files and display
 * names, the mapping from QLocale to a language id, and Start and Release. It also tests lookups
 * of texts, numbered strings, menu items and dialog items, and how fonts are read. Most tests
 * point the program folder at a temporary or fixture directory whose lang/ subfolder holds the
 * file for the requested id, then call Start. cleanup() runs after every test function and puts
 * the module back to English, so no loaded language carries over into the next test. The last two
 * tests read the shipped language files directly and compare them with the built-in English
 * strings and with each other.
 */
#include "l10n/Localization.h"
#include "core/LanguageId.h"
#include "platform/Folders.h"
#include "xml/XmlDocument.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <optional>

using OptionalText = std::optional<QString>;
using OptionalBytes = std::optional<QByteArray>;
// Registers the optional types so QTest data columns can hold "no result" as a value distinct from
// an empty string.
Q_DECLARE_METATYPE(OptionalText)
Q_DECLARE_METATYPE(OptionalBytes)

namespace {

const QString FixtureFolder = QStringLiteral(DAYLOOM_TEST_DATA "/");
// The shipped data lies two folders above the test data; cleanPath removes the ".." parts.
const QString ShippedFolder = QDir::cleanPath(QStringLiteral(DAYLOOM_TEST_DATA "/../../data")) + u'/';
// A marker value, not a real fallback: rows that carry it call the one-argument Text overload.
const QString NoFallback = QStringLiteral("(English)");

using testsupport::writeFile;

// Wraps the given elements in an XML declaration and a Language root element, which is the shape a
// language file needs before Start will accept it.
QByteArray languageFile(const QByteArray& inside) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Language>" + inside + "</Language>\n";
}

// Translates "No subject" and 32800, so a loaded state shows.
const QByteArray Chinese = languageFile("<Dayloom><Text><Item id=\"No subject\" name=\"无主题\"/></Text>"
                                        "<String><Item id=\"32800\" name=\"确定要退出吗？\"/></String></Dayloom>"
                                        "<Font>SimSun</Font><FontSize>9</FontSize>");

// The state expected when no language is loaded: id 1033, texts returned unchanged, strings in
// built-in English, and an empty font name with size 0. That differs from a loaded file without
// font elements, which reports Arial 8.
void verifyEnglishState() {
    QCOMPARE(l10n::CurrentLanguage(), 1033);
    QCOMPARE(l10n::Text(QStringLiteral("No subject")), QStringLiteral("No subject"));
    QCOMPARE(l10n::String(32800), QStringLiteral("Are you sure you want to exit Dayloom?"));
    QCOMPARE(l10n::FontName(), QString());
    QCOMPARE(l10n::FontSize(), 0);
}

// Collects the printf-style conversions in order, with flags, width, precision and the length
// modifiers h, l and ll; "%%" counts too. Comparing these lists requires a translation to keep the
// same conversions in the same order. For example, "Cada %d día(s)" gives ["%d"], and "%-5.2ld" is
// one match.
QStringList placeholders(const QString& format) {
    static const QRegularExpression conversion(QStringLiteral(R"(%[-+ #0]*\d*(?:\.\d+)?(?:ll|l|h)?[a-zA-Z%])"));
    QStringList found;
    for (const QRegularExpressionMatch& match : conversion.globalMatch(format))
        found << match.captured();
    return found;
}

// A file dialog filter alternates labels and patterns; a translation may change only the labels.
QStringList filterPatterns(const QString& filter) {
    // Odd indices are the patterns: "Text|*.txt|All|*.*" gives ["*.txt", "*.*"].
    const QStringList fields = filter.split(u'|');
    QStringList patterns;
    for (qsizetype i = 1; i < fields.size(); i += 2)
        patterns << fields[i];
    return patterns;
}

// One group of a language file as the file holds it, read without the module under test.
struct Group {
    // Ids keep document order and duplicates, while the hash keeps only the last name for an id
    // because insert replaces. The id list is what lets the tests detect duplicates.
    QStringList ids;
    QHash<QString, QString> names;
};

Group readGroup(const xml::Document& document, const char* query) {
    Group group;
    for (const pugi::xpath_node& node : xml::select(document.root(), query)) {
        const QString id = xml::attribute(node.node(), "id");
        group.ids << id;
        group.names.insert(id, xml::attribute(node.node(), "name"));
    }
    return group;
}

} // namespace

class TestLocalization : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Resets the module and the program folder after each test function, whatever the outcome.
    void cleanup() {
        l10n::Release();
        setProgramFolder({});
    }

    // All sixteen Arabic ids share ar_ae.xml. Spanish for Mexico and Puerto Rico fall back to
    // es_es.xml, while Argentina has its own file. Ids that are not listed, such as Macao, and
    // also 0, negative ids and unknown ids all give en_us.xml and English.
    void languageTable_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("display");

        for (const int arabic : {0x401, 0x801, 0xC01, 0x1001, 0x1401, 0x1801, 0x1C01, 0x2001, 0x2401, 0x2801, 0x2C01,
                                 0x3001, 0x3401, 0x3801, 0x3C01, 0x4001})
            QTest::addRow("Arabic 0x%X", arabic) << arabic << "ar_ae.xml"
                                                 << "Arabic";
        QTest::newRow("Spanish, Argentina") << 0x2C0A << "es_ar.xml"
                                            << "Spanish(Argentina)";
        QTest::newRow("Spanish, Mexico") << 0x80A << "es_es.xml"
                                         << "Spanish";
        QTest::newRow("Spanish, Puerto Rico") << 0x500A << "es_es.xml"
                                              << "Spanish";
        QTest::newRow("Chinese, Hong Kong") << 0xC04 << "zh_tw.xml"
                                            << "Chinese Traditional";
        QTest::newRow("Chinese, Taiwan") << 0x404 << "zh_tw.xml"
                                         << "Chinese Traditional";
        QTest::newRow("Chinese, Singapore") << 0x1004 << "zh_cn.xml"
                                            << "Chinese Simplified";
        // 2052 is 0x804, the id that zh_CN maps to below.
        QTest::newRow("Chinese, PRC") << 2052 << "zh_cn.xml"
                                      << "Chinese Simplified";
        QTest::newRow("Chinese, Macao: not listed") << 0x1404 << "en_us.xml"
                                                    << "English";
        QTest::newRow("English, US") << 0x409 << "en_us.xml"
                                     << "English";
        QTest::newRow("English, UK") << 0x809 << "en_us.xml"
                                     << "English";
        QTest::newRow("Czech") << 0x405 << "cz_cz.xml"
                               << "Czech";
        QTest::newRow("Japanese") << 0x411 << "jp_jp.xml"
                                  << "Japanese";
        QTest::newRow("Norwegian Nynorsk") << 0x814 << "nb_no.xml"
                                           << "Norwegian";
        QTest::newRow("Portuguese, Brazil") << 0x416 << "pt_br.xml"
                                            << "Portuguese (Brazilian)";
        QTest::newRow("Portuguese, Portugal") << 0x816 << "pt_pt.xml"
                                              << "Portuguese";
        QTest::newRow("Lithuanian, classic") << 0x827 << "lt_lt.xml"
                                             << "Lithuanian";
        QTest::newRow("Galician") << 0x456 << "gl_es.xml"
                                  << "Galician";
        QTest::newRow("unknown") << 0x1234 << "en_us.xml"
                                 << "English";
        QTest::newRow("zero") << 0 << "en_us.xml"
                              << "English";
        QTest::newRow("negative") << -1 << "en_us.xml"
                                  << "English";
    }
    void languageTable() {
        QFETCH(int, id);
        QFETCH(QString, file);
        QFETCH(QString, display);
        QCOMPARE(l10n::FileName(id), file);
        QCOMPARE(l10n::DisplayName(id), display);
    }

    // A repeated identifier would leave its second row unreachable.
    void languageTableIdsAreUnique() {
        // On failure, the duplicate id is printed in hex, the same form the table rows use.
        QSet<int> seen;
        for (const l10n::Language& language : l10n::Languages()) {
            QVERIFY2(!seen.contains(language.id), qPrintable(QString::number(language.id, 16)));
            seen.insert(language.id);
        }
    }

    // Scripts decide Chinese whatever the region: Hans gives 0x804 and Hant gives 0x404. A region
    // without its own id falls back to the language's main id, for example de_BE to 0x407. A
    // language that is not known, and the C locale, both give 1033.
    void languageIdFromLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("id");

        QTest::newRow("en_US") << "en_US" << 0x409;
        QTest::newRow("en alone") << "en" << 0x409;
        QTest::newRow("en_GB") << "en_GB" << 0x809;
        QTest::newRow("en_IN") << "en_IN" << 0x4009;
        QTest::newRow("zh_CN") << "zh_CN" << 0x804;
        QTest::newRow("zh_TW") << "zh_TW" << 0x404;
        QTest::newRow("zh_HK") << "zh_HK" << 0xC04;
        QTest::newRow("zh_SG") << "zh_SG" << 0x1004;
        QTest::newRow("zh_MO") << "zh_MO" << 0x1404;
        QTest::newRow("Simplified Chinese elsewhere") << "zh_Hans_US" << 0x804;
        QTest::newRow("Traditional Chinese elsewhere") << "zh_Hant_US" << 0x404;
        QTest::newRow("es_ES") << "es_ES" << 0xC0A;
        QTest::newRow("es_MX") << "es_MX" << 0x80A;
        QTest::newRow("es_AR") << "es_AR" << 0x2C0A;
        QTest::newRow("es_419") << "es_419" << 0x580A;
        QTest::newRow("de_DE") << "de_DE" << 0x407;
        QTest::newRow("de_AT") << "de_AT" << 0xC07;
        QTest::newRow("fr_FR") << "fr_FR" << 0x40C;
        QTest::newRow("fr_CA") << "fr_CA" << 0xC0C;
        QTest::newRow("ja_JP") << "ja_JP" << 0x411;
        QTest::newRow("ko_KR") << "ko_KR" << 0x412;
        QTest::newRow("ar_SA") << "ar_SA" << 0x401;
        QTest::newRow("ar_AE") << "ar_AE" << 0x3801;
        QTest::newRow("pt_BR") << "pt_BR" << 0x416;
        QTest::newRow("pt_PT") << "pt_PT" << 0x816;
        QTest::newRow("nb_NO") << "nb_NO" << 0x414;
        QTest::newRow("nn_NO") << "nn_NO" << 0x814;
        QTest::newRow("sv_FI") << "sv_FI" << 0x81D;
        QTest::newRow("sr_Latn_RS") << "sr_Latn_RS" << 0x241A;
        QTest::newRow("sr_Cyrl_RS") << "sr_Cyrl_RS" << 0x281A;
        QTest::newRow("hr_HR") << "hr_HR" << 0x41A;
        QTest::newRow("German where Windows has none") << "de_BE" << 0x407;
        QTest::newRow("French where Windows has none") << "fr_SN" << 0x40C;
        QTest::newRow("Swahili, Tanzania") << "sw_TZ" << 0x441;
        QTest::newRow("Esperanto: unknown") << "eo" << 1033;
        QTest::newRow("C") << "C" << 1033;
    }
    void languageIdFromLocale() {
        QFETCH(QString, locale);
        QFETCH(int, id);
        QCOMPARE(::languageIdFromLocale(QLocale(locale)), id);
    }

    // The language that the settings default to has to be the one Start(0) loads.
    void startWithZeroUsesTheUserDefault() {
        QTemporaryDir program;
        // The Chinese content is written under the file name for the user default id, so only a
        // Start(0) that resolves to that id can succeed.
        const int id = userDefaultLanguageId();
        QVERIFY(writeFile(program.filePath(QStringLiteral("lang/") + l10n::FileName(id)), Chinese));
        setProgramFolder(program.path());

        QVERIFY(l10n::Start(0));
        QCOMPARE(l10n::CurrentLanguage(), id);
    }

    // Every row must make Start(0x407) fail. The element search is case-sensitive and must sit
    // directly under Language. An empty key fails. The key "*" fails on a file that has a Dayloom
    // element, which shows the key is not treated as an XPath wildcard.
    void startFails_data() {
        QTest::addColumn<OptionalBytes>("file");
        QTest::addColumn<QString>("applicationKey");

        const QString dayloom = QStringLiteral("Dayloom");
        QTest::newRow("missing file") << OptionalBytes() << dayloom;
        QTest::newRow("empty file") << OptionalBytes("") << dayloom;
        QTest::newRow("malformed XML") << OptionalBytes("<Language><Dayloom><Text><Item id=\"a\" name=\"b\"></Text>")
                                       << dayloom;
        QTest::newRow("no application element")
            << OptionalBytes(languageFile("<Other><Text/></Other><Font>Tahoma</Font>")) << dayloom;
        QTest::newRow("application element in another case")
            << OptionalBytes(languageFile("<dayloom><Text/></dayloom>")) << dayloom;
        QTest::newRow("application element outside Language")
            << OptionalBytes("<Languages><Dayloom><Text/></Dayloom></Languages>") << dayloom;
        QTest::newRow("empty application key") << OptionalBytes(languageFile("<Dayloom/>")) << QString();
        QTest::newRow("application key that is an XPath")
            << OptionalBytes(languageFile("<Dayloom/>")) << QStringLiteral("*");
    }
    // Each failure follows a successful Start: nothing of that one may survive.
    void startFails() {
        QFETCH(OptionalBytes, file);
        QFETCH(QString, applicationKey);
        QTemporaryDir program;
        // Chinese loads first as id 2052, so a later failure has a loaded state that it must
        // discard.
        QVERIFY(writeFile(program.filePath(QStringLiteral("lang/zh_cn.xml")), Chinese));
        // The "missing file" row writes no de_de.xml at all.
        if (file)
            QVERIFY(writeFile(program.filePath(QStringLiteral("lang/de_de.xml")), *file));
        setProgramFolder(program.path());
        QVERIFY(l10n::Start(2052));
        QCOMPARE(l10n::String(32800), QStringLiteral("确定要退出吗？"));

        // A failed Start must fall back to English instead of keeping the Chinese that was loaded
        // before.
        QVERIFY(!l10n::Start(0x407, applicationKey));
        verifyEnglishState();
    }

    void releaseRestoresEnglish() {
        QTemporaryDir program;
        QVERIFY(writeFile(program.filePath(QStringLiteral("lang/zh_cn.xml")), Chinese));
        setProgramFolder(program.path());
        QVERIFY(l10n::Start(2052));
        QCOMPARE(l10n::CurrentLanguage(), 2052);

        l10n::Release();
        verifyEnglishState();
    }

    // Rows run against the fixture Spanish file. A translation wins over a fallback. A missing key
    // gives the fallback if one is given, and otherwise the key itself, and an empty fallback is
    // returned as it is. An item without a name, or with an empty name, counts as missing. When an
    // id appears twice, the first item that has a name is used. Ids from the Menu or String groups
    // are not texts.
    void text_data() {
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("fallback"); // NoFallback: none given
        QTest::addColumn<QString>("expected");

        QTest::newRow("translated") << "No subject" << NoFallback << "Sin asunto";
        QTest::newRow("translated, fallback ignored") << "No subject"
                                                      << "Other"
                                                      << "Sin asunto";
        QTest::newRow("with a placeholder") << "Every %d day(s)" << NoFallback << "Cada %d día(s)";
        QTest::newRow("not in the file") << "Not there" << NoFallback << "Not there";
        QTest::newRow("not in the file, fallback") << "Not there"
                                                   << "Fallback"
                                                   << "Fallback";
        QTest::newRow("not in the file, empty fallback") << "Not there" << QString() << QString();
        QTest::newRow("keys are case-sensitive") << "no subject" << NoFallback << "no subject";
        QTest::newRow("item without name") << "Holiday" << NoFallback << "Holiday";
        QTest::newRow("item without name, fallback") << "Holiday"
                                                     << "Fallback"
                                                     << "Fallback";
        QTest::newRow("item with an empty name") << "Phone" << NoFallback << "Phone";
        QTest::newRow("the named one of two items") << "Birthday" << NoFallback << "Cumpleaños";
        QTest::newRow("the first of two named items") << "Conference" << NoFallback << "Conferencia";
        QTest::newRow("a menu item is no text") << "32772" << NoFallback << "32772";
        QTest::newRow("a string is no text") << "32800" << NoFallback << "32800";
        QTest::newRow("empty") << QString() << NoFallback << QString();
    }
    void text() {
        QFETCH(QString, english);
        QFETCH(QString, fallback);
        QFETCH(QString, expected);
        setProgramFolder(FixtureFolder);
        // 0x80A maps to es_es.xml, the fixture Spanish file.
        QVERIFY(l10n::Start(0x80A));
        QCOMPARE(l10n::CurrentLanguage(), 0x80A);

        QCOMPARE(fallback == NoFallback ? l10n::Text(english) : l10n::Text(english, fallback), expected);
    }

    // A numbered string comes from the file when its item has a non-empty name, and from built-in
    // English otherwise. An id found only in the file is still returned, and line breaks survive.
    // An id that neither source knows gives no value.
    void string_data() {
        QTest::addColumn<unsigned>("id");
        QTest::addColumn<OptionalText>("expected");

        QTest::newRow("translated") << 32800u << OptionalText(QStringLiteral("¿Seguro que quiere salir de Dayloom?"));
        QTest::newRow("translated, with a line break")
            << 32803u
            << OptionalText(QStringLiteral("No se pudieron cargar los datos.\nContacte con soporte técnico."));
        QTest::newRow("untranslated: built-in English")
            << 32951u << OptionalText(QStringLiteral("You are using the latest version of Dayloom."));
        QTest::newRow("item without name: built-in English")
            << 32804u
            << OptionalText(QStringLiteral("Error occured when loading skin: \"%s\".\nContact our technical "
                                           "support if needed."));
        QTest::newRow("item with an empty name: built-in English")
            << 32852u << OptionalText(QStringLiteral("Event \"%s\" has been deleted."));
        QTest::newRow("only in the file") << 12345u << OptionalText(QStringLiteral("Sólo en este archivo"));
        QTest::newRow("unknown") << 99u << OptionalText();
        QTest::newRow("largest number") << 4294967295u << OptionalText();
    }
    void string() {
        QFETCH(unsigned, id);
        QFETCH(OptionalText, expected);
        setProgramFolder(FixtureFolder);
        QVERIFY(l10n::Start(0x80A));

        QCOMPARE(l10n::FindString(id), expected);
        // String is FindString with an empty string in place of "no value".
        QCOMPARE(l10n::String(id), expected.value_or(QString()));
    }

    // Menu and dialog keys are looked up separately, and a popup is addressed as "|4". Keys that
    // contain quotes or XPath syntax must be matched literally: a control keyed by text with both
    // kinds of quote is found, while a key that looks like an XPath union, or a menu key of "*",
    // matches nothing.
    void menuAndDialogItems_data() {
        QTest::addColumn<bool>("menu");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("item");
        QTest::addColumn<OptionalText>("expected");

        const QString tray = QStringLiteral("SystemTrayContext");
        const QString general = QStringLiteral("PreferenceGeneral");
        QTest::newRow("menu command") << true << tray << "32772" << OptionalText(QStringLiteral("&Nuevo evento..."));
        QTest::newRow("menu popup") << true << tray << "|4" << OptionalText(QStringLiteral("Apariencia"));
        QTest::newRow("menu item not in the file") << true << tray << "32774" << OptionalText();
        QTest::newRow("menu not in the file") << true << "EventsListContext"
                                              << "32772" << OptionalText();
        QTest::newRow("dialog window") << false << general << "0" << OptionalText(QStringLiteral("General"));
        QTest::newRow("dialog control without name") << false << general << "1001" << OptionalText();
        QTest::newRow("control keyed by text with quotes")
            << false << general << "Click \"OK\" if it's right"
            << OptionalText(QStringLiteral("Pulse \"Aceptar\" si es correcto"));
        QTest::newRow("dialog key is no menu key") << true << general << "0" << OptionalText();
        QTest::newRow("menu key is no dialog key") << false << tray << "32772" << OptionalText();
        QTest::newRow("item key that is XPath") << true << tray << "x\"] | //Item[@id=\"32772" << OptionalText();
        QTest::newRow("menu key that is XPath") << true << "*"
                                                << "32772" << OptionalText();
    }
    void menuAndDialogItems() {
        QFETCH(bool, menu);
        QFETCH(QString, key);
        QFETCH(QString, item);
        QFETCH(OptionalText, expected);
        setProgramFolder(FixtureFolder);
        QVERIFY(l10n::Start(0x80A));

        QCOMPARE(menu ? l10n::MenuItemText(key, item) : l10n::DialogItemText(key, item), expected);
    }

    // Before any Start, menu and dialog lookups give no value instead of the key.
    void nothingTranslatesBeforeStart() {
        verifyEnglishState();
        QCOMPARE(l10n::MenuItemText(QStringLiteral("SystemTrayContext"), QStringLiteral("32772")), OptionalText());
        QCOMPARE(l10n::DialogItemText(QStringLiteral("PreferenceGeneral"), QStringLiteral("0")), OptionalText());
    }

    // The plugins read their own element of the same file.
    void applicationKeyChoosesTheElement() {
        setProgramFolder(FixtureFolder);
        QVERIFY(l10n::Start(0x80A, QStringLiteral("Stratell")));
        QCOMPARE(l10n::Text(QStringLiteral("No subject")), QStringLiteral("Sin asunto (complemento)"));
        QCOMPARE(l10n::String(32800), QStringLiteral("Are you sure you want to exit Dayloom?"));
        QCOMPARE(l10n::FontName(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(l10n::FontSize(), 10);
    }

    // A missing Font or FontSize element gives Arial or 8. A FontSize that is present but has no
    // leading number, or whose value is 0, negative, 900 or too large for an int, gives 0. "12pt"
    // gives 12 from its leading digits. Whitespace around values is trimmed, and font elements are
    // only read as direct children of Language.
    void font_data() {
        QTest::addColumn<QByteArray>("elements");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");

        QTest::newRow("none: Arial 8") << QByteArray() << "Arial" << 8;
        QTest::newRow("given") << QByteArray("<Font>Tahoma</Font><FontSize>11</FontSize>") << "Tahoma" << 11;
        QTest::newRow("spaces around") << QByteArray("<Font> Noto Sans </Font><FontSize> 9 </FontSize>") << "Noto Sans"
                                       << 9;
        QTest::newRow("blank face") << QByteArray("<Font>  </Font>") << "Arial" << 8;
        QTest::newRow("size with a unit") << QByteArray("<FontSize>12pt</FontSize>") << "Arial" << 12;
        QTest::newRow("size not a number: default size") << QByteArray("<FontSize>big</FontSize>") << "Arial" << 0;
        QTest::newRow("size 0: default size") << QByteArray("<FontSize>0</FontSize>") << "Arial" << 0;
        QTest::newRow("negative size") << QByteArray("<FontSize>-9</FontSize>") << "Arial" << 0;
        QTest::newRow("huge size") << QByteArray("<FontSize>900</FontSize>") << "Arial" << 0;
        QTest::newRow("size beyond int") << QByteArray("<FontSize>99999999999</FontSize>") << "Arial" << 0;
        QTest::newRow("inside the application element: not read")
            << QByteArray("<Dayloom><Font>Tahoma</Font></Dayloom>") << "Arial" << 8;
    }
    void font() {
        QFETCH(QByteArray, elements);
        QFETCH(QString, name);
        QFETCH(int, size);
        QTemporaryDir program;
        // 0x40C is expected to look for fr_fr.xml; the file holds only an empty Text group, so
        // that Start succeeds and only the font elements vary.
        QVERIFY(writeFile(program.filePath(QStringLiteral("lang/fr_fr.xml")),
                          languageFile("<Dayloom><Text/></Dayloom>" + elements)));
        setProgramFolder(program.path());

        QVERIFY(l10n::Start(0x40C));
        QCOMPARE(l10n::FontName(), name);
        QCOMPARE(l10n::FontSize(), size);
    }

    void shippedLanguageFile_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("fontName");
        QTest::addColumn<int>("fontSize");

        QTest::newRow("en_us.xml") << 1033 << "Arial" << 8;
        QTest::newRow("zh_cn.xml") << 2052 << "Noto Sans CJK SC" << 9;
    }
    // Reads the shipped file both directly and through the module. It requires the exact UTF-8
    // declaration on the first line. Every built-in string id must be present: equal to the
    // built-in text in English, and different from it otherwise. No extra or duplicate ids are
    // allowed, texts must not be empty, and placeholders and filter patterns must be unchanged.
    void shippedLanguageFile() {
        QFETCH(int, id);
        QFETCH(QString, fontName);
        QFETCH(int, fontSize);
        const bool english = id == 1033;
        const QString path = ShippedFolder + QStringLiteral("lang/") + l10n::FileName(id);

        QFile raw(path);
        QVERIFY2(raw.open(QIODevice::ReadOnly), qPrintable(path));
        QVERIFY(raw.readLine().startsWith(R"(<?xml version="1.0" encoding="UTF-8"?>)"));
        xml::Document document;
        QVERIFY(document.loadFile(path).ok);
        const Group strings = readGroup(document, "/Language/Dayloom/String/Item");
        const Group texts = readGroup(document, "/Language/Dayloom/Text/Item");

        QSet<QString> builtIn;
        for (const l10n::NumberedString& entry : l10n::BuiltInStrings()) {
            const QString key = QString::number(entry.id);
            const QString englishText = QString::fromUtf8(entry.english);
            builtIn.insert(key);
            QVERIFY2(strings.names.contains(key), qPrintable(key));
            const QString name = strings.names.value(key);
            if (english)
                QCOMPARE(name, englishText);
            else
                QVERIFY2(name != englishText, qPrintable(key));
            QCOMPARE(placeholders(name), placeholders(englishText));
        }
        // A set drops duplicates, so the equal-size check that follows is what rules out an id
        // listed twice.
        QCOMPARE(QSet<QString>(strings.ids.cbegin(), strings.ids.cend()), builtIn);
        QCOMPARE(strings.ids.size(), builtIn.size());

        QVERIFY(!texts.ids.isEmpty());
        QVERIFY(texts.ids.contains(QStringLiteral("No subject")));
        // The set of text ids only has the same size as the list if no id repeats.
        QCOMPARE(QSet<QString>(texts.ids.cbegin(), texts.ids.cend()).size(), texts.ids.size());
        for (const QString& key : texts.ids) {
            const QString name = texts.names.value(key);
            QVERIFY2(!name.isEmpty(), qPrintable(key));
            if (english)
                QCOMPARE(name, key);
            QCOMPARE(placeholders(name), placeholders(key));
            QCOMPARE(filterPatterns(name), filterPatterns(key));
        }

        // What the module makes of the file: entities decoded, font read.
        setProgramFolder(ShippedFolder);
        // Loading through the module has to give exactly the names read directly, so the module
        // decodes the file the same way the XML reader does.
        QVERIFY(l10n::Start(id));
        QCOMPARE(l10n::CurrentLanguage(), id);
        for (const QString& key : strings.ids)
            QCOMPARE(l10n::String(key.toUInt()), strings.names.value(key));
        for (const QString& key : texts.ids)
            QCOMPARE(l10n::Text(key), texts.names.value(key));
        // The duration words are split at commas into exactly eight.
        QCOMPARE(l10n::Text(QStringLiteral("Weeks,Week,Days,Day,Hours,Hour,Minutes,Minute")).split(u',').size(), 8);
        QCOMPARE(l10n::FontName(), fontName);
        QCOMPARE(l10n::FontSize(), fontSize);
    }

    // Both files translate the same texts, so no text stays English in one language only.
    void shippedLanguageFilesHaveTheSameKeys() {
        auto keys = [](const QString& file, const char* query) {
            xml::Document document;
            if (!document.loadFile(ShippedFolder + QStringLiteral("lang/") + file).ok)
                return QStringList{QStringLiteral("(unreadable)")};
            return readGroup(document, query).ids;
        };
        const QString en = QStringLiteral("en_us.xml");
        const QString zh = QStringLiteral("zh_cn.xml");
        for (const char* query :
             {"/Language/Dayloom/Text/Item", "/Language/Dayloom/String/Item", "/Language/Dayloom/Menu/*/Item"})
            QCOMPARE(keys(zh, query), keys(en, query));
    }
};

DAYLOOM_TEST_MAIN(TestLocalization)
#include "TestLocalization.moc"
