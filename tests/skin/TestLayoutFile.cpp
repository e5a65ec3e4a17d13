/*
 * Checks CDayloomFormaterX, which reads a layout XML file with a CalendarDrawItems root and hands
 * out its items one at a time as DrawItem objects, looking styles up through a CDayloomStyleX.
 * initTestCase writes a style file holding one style of Type 9 into a temporary folder that lasts
 * for the whole test case. Each test writes its layout as layout.xml in the same folder, so
 * relative image paths resolve there, and first builds a fresh layout and returns its first item.
 */
#include <QGuiApplication>

#include "l10n/Localization.h"
#include "skin/CDayloomFormaterX.h"
#include "skin/CDayloomStyleX.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include <QTemporaryDir>
#include <QTest>

class TestLayoutFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Built once from the style file and shared by every layout the tests create.
    std::unique_ptr<CDayloomStyleX> m_style;

    // Overwrites layout.xml on every call, wrapping the items in the root with optional root
    // attributes.
    QString write(const QByteArray& items, const QByteArray& rootAttributes = {}) {
        const QString path = m_dir.filePath(QStringLiteral("layout.xml"));
        testsupport::writeFile(path, "<CalendarDrawItems " + rootAttributes + ">" + items + "</CalendarDrawItems>");
        return path;
    }

    // The layout is destroyed on return while the item, held by unique_ptr, lives on.
    std::unique_ptr<DrawItem> first(const QByteArray& item, bool rectOnly = false) {
        CDayloomFormaterX layout(write(item), m_style.get());
        return layout.GetNextDrawItem(rectOnly);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        const QString style = m_dir.filePath(QStringLiteral("style.xml"));
        testsupport::writeFile(style, "<CalendarStyle><StyleList>"
                                      "<Style Type=\"9\"><Font><Size>14</Size><Color>FF0000</Color></Font></Style>"
                                      "</StyleList></CalendarStyle>");
        m_style = std::make_unique<CDayloomStyleX>(style);
        QVERIFY(m_style->IsLoaded());
    }

    // Type is matched case-insensitively, and a missing or unknown Type reads as a calendar item.
    void kinds_data() {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<int>("kind");
        QTest::newRow("no type") << QByteArray("<Item/>") << int(DrawItemCalendar);
        QTest::newRow("events lower case") << QByteArray("<Item Type=\"events\"/>") << int(DrawItemEvents);
        QTest::newRow("plugin") << QByteArray("<Item Type=\"PLUGIN\"/>") << int(DrawItemPlugin);
        QTest::newRow("other") << QByteArray("<Item Type=\"Clock\"/>") << int(DrawItemCalendar);
    }
    void kinds() {
        QFETCH(QByteArray, item);
        QFETCH(int, kind);
        QCOMPARE(first(item)->kind, kind);
    }

    // Rect gives W and H, but CellRect holds right and bottom: X 10 plus W 30 gives 40, and Y 20
    // plus H 40 gives 60.
    void rects_data() {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<CellRect>("rect");
        QTest::newRow("full") << QByteArray("<Item><Rect X=\"10\" Y=\"20\" W=\"30\" H=\"40\"/></Item>")
                              << CellRect{10, 20, 40, 60};
        QTest::newRow("no rect") << QByteArray("<Item/>") << CellRect{};
        // When W and H are absent, right and bottom stay 0 rather than X and Y.
        QTest::newRow("only X and Y") << QByteArray("<Item><Rect X=\"10\" Y=\"20\"/></Item>") << CellRect{10, 20, 0, 0};
        // "a" reads as 0 and "2b" as its leading 2; W 5 gives right 0 + 5 = 5 and the empty H
        // gives bottom 2 + 0 = 2.
        QTest::newRow("malformed") << QByteArray("<Item><Rect X=\"a\" Y=\"2b\" W=\"5\" H=\"\"/></Item>")
                                   << CellRect{0, 2, 5, 2};
    }
    void rects() {
        QFETCH(QByteArray, item);
        QFETCH(CellRect, rect);
        QCOMPARE(first(item)->rect, rect);
    }

    // Attributes are kept only where the item's kind or a companion attribute calls for them.
    void properties_data() {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("width needs IconImage") << QByteArray("<Item Width=\"8\"/>") << "Width"
                                               << "";
        QTest::newRow("width with IconImage") << QByteArray("<Item IconImage=\"d.bmp\" Width=\"8\"/>") << "Width"
                                              << "8";
        QTest::newRow("stretch needs UseIcon") << QByteArray("<Item Stretch=\"1\"/>") << "Stretch"
                                               << "";
        QTest::newRow("stretch with UseIcon") << QByteArray("<Item UseIcon=\"0\" Stretch=\"1\"/>") << "Stretch"
                                              << "1";
        QTest::newRow("spacing needs DrawEventsList")
            << QByteArray("<Item Type=\"Events\" Spacing=\"20\"/>") << "Spacing"
            << "";
        QTest::newRow("spacing with DrawEventsList")
            << QByteArray("<Item Type=\"Events\" DrawEventsList=\"no\" Spacing=\"20\"/>") << "Spacing"
            << "20";
        QTest::newRow("param1 of calendar item") << QByteArray("<Item Param1=\"x\"/>") << "Param1"
                                                 << "";
        QTest::newRow("param1 of plugin item") << QByteArray("<Item Type=\"Plugin\" Param1=\"x\"/>") << "Param1"
                                               << "x";
        QTest::newRow("plugin type") << QByteArray("<Item Type=\"Plugin\" PluginType=\"weather\"/>") << "PluginType"
                                     << "weather";
        QTest::newRow("round") << QByteArray("<Item><Rect Round=\"6\"/></Item>") << "Round"
                               << "6";
        // Group, Day and Lunar are kept together, and Day keeps its sign as text.
        QTest::newRow("group, day, lunar") << QByteArray("<Item Group=\"G\" Day=\"+1\" Lunar=\"yes\"/>") << "Day"
                                           << "+1";
    }
    void properties() {
        QFETCH(QByteArray, item);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QCOMPARE(first(item)->GetProperty(name), value);
    }

    // GetPropertyBool accepts "TRUE", "Yes" and "1" but not "2" or a missing name; GetPropertyInt
    // reads leading digits, so "3x" gives 3, and returns -1 for empty or missing values.
    void propertyAccessors() {
        const auto item = first("<Item Type=\"Events\" DrawEventsList=\"TRUE\" StartDay=\"3x\" EndDay=\"\" "
                                "UseIcon=\"Yes\" Stretch=\"2\" Lunar=\"1\"/>");
        QVERIFY(item->GetPropertyBool(QStringLiteral("DrawEventsList")));
        QVERIFY(item->GetPropertyBool(QStringLiteral("UseIcon")));
        QVERIFY(item->GetPropertyBool(QStringLiteral("Lunar")));
        QVERIFY(!item->GetPropertyBool(QStringLiteral("Stretch")));
        QVERIFY(!item->GetPropertyBool(QStringLiteral("Missing")));
        QCOMPARE(item->GetPropertyInt(QStringLiteral("StartDay")), 3);
        QCOMPARE(item->GetPropertyInt(QStringLiteral("EndDay")), -1);
        QCOMPARE(item->GetPropertyInt(QStringLiteral("Missing")), -1);
    }

    // Backslashes become '/', and the path is joined to the absolute layout folder.
    void iconImageIsJoinedToTheLayoutFolder() {
        const auto item = first("<Item IconImage=\"icons\\digits.bmp\"/>");
        QCOMPARE(item->GetProperty(QStringLiteral("IconImage")),
                 QFileInfo(m_dir.path()).absoluteFilePath() + QStringLiteral("/icons/digits.bmp"));
    }

    // With rectOnly the rect, Group and PluginType are read, but Param1, Text and Style are not,
    // even though a full read of a plugin item keeps Param1.
    void rectOnlyStopsAfterTheRect() {
        const auto item = first("<Item Type=\"Plugin\" PluginType=\"weather\" Group=\"W\" Param1=\"x\" Text=\"t\">"
                                "<Rect X=\"1\" Y=\"2\" W=\"3\" H=\"4\"/><Style Type=\"9\"/></Item>",
                                true);
        QCOMPARE(item->rect, (CellRect{1, 2, 4, 6}));
        QCOMPARE(item->GetProperty(QStringLiteral("Group")), QStringLiteral("W"));
        QCOMPARE(item->GetProperty(QStringLiteral("PluginType")), QStringLiteral("weather"));
        QVERIFY(item->GetProperty(QStringLiteral("Param1")).isEmpty());
        QVERIFY(item->text.isEmpty());
        QCOMPARE(item->style.type, 0);
    }

    void localization() {
        // Releasing the translations first means no text can be translated here.
        l10n::Release();
        // Presence alone counts, whatever the value; without a translation the text stays.
        QCOMPARE(first("<Item Text=\"Today\" Localization=\"0\"/>")->text, QStringLiteral("Today"));
        QCOMPARE(first("<Item Text=\"Today\"/>")->text, QStringLiteral("Today"));
    }

    // A bare Type copies the named style; child elements make an inline style that takes its given
    // values and keeps the rest of style 9, such as its red font colour.
    void styles() {
        const auto named = first("<Item><Style Type=\"9\"/></Item>");
        QCOMPARE(named->style.type, 9);
        QCOMPARE(named->style.font.size, 14);

        const auto inlined = first("<Item><Style Type=\"9\"><Font><Size>20</Size></Font>"
                                   "<BackGround><Image>cell.png</Image></BackGround></Style></Item>");
        QCOMPARE(inlined->style.type, int(StyleTypeInline));
        QCOMPARE(inlined->style.font.size, 20);
        QCOMPARE(inlined->style.font.color, Colour::fromRgb(255, 0, 0));
        // Inline background images are joined to the layout folder, and the background flag is
        // set.
        QCOMPARE(inlined->style.background.image,
                 QFileInfo(m_dir.path()).absoluteFilePath() + QStringLiteral("/cell.png"));
        QVERIFY(inlined->style.flags & StyleFlagBackground);

        // A Type missing from the style file keeps its number and gets font size 7.
        const auto missing = first("<Item><Style Type=\"20\"/></Item>");
        QCOMPARE(missing->style.type, 20);
        QCOMPARE(missing->style.font.size, 7);

        const auto none = first("<Item/>");
        QCOMPARE(none->style.type, 0);
        QCOMPARE(none->style.displayName, QStringLiteral("Default"));
    }

    // Only top-level Item elements count: the nested one inside Group is skipped, so there are two
    // items.
    void iteration() {
        CDayloomFormaterX layout(write("<Item Text=\"a\"/><Group><Item Text=\"nested\"/></Group><Item Text=\"b\"/>",
                                       "StartDay=\"0\" StartWeekDay=\"2\" EndDay=\"+3\" EndWeekDay=\"x\" "
                                       "ShowOtherMonth=\"1\""),
                                 m_style.get());
        QVERIFY(layout.IsLoaded());
        QCOMPARE(layout.GetStartDay(), QStringLiteral("0"));
        // StartDay and EndDay stay text, so "+3" keeps its sign, while the weekdays are integers
        // and "x" reads as 0.
        QCOMPARE(layout.GetStartWeekDay(), 2);
        QCOMPARE(layout.GetEndDay(), QStringLiteral("+3"));
        QCOMPARE(layout.GetEndWeekDay(), 0);
        QCOMPARE(layout.GetShowOtherMonth(), 1);
        QCOMPARE(layout.itemCount(), 2);
        QCOMPARE(layout.GetNextDrawItem(false)->text, QStringLiteral("a"));
        QCOMPARE(layout.GetNextDrawItem(false)->text, QStringLiteral("b"));
        // Past the end both read modes return null until Reset rewinds to the first item.
        QVERIFY(!layout.GetNextDrawItem(false));
        QVERIFY(!layout.GetNextDrawItem(true));
        layout.Reset();
        QCOMPARE(layout.GetNextDrawItem(false)->text, QStringLiteral("a"));

        // A null style pointer is accepted, and absent root attributes default to StartDay "1", an
        // empty EndDay and ShowOtherMonth 0.
        CDayloomFormaterX defaults(write("<Item/>"), nullptr);
        QCOMPARE(defaults.GetStartDay(), QStringLiteral("1"));
        QVERIFY(defaults.GetEndDay().isEmpty());
        QCOMPARE(defaults.GetShowOtherMonth(), 0);
        QVERIFY(defaults.GetNextDrawItem(false));
    }

    // Covers an unclosed document, an empty file and the wrong root element.
    void brokenFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not xml") << QByteArray("<CalendarDrawItems><Item>");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("other root") << QByteArray("<CalendarStyle/>");
    }
    // Each case must be reported as not loaded with an error text, give no items even after Reset,
    // and leave the file bytes unchanged.
    void brokenFiles() {
        QFETCH(QByteArray, bytes);
        const QString path = m_dir.filePath(QStringLiteral("broken.xml"));
        testsupport::writeFile(path, bytes);
        CDayloomFormaterX layout(path, m_style.get());
        QVERIFY(!layout.IsLoaded());
        QVERIFY(!layout.GetLoadError().isEmpty());
        QVERIFY(!layout.GetNextDrawItem(false));
        layout.Reset();
        QVERIFY(!layout.GetNextDrawItem(true));
        QCOMPARE(testsupport::readFile(path), bytes);
    }
};

DAYLOOM_TEST_MAIN_WITH(QGuiApplication, TestLayoutFile)
#include "TestLayoutFile.moc"
