/*
 * Qt Test cases that check the skin style reader CDayloomStyleX and the free helpers for style
 * names, colours and numbers. Most tests write a small XML body, wrapped in a CalendarStyle root,
 * into one shared temporary folder, build a style object on that path and compare what its getters
 * answer. readOne covers the common case of one style of type 2 read over the defaults.
 * initTestCase must run first: it checks the folder and installs a fixed work area, which every
 * screen-size fallback below relies on. Writer tests build a second object on the same path, so
 * they check what was saved and not what stayed in memory.
 */
#include <QGuiApplication>

#include "skin/CDayloomStyleX.h"
#include "skin/SkinTestSupport.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Every file written through write gets this root element around its body; brokenFiles writes raw
// bytes to avoid it.
const QByteArray Head = "<?xml version=\"1.0\"?>\n<CalendarStyle>";
const QByteArray Tail = "</CalendarStyle>";

// A fixed rectangle replaces the real display, so the ScreenRes fallback gives the same answer on
// any machine. The fields read as left, top, right, bottom, as the screenRes rows show.
CellRect fixedWorkArea() {
    return CellRect{0, 0, 1024, 740};
}
} // namespace

class TestStyleFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Reusing the default name means each call replaces the previous file, so a readOne sees only
    // its own body.
    QString write(const QByteArray& body, const QString& name = QStringLiteral("style.xml")) {
        const QString path = m_dir.filePath(name);
        testsupport::writeFile(path, Head + body + Tail);
        return path;
    }

    // The style of type 2 as a file states it, read over the defaults.
    StyleData readOne(const QByteArray& inner) {
        CDayloomStyleX style(write("<StyleList><Style Type=\"2\">" + inner + "</Style></StyleList>"));
        StyleData data = CDayloomStyleX::GetDefaultStyle();
        // QVERIFY returns from the function it sits in and needs a void one, so it runs inside a
        // lambda. A failed lookup is still recorded, and readOne then returns the record as it
        // stands.
        [&] { QVERIFY(style.GetStyleByType(2, data)); }();
        return data;
    }

private Q_SLOTS:
    // A failed QTemporaryDir would make every later write land nowhere, so this is checked before
    // any test uses m_dir.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        CDayloomStyleX::setWorkAreaSource(&fixedWorkArea);
    }

    // Types 26 to 31 have no name of their own and answer "Default", while 32 is Custom10. Zero
    // and large values also give "Default", but a negative type gives an empty string.
    void styleNames_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("background") << 1 << "Background";
        QTest::newRow("events") << 7 << "Day have event(s)";
        QTest::newRow("custom9") << 25 << "Custom9";
        QTest::newRow("26 has no name") << 26 << "Default";
        QTest::newRow("31 has no name") << 31 << "Default";
        QTest::newRow("custom10 is 32") << 32 << "Custom10";
        QTest::newRow("zero") << 0 << "Default";
        QTest::newRow("large") << 1000 << "Default";
        QTest::newRow("negative") << -1 << "";
    }
    void styleNames() {
        QFETCH(int, type);
        QFETCH(QString, name);
        QCOMPARE(GetStyleTypeName(type), name);
    }

    // Text is read two hex digits per channel, in either case. Text under six digits gives black,
    // and longer text reads only the first six.
    void parseColor_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::newRow("upper") << "FF8000" << 255 << 128 << 0;
        QTest::newRow("lower") << "0a0b0c" << 10 << 11 << 12;
        QTest::newRow("short is black") << "FFFFF" << 0 << 0 << 0;
        QTest::newRow("longer reads six") << "1234567" << 0x12 << 0x34 << 0x56;
        // Each pair is parsed on its own: "ZZ" and "G0" are not hex and give 0, while "10" still
        // gives 0x10 for green.
        QTest::newRow("bad pair") << "ZZ10G0" << 0 << 0x10 << 0;
    }
    void parseColor() {
        QFETCH(QString, text);
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        const Colour c = ParseColor(text);
        QCOMPARE(c.red(), red);
        QCOMPARE(c.green(), green);
        QCOMPARE(c.blue(), blue);
        // FormatColor writes two upper-case digits per channel, so (10, 0, 255) becomes "0A00FF".
        QCOMPARE(FormatColor(Colour::fromRgb(10, 0, 255)), QStringLiteral("0A00FF"));
    }

    // ParseSkinInt skips leading blanks, takes a sign and then digits up to the first other
    // character. It gives 0 when no digit comes first and stops at the int maximum instead of
    // wrapping.
    void numbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "12" << 12;
        QTest::newRow("blanks and sign") << "  -7" << -7;
        QTest::newRow("trailing text") << "15px" << 15;
        QTest::newRow("no digits") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("huge clamps") << "99999999999" << 2147483647;
    }
    void numbers() {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(ParseSkinInt(text), value);
    }

    // BgMode 1, 2 and 3 pick stretch, centre and tile, and any other number, here 0 or 7, picks
    // natural size. With no BgMode element, the mode from GetDefaultStyle stays, which is stretch.
    void bgMode_data() {
        QTest::addColumn<QByteArray>("background");
        QTest::addColumn<int>("mode");
        QTest::newRow("1 stretches") << QByteArray("<BgMode>1</BgMode>") << int(StyleBgStretch);
        QTest::newRow("2 centres") << QByteArray("<BgMode>2</BgMode>") << int(StyleBgCentre);
        QTest::newRow("3 tiles") << QByteArray("<BgMode>3</BgMode>") << int(StyleBgTile);
        QTest::newRow("0 natural size") << QByteArray("<BgMode>0</BgMode>") << int(StyleBgNatural);
        QTest::newRow("7 natural size") << QByteArray("<BgMode>7</BgMode>") << int(StyleBgNatural);
        QTest::newRow("none stretches") << QByteArray("<Color>FFFFFF</Color>") << int(StyleBgStretch);
    }
    void bgMode() {
        QFETCH(QByteArray, background);
        QFETCH(int, mode);
        QCOMPARE(readOne("<BackGround>" + background + "</BackGround>").background.mode, mode);
    }

    // The "defaults" row shows what GetDefaultStyle holds for the font: Arial, size 7, align 4 and
    // quality on. Quarlity keeps quality on for any nonzero value and turns it off only for 0.
    void fontValues_data() {
        QTest::addColumn<QByteArray>("font");
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("align");
        QTest::addColumn<bool>("quality");
        QTest::newRow("defaults") << QByteArray() << "Arial" << 7 << 4 << true;
        QTest::newRow("face size align") << QByteArray("<Face>Verdana</Face><Size>12</Size><Align>10</Align>")
                                         << "Verdana" << 12 << 10 << true;
        QTest::newRow("quarlity 2 keeps it") << QByteArray("<Quarlity>2</Quarlity>") << "Arial" << 7 << 4 << true;
        QTest::newRow("quarlity 0 turns it off") << QByteArray("<Quarlity>0</Quarlity>") << "Arial" << 7 << 4 << false;
        // Empty elements leave the default in place. A Size whose text has no leading digits still
        // parses, giving 0 through the same number reading as ParseSkinInt.
        QTest::newRow("empty value is skipped") << QByteArray("<Size/><Face></Face>") << "Arial" << 7 << 4 << true;
        QTest::newRow("malformed number") << QByteArray("<Size>big</Size>") << "Arial" << 0 << 4 << true;
        // Element names must match exactly, so lower-case "face" and the name "Colour" are
        // ignored.
        QTest::newRow("other names ignored")
            << QByteArray("<Colour>FF0000</Colour><face>X</face>") << "Arial" << 7 << 4 << true;
    }
    void fontValues() {
        QFETCH(QByteArray, font);
        QFETCH(QString, face);
        QFETCH(int, size);
        QFETCH(int, align);
        QFETCH(bool, quality);
        const StyleData data = readOne("<Font>" + font + "</Font>");
        QCOMPARE(data.font.face, face);
        QCOMPARE(data.font.size, size);
        QCOMPARE(data.font.align, align);
        QCOMPARE(data.font.quality, quality);
    }

    // File names are taken against the style file's folder; "\" reads as "/".
    void fileNames() {
        // The font file is joined to the face with "##" and made absolute against the style file's
        // folder. An image path is resolved the same way.
        const StyleData data = readOne("<Font><Face>Skin Sans</Face><File>fonts\\skin.ttf</File></Font>"
                                       "<BackGround><Image>img/cell.png</Image></BackGround>");
        const QString folder = QFileInfo(m_dir.filePath(QStringLiteral("style.xml"))).absolutePath() + u'/';
        QCOMPARE(data.font.face, QStringLiteral("Skin Sans##") + folder + QStringLiteral("fonts/skin.ttf"));
        QCOMPARE(data.background.image, folder + QStringLiteral("img/cell.png"));
        // An image path that is already absolute is kept as written.
        QCOMPARE(readOne("<BackGround><Image>/abs/x.png</Image></BackGround>").background.image,
                 QStringLiteral("/abs/x.png"));
    }

    // Two JPEG files match the pattern, one in a subfolder and with an upper-case extension, and
    // the PNG does not. The pattern therefore matches extensions without regard to case and
    // searches below the named folder.
    void backgroundPattern() {
        testsupport::writeFile(m_dir.filePath(QStringLiteral("pics/a.jpg")), "x");
        testsupport::writeFile(m_dir.filePath(QStringLiteral("pics/sub/b.JPG")), "x");
        testsupport::writeFile(m_dir.filePath(QStringLiteral("pics/c.png")), "x");
        QSet<QString> seen;
        // The chosen match differs between reads, so forty reads are expected to hit both files.
        // seen then holds exactly two paths.
        for (int i = 0; i < 40; ++i) {
            const QString image = readOne("<BackGround><Image>pics\\*.jpg</Image></BackGround>").background.image;
            QVERIFY2(image.endsWith(QStringLiteral("/a.jpg")) || image.endsWith(QStringLiteral("/sub/b.JPG")),
                     qPrintable(image));
            seen.insert(image);
        }
        QCOMPARE(seen.size(), 2);
        // A pattern with no matching file leaves the image empty.
        QVERIFY(readOne("<BackGround><Image>nothing/*.jpg</Image></BackGround>").background.image.isEmpty());
    }

    // Successive lookups into one record override only what each style states, and set the
    // part flags only for parts that changed.
    void cascade() {
        CDayloomStyleX style(write("<StyleList>"
                                   "<Style Type=\"2\"><Font><Size>9</Size><Color>111111</Color></Font>"
                                   "<BackGround><Color>FFFFFF</Color></BackGround></Style>"
                                   "<Style Type=\"5\" TransSetting=\"60\"><DisplayName>Now</DisplayName>"
                                   "<Font><Color>FF0000</Color></Font><Border><Size>2</Size></Border></Style>"
                                   "<Style Type=\"6\"><Font><Size>9</Size></Font></Style>"
                                   "</StyleList>"));
        // Starting from defaults, style 2 changes the font size and colour and the background
        // colour, so exactly those two part flags are set.
        StyleData data = CDayloomStyleX::GetDefaultStyle();
        QVERIFY(style.GetStyleByType(2, data));
        QCOMPARE(data.flags, int(StyleFlagBackground | StyleFlagFont));
        // Style 5 states only a font colour, so the size 9 from style 2 survives. The flags add
        // Border to what style 2 set, because a lookup adds its flags to those the record already
        // holds.
        QVERIFY(style.GetStyleByType(5, data));
        QCOMPARE(data.type, 5);
        QCOMPARE(data.displayName, QStringLiteral("Now"));
        QCOMPARE(data.transSetting, 60);
        QCOMPARE(data.font.size, 9);
        QCOMPARE(data.font.color, Colour::fromRgb(255, 0, 0));
        QCOMPARE(data.background.color, Colour::fromRgb(255, 255, 255));
        QCOMPARE(data.border.size, 2);
        QCOMPARE(data.flags, int(StyleFlagBackground | StyleFlagFont | StyleFlagBorder));

        // A style that restates what the record holds changes no flag.
        StyleData plain = CDayloomStyleX::GetDefaultStyle();
        // The record already holds size 9, which is all style 6 states, so nothing changes and no
        // flag is set.
        plain.font.size = 9;
        QVERIFY(style.GetStyleByType(6, plain));
        QCOMPARE(plain.flags, 0);

        // A missing style leaves the record's look alone.
        StyleData kept = data;
        // The lookup fails, yet the type becomes 8 and the display name falls back to the type's
        // own name. The font stays as it was.
        QVERIFY(!style.GetStyleByType(8, kept));
        QCOMPARE(kept.type, 8);
        QCOMPARE(kept.displayName, QStringLiteral("Year"));
        QCOMPARE(kept.font, data.font);
        // GetStyleName prefers a style's DisplayName from the file and otherwise gives the
        // built-in type name.
        QCOMPARE(style.GetStyleName(5), QStringLiteral("Now"));
        QCOMPARE(style.GetStyleName(8), QStringLiteral("Year"));
    }

    // A colour the file states is drawn, even the one a style without background stands for.
    void statedDesktopColourIsDrawn() {
        // Even a colour equal to the desktop background counts as stated. It sets colorSet and the
        // Background flag.
        const StyleData data = readOne("<BackGround><Color>" + FormatColor(DesktopBackgroundColour()).toLatin1() +
                                       "</Color></BackGround>");
        QVERIFY(data.background.colorSet);
        QVERIFY(data.flags & StyleFlagBackground);
        // A background that states only BgTrans does not raise the Background flag.
        QCOMPARE(readOne("<BackGround><BgTrans>100</BgTrans></BackGround>").flags & StyleFlagBackground, 0);
    }

    void typeLookupIsNumeric() {
        // The attribute " 26" has a leading blank and still matches type 26, so Type is compared
        // as a number and not as text.
        CDayloomStyleX style(write("<StyleList><Style Type=\" 26\"><Font><Size>3</Size></Font></Style>"
                                   "<Style Type=\"32\"><Font><Size>4</Size></Font></Style></StyleList>"));
        StyleData data;
        // With no DisplayName in the file, the name comes from GetStyleTypeName.
        QVERIFY(style.GetStyleByType(26, data));
        QCOMPARE(data.displayName, QStringLiteral("Default"));
        QCOMPARE(data.font.size, 3);
        QVERIFY(style.GetStyleByType(32, data));
        QCOMPARE(data.displayName, QStringLiteral("Custom10"));
    }

    void skinSettings() {
        testsupport::writeFile(m_dir.filePath(QStringLiteral("digits.png")), {});
        // The empty file is then replaced by a strip of 10 icons, each 8 pixels, which the
        // IconList Size splits into 10 entries.
        skintest::iconStrip(10, 8).save(m_dir.filePath(QStringLiteral("digits.png")));
        CDayloomStyleX style(write("<Config><DisplayName>Mine</DisplayName>"
                                   "<Wallpaper Image=\"back.jpg\" Style=\"2\"/>"
                                   "<IconList Image=\"digits.png\" Size=\"8\" TransColor=\"008080\"/></Config>"
                                   "<Position L=\"1\" R=\"-3\"><Calendar X=\"10\" Y=\"20\"/><Weather X=\"5\"/>"
                                   "<Calendar X=\"11\" Y=\"21\"/></Position>"
                                   "<DisplayOption><Weather>false</Weather><Events>True</Events>"
                                   "<Calendar>true</Calendar></DisplayOption>"));
        QVERIFY(style.IsLoaded());
        QString name;
        QVERIFY(style.GetConfigValue(QStringLiteral("DisplayName"), name));
        QCOMPARE(name, QStringLiteral("Mine"));
        QVERIFY(!style.GetConfigValue(QStringLiteral("Missing"), name));
        // A relative wallpaper image comes back prefixed with the style's folder.
        QCOMPARE(style.GetWallpaperImage(), style.GetFolder() + QStringLiteral("back.jpg"));
        QCOMPARE(style.GetWallpaperStyle(), 2);
        QCOMPARE(style.GetIconList().count(), 10);
        // Calendar appears twice, and the later entry wins. Weather lacks Y and reads 0 there, and
        // an unknown name gives the origin.
        QCOMPARE(style.GetPosition(QStringLiteral("Calendar")), QPoint(11, 21));
        QCOMPARE(style.GetPosition(QStringLiteral("Weather")), QPoint(5, 0));
        QCOMPARE(style.GetPosition(QStringLiteral("Nowhere")), QPoint(0, 0));
        // L and R come from the Position attributes, and top and bottom come out as 10 for this
        // file.
        QCOMPARE(style.GetCalendarMargins(), (CellRect{1, 10, -3, 10}));
        // Only "true" in that exact case turns an option on: "True" reads as off, and an option
        // the file does not list reads as on.
        QVERIFY(!style.GetDisplayOption(QStringLiteral("Weather")));
        QVERIFY(!style.GetDisplayOption(QStringLiteral("Events")));
        QVERIFY(style.GetDisplayOption(QStringLiteral("Calendar")));
        QVERIFY(style.GetDisplayOption(QStringLiteral("Unlisted")));
        // No ScreenRes: the work area the skin is shown in.
        QCOMPARE(style.GetScreenRes(), fixedWorkArea());
    }

    // W and H are added to X and Y, so X=10, Y=20, W=800, H=600 gives right 810 and bottom 620.
    // Without W and H, or without ScreenRes at all, the fixed work area is used.
    void screenRes_data() {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<CellRect>("rect");
        QTest::newRow("given") << QByteArray("<ScreenRes X=\"10\" Y=\"20\" W=\"800\" H=\"600\"/>")
                               << CellRect{10, 20, 810, 620};
        QTest::newRow("empty") << QByteArray("<ScreenRes X=\"10\" Y=\"20\"/>") << fixedWorkArea();
        QTest::newRow("none") << QByteArray() << fixedWorkArea();
    }
    void screenRes() {
        QFETCH(QByteArray, config);
        QFETCH(CellRect, rect);
        CDayloomStyleX style(write("<Config>" + config + "</Config>"));
        QCOMPARE(style.GetScreenRes(), rect);
    }

    // Setters change the document only when the value changes; SaveDocument writes it back and
    // the next load reads what was set.
    void settersWriteBack() {
        const QString path = write("<Config><Wallpaper Image=\"a.jpg\" Style=\"0\"/></Config>"
                                   "<StyleList><Style Type=\"2\"/></StyleList>",
                                   QStringLiteral("setters.xml"));
        const QByteArray before = testsupport::readFile(path);
        {
            // Values the style already answers, and placements that do not exist, change nothing.
            CDayloomStyleX style(path);
            // Types 5 and -1 are refused, which leaves the wallpaper style at 0. Together with the
            // calls that repeat current values, nothing is marked changed.
            style.SetPosition(QPoint(0, 0), QStringLiteral("Nowhere"));
            style.SetDisplayOption(QStringLiteral("Unlisted"), true);
            style.SetWallpaperImage(style.GetWallpaperImage());
            style.SetWallpaperStyle(0);
            style.SetWallpaperStyle(5);
            style.SetWallpaperStyle(-1);
            style.SetScreenRes(style.GetScreenRes());
            QVERIFY(!style.IsChanged());
            QCOMPARE(style.GetWallpaperStyle(), 0);
        }
        // Since nothing was marked changed, the file's bytes are the same after the object is
        // gone.
        QCOMPARE(testsupport::readFile(path), before);
        {
            CDayloomStyleX style(path);
            style.SetPosition(QPoint(30, -4), QStringLiteral("Calendar"));
            style.SetPosition(QPoint(1, 2), QStringLiteral("bad name")); // kept in memory only
            style.SetDisplayOption(QStringLiteral("Weather"), false);
            style.SetWallpaperImage(QStringLiteral("/pics/b.png"));
            style.SetWallpaperStyle(1);
            style.SetScreenRes(CellRect{0, 0, 1920, 1050});
            QVERIFY(style.IsChanged());
            QCOMPARE(style.GetPosition(QStringLiteral("bad name")), QPoint(1, 2));
            // A successful save clears the changed state.
            QVERIFY(style.SaveDocument());
            QVERIFY(!style.IsChanged());
        }
        CDayloomStyleX again(path);
        QVERIFY(again.IsLoaded());
        QCOMPARE(again.GetPosition(QStringLiteral("Calendar")), QPoint(30, -4));
        QVERIFY(!again.GetDisplayOption(QStringLiteral("Weather")));
        QCOMPARE(again.GetWallpaperImage(), QStringLiteral("/pics/b.png"));
        QCOMPARE(again.GetWallpaperStyle(), 1);
        QCOMPARE(again.GetScreenRes(), (CellRect{0, 0, 1920, 1050}));
        QString text;
        // After SetScreenRes has been saved, the file holds a ScreenRes config value where there
        // was none before.
        QVERIFY(again.GetConfigValue(QStringLiteral("ScreenRes"), text));
    }

    // Each background mode is saved and read back once, so every mode must survive the round trip.
    void saveStyleRoundTrip_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("stretch") << int(StyleBgStretch);
        QTest::newRow("tile") << int(StyleBgTile);
        QTest::newRow("centre") << int(StyleBgCentre);
        QTest::newRow("natural") << int(StyleBgNatural);
    }
    void saveStyleRoundTrip() {
        QFETCH(int, mode);
        const QString path = write("<StyleList><Style Type=\"4\"><Font><Size>30</Size></Font></Style></StyleList>",
                                   QStringLiteral("save.xml"));
        StyleData saved = CDayloomStyleX::GetDefaultStyle();
        saved.type = 4;
        saved.displayName = QStringLiteral("Weekend");
        saved.transSetting = 70;
        saved.font.face = QStringLiteral("Serif");
        saved.font.weight = StyleWeightBold | StyleWeightItalic;
        saved.font.color = Colour::fromRgb(1, 2, 3);
        saved.font.quality = false;
        saved.font.align = 10;
        saved.background.color = Colour::fromRgb(200, 100, 50);
        saved.background.colorSet = true;
        saved.background.image = QStringLiteral("/x/y.png");
        saved.background.bgTrans = 40;
        saved.background.mode = mode;
        saved.border.size = 3;
        saved.border.color = Colour::fromRgb(9, 9, 9);
        {
            CDayloomStyleX style(path);
            // SaveStyle replaces the existing type 4 element. A default-constructed record has
            // type 0 and is refused.
            QVERIFY(style.SaveStyle(saved));
            StyleData type0;
            QVERIFY(!style.SaveStyle(type0));
            QVERIFY(style.SaveDocument());
        }
        CDayloomStyleX again(path);
        StyleData read = CDayloomStyleX::GetDefaultStyle();
        QVERIFY(again.GetStyleByType(4, read));
        QCOMPARE(read.displayName, saved.displayName);
        QCOMPARE(read.transSetting, saved.transSetting);
        QCOMPARE(read.font, saved.font);
        QCOMPARE(read.background, saved.background);
        QCOMPARE(read.border, saved.border);
        // The old element was replaced, not kept beside the new one.
        QCOMPARE(QString::fromUtf8(testsupport::readFile(path)).count(QStringLiteral("Type=\"4\"")), 1);
    }

    // A file that does not load is unloaded, answers no style and is never written.
    void brokenFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not xml") << QByteArray("<CalendarStyle><StyleList>");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("other root") << QByteArray("<CalendarDrawItems/>");
    }
    void brokenFiles() {
        QFETCH(QByteArray, bytes);
        const QString path = m_dir.filePath(QStringLiteral("broken.xml"));
        QVERIFY(testsupport::writeFile(path, bytes));
        CDayloomStyleX style(path);
        QVERIFY(!style.IsLoaded());
        QVERIFY(!style.GetLoadError().isEmpty());
        StyleData data;
        data.font.size = 42;
        // In an unloaded file a failed lookup leaves the record untouched, type included. A loaded
        // file that only lacks the style sets the type.
        QVERIFY(!style.GetStyleByType(2, data));
        QCOMPARE(data.font.size, 42);
        QCOMPARE(data.type, 0);
        // Setters, SaveStyle and SaveDocument do nothing to an unloaded document, so the broken
        // bytes stay exactly as written.
        style.SetPosition(QPoint(5, 5), QStringLiteral("Calendar"));
        style.SetDisplayOption(QStringLiteral("Events"), false);
        style.SetWallpaperImage(QStringLiteral("x.png"));
        QVERIFY(!style.SaveStyle(data));
        QVERIFY(!style.SaveDocument());
        QCOMPARE(testsupport::readFile(path), bytes);

        CDayloomStyleX missing(m_dir.filePath(QStringLiteral("missing.xml")));
        QVERIFY(!missing.IsLoaded());
        // Reading a missing path does not create the file.
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("missing.xml"))));
        // An empty path gives an unloaded object as well.
        CDayloomStyleX unnamed{QString()};
        QVERIFY(!unnamed.IsLoaded());
    }
};

DAYLOOM_TEST_MAIN_WITH(QGuiApplication, TestStyleFile)
#include "TestStyleFile.moc"
