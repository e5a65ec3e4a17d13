/*
 * Builds skins from a copied test skin with a layout written for each test, then checks what the
 * skin yields. The checks cover loading, saving of changed settings when a skin is destroyed,
 * day-text codes, the 42-cell month grid and its visible range, cascaded day styles, dropped
 * items, group offsets, events lists, and icon, plugin and lunar items. init gives every test a
 * fresh temporary copy plus a digit icon strip and resets the fixed clock to 10:00 on 12 December
 * 2026. The helpers run a skin through one pass: ResetItems, then GetNextDrawItem until it returns
 * null.
 */
#include <QGuiApplication>

#include "core/Clock.h"
#include "skin/CDayloomSkinX.h"
#include "skin/CDayloomStyleX.h"
#include "skin/MonthGrid.h"
#include "skin/SkinTestSupport.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
// A Saturday; December 2026 starts on a Tuesday, so the grid runs from Sunday 29 November
// (cell 0) to Saturday 9 January (cell 41).
const DateTime Reference = DateTime::fromParts(2026, 12, 12);

// The time is midnight unless an hour and minute are given.
DateTime at(int year, int month, int day, int hour = 0, int minute = 0) {
    return DateTime::fromParts(year, month, day, hour, minute);
}
} // namespace

class TestSkinAssembly : public QObject {
    Q_OBJECT

    FixedClock m_clock{at(2026, 12, 12, 10, 0)};
    // Recreated in init for every test, so each test edits its own copy; replacing the pointer
    // removes the previous directory.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Path of the copy's skin file; every CDayloomSkinX in these tests is built from it.
    QString m_ini;

    // Overwrites the copy's layout.xml, wrapping the items in a root whose attributes default to
    // showing other-month days.
    void writeLayout(const QByteArray& items, const QByteArray& rootAttributes = "ShowOtherMonth=\"1\"") {
        QVERIFY(testsupport::writeFile(m_dir->filePath(QStringLiteral("layout.xml")),
                                       "<CalendarDrawItems " + rootAttributes + ">" + items + "</CalendarDrawItems>"));
    }

    // Every item of one pass.
    static std::vector<std::unique_ptr<DrawItem>> pass(CDayloomSkinX& skin, bool rectOnly = false) {
        // ResetItems comes first so the same skin can be passed again, as groupOffsets does with
        // and without rectOnly.
        std::vector<std::unique_ptr<DrawItem>> items;
        skin.ResetItems();
        while (auto item = skin.GetNextDrawItem(rectOnly))
            items.push_back(std::move(item));
        return items;
    }

    // The single item a layout of one item yields, or null when the skin drops it.
    std::unique_ptr<DrawItem> only(const QByteArray& item, MonthGrid& grid, LunarHost* lunar = nullptr,
                                   PluginHost* plugins = nullptr) {
        writeLayout(item);
        CDayloomSkinX skin(m_ini);
        // QVERIFY returns from the enclosing function on failure, which compiles only in a void
        // function. The lambda gives it one, so a failed load is recorded with the skin's load
        // error and the helper carries on.
        [&] { QVERIFY2(skin.IsLoaded(), qPrintable(skin.GetLoadError())); }();
        skin.SetLunarHost(lunar);
        skin.SetPluginHost(plugins);
        skin.SetMonthGrid(&grid);
        auto items = pass(skin);
        // Only the first item is kept, since callers write one-item layouts.
        return items.empty() ? nullptr : std::move(items.front());
    }

private Q_SLOTS:
    void initTestCase() { Clock::setInstance(&m_clock); }
    void cleanupTestCase() { Clock::setInstance(nullptr); }

    void init() {
        // A test that moves the clock would otherwise leave it moved for the next test.
        m_clock.set(at(2026, 12, 12, 10, 0));
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(skintest::copyFixture(QStringLiteral("Basic"), m_dir->path()));
        // A strip of digit icons saved as digits.png, for layouts that name it as their IconImage.
        QVERIFY(skintest::iconStrip(10, 8).save(m_dir->filePath(QStringLiteral("digits.png"))));
        m_ini = m_dir->filePath(QStringLiteral("Basic.ini"));
    }

    void loading_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("complete") << QByteArray("[SkinConfig]\nStyle=style.xml\nLayout=layout.xml\n") << true;
        QTest::newRow("backslashes and spacing") << QByteArray("[skinconfig]\r\n Style = .\\style.xml\r\n"
                                                               "Layout=\".\\layout.xml\"\r\n")
                                                 << true;
        QTest::newRow("no layout") << QByteArray("[SkinConfig]\nStyle=style.xml\n") << false;
        QTest::newRow("one-character value") << QByteArray("[SkinConfig]\nStyle=style.xml\nLayout=x\n") << false;
        QTest::newRow("missing style file") << QByteArray("[SkinConfig]\nStyle=none.xml\nLayout=layout.xml\n") << false;
        // Layout points at the ini file itself, which is not a usable layout.
        QTest::newRow("broken layout") << QByteArray("[SkinConfig]\nStyle=style.xml\nLayout=Basic.ini\n") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void loading() {
        QFETCH(QByteArray, ini);
        QFETCH(bool, loaded);
        QVERIFY(testsupport::writeFile(m_ini, ini));
        const QByteArray style = testsupport::readFile(m_dir->filePath(QStringLiteral("style.xml")));
        {
            CDayloomSkinX skin(m_ini);
            QCOMPARE(skin.IsLoaded(), loaded);
            // The name comes from the ini file's name and is set whether or not loading succeeded.
            QCOMPARE(skin.GetName(), QStringLiteral("Basic"));
            // The static loader agrees with the constructor on every row.
            QCOMPARE(bool(CDayloomSkinX::LoadSkin(m_ini)), loaded);
            // The message names the ini path even when the skin loaded.
            QCOMPARE(skin.GetLoadErrorMessage(), QStringLiteral("Error occured when loading skin: \"%1\".\n"
                                                                "Contact our technical support if needed.")
                                                     .arg(m_ini));
            // Setters on a skin that did not load change no file.
            skin.SetPosition(QPoint(3, 3), QStringLiteral("Calendar"));
            MonthGrid grid(Reference);
            skin.SetMonthGrid(&grid);
            // A loaded skin yields items from its layout, while one that failed yields none.
            QCOMPARE(pass(skin).empty(), !loaded);
        }
        // The block has closed, so the skin's destructor has run; after a failed load, the style
        // file is still byte-identical.
        if (!loaded)
            QCOMPARE(testsupport::readFile(m_dir->filePath(QStringLiteral("style.xml"))), style);
    }

    // A malformed style file fails the loading and is left as it was, even after setters ran.
    void malformedStyleIsNeverWritten() {
        const QString path = m_dir->filePath(QStringLiteral("style.xml"));
        // The first 200 bytes of the style file, which do not form a complete document.
        const QByteArray broken = testsupport::readFile(path).left(200);
        QVERIFY(testsupport::writeFile(path, broken));
        {
            CDayloomSkinX skin(m_ini);
            QVERIFY(!skin.IsLoaded());
            skin.SetDisplayOption(QStringLiteral("Events"), false);
            skin.SetScreenRes(CellRect{0, 0, 10, 10});
            // The setters ran, but nothing is marked changed.
            QVERIFY(!skin.IsStyleChanged());
        }
        // After destruction, the truncated file is still exactly as written.
        QCOMPARE(testsupport::readFile(path), broken);
    }

    void settersAreSavedWhenTheSkinGoes() {
        const QString path = m_dir->filePath(QStringLiteral("style.xml"));
        const QByteArray before = testsupport::readFile(path);
        {
            CDayloomSkinX skin(m_ini);
            // Setting the position the group already has marks nothing changed, and the file is
            // not rewritten.
            skin.SetPosition(skin.GetPosition(QStringLiteral("Calendar")), QStringLiteral("Calendar"));
            QVERIFY(!skin.IsStyleChanged());
        }
        QCOMPARE(testsupport::readFile(path), before);
        {
            CDayloomSkinX skin(m_ini);
            // A new position marks the style changed, and it is written when the skin is destroyed
            // at the end of the block.
            skin.SetPosition(QPoint(7, 8), QStringLiteral("Calendar"));
            QVERIFY(skin.IsStyleChanged());
        }
        CDayloomSkinX again(m_ini);
        QCOMPARE(again.GetPosition(QStringLiteral("Calendar")), QPoint(7, 8));
        // Other groups keep their positions; Weather stays at 400, 0.
        QCOMPARE(again.GetPosition(QStringLiteral("Weather")), QPoint(400, 0));
    }

    void formatDayText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("formatted");
        // On the reference Saturday in December 2026, %B gives the month, %Y the year and %A the
        // weekday. u and o change case, and l or r with two digits keep that many characters from
        // the left or right.
        QTest::newRow("header") << "%B - %Y"
                                << "December - 2026" << true;
        QTest::newRow("upper") << "%uB"
                               << "DECEMBER" << true;
        QTest::newRow("upper keeps a literal") << "%u%B"
                                               << "%B" << true;
        QTest::newRow("lower") << "%oA"
                               << "saturday" << true;
        QTest::newRow("upper wins over lower") << "%u%oA"
                                               << "%OA" << true;
        QTest::newRow("left three") << "%l03A"
                                    << "Sat" << true;
        QTest::newRow("right two") << "%r02Y"
                                   << "26" << true;
        QTest::newRow("left cut, then right cut") << "%l05B%r03A"
                                                  << "cem" << true;
        // A malformed code is copied through as text, and the call still returns true.
        QTest::newRow("r without digits") << "%rx"
                                          << "%rx" << true;
        QTest::newRow("no percent") << "Today"
                                    << "Today" << false;
        QTest::newRow("empty") << ""
                               << "" << false;
    }
    void formatDayText() {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QFETCH(bool, formatted);
        QString value = text;
        QCOMPARE(CDayloomSkinX::FormatDayText(Reference, value), formatted);
        QCOMPARE(value, result);
        QString untouched = text;
        // An invalid date formats nothing and leaves the text as it was, even when it holds codes.
        QVERIFY(!CDayloomSkinX::FormatDayText(DateTime::invalid(), untouched));
        QCOMPARE(untouched, text);
    }

    void grid() {
        MonthGrid grid(Reference);
        // Cell 0 is Sunday 29 November and cell 41 is Saturday 9 January; there are 42 cells, so
        // index 42 gives null.
        QCOMPARE(grid.GetCell(0)->date, at(2026, 11, 29));
        QCOMPARE(grid.GetCell(41)->date, at(2027, 1, 9));
        QVERIFY(!grid.GetCell(42));
        // Cell 1, Monday 30 November, is a work day outside the month. Cell 13, Saturday 12
        // December, is today and carries both WorkDay and OffDay under the default mask. Cell 3 is
        // a plain work day.
        QCOMPARE(grid.GetCell(1)->GetFlags(), int(DayFlagWorkDay | DayFlagOtherMonth));
        QCOMPARE(grid.GetCell(13)->GetFlags(), int(DayFlagWorkDay | DayFlagOffDay | DayFlagToday));
        QCOMPARE(grid.GetCell(3)->GetFlags(), int(DayFlagWorkDay));
        // With all seven low bits set, cell 13 loses OffDay.
        grid.SetWorkDayMask(127);
        QCOMPARE(grid.GetCell(13)->GetFlags(), int(DayFlagWorkDay | DayFlagToday));

        // At the ends of the calendar the grid runs past the dates there are; those cells stay empty.
        skintest::FakeEvents events;
        events.add(QStringLiteral("first"), at(100, 1, 1, 9));
        MonthGrid earliest(at(100, 1, 15));
        earliest.SetEventProvider(&events);
        QVERIFY(!earliest.GetCell(0)->date.isValid());
        // An empty designation, and 0 below, still resolve to the reference date at both ends of
        // the calendar.
        QCOMPARE(earliest.FindDay(QString())->date, at(100, 1, 15));
        // The event on 1 January of year 100 marks the cell that IndexOf gives for that date.
        QVERIFY(earliest.GetCell(earliest.IndexOf(at(100, 1, 1)))->hasEvents);
        MonthGrid latest(at(9999, 12, 31));
        latest.SetEventProvider(&events);
        QVERIFY(!latest.GetCell(41)->date.isValid());
        QCOMPARE(latest.FindDay(QStringLiteral("0"))->date, at(9999, 12, 31));
    }

    void findDay_data() {
        QTest::addColumn<QString>("designation");
        QTest::addColumn<int>("cell"); // -1: none
        // Designations are one-based cell numbers, or signed offsets from today. Empty, 0 and
        // non-numbers give the reference day, cell 13. With today at cell 13, +1 is cell 14, +27
        // is cell 40, and -14 would be cell -1, which does not exist.
        QTest::newRow("empty") << "" << 13;
        QTest::newRow("zero") << "0" << 13;
        QTest::newRow("text") << "abc" << 13;
        QTest::newRow("first") << "1" << 0;
        QTest::newRow("last") << "42" << 41;
        QTest::newRow("past the grid") << "43" << -1;
        QTest::newRow("tomorrow") << "+1" << 14;
        QTest::newRow("two weeks ago") << "-14" << -1;
        QTest::newRow("last day by offset") << "+27" << 40;
    }
    void findDay() {
        QFETCH(QString, designation);
        QFETCH(int, cell);
        MonthGrid grid(Reference);
        const DayCell* found = grid.FindDay(designation);
        QCOMPARE(found ? grid.IndexOf(found->date) : -1, cell);
    }

    void visibleRange_data() {
        QTest::addColumn<QByteArray>("root");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("defaults") << QByteArray() << 0 << 41;
        // StartDay and EndDay are one-based, so 3 and 35 give cells 2 to 34.
        QTest::newRow("the month") << QByteArray("StartDay=\"3\" EndDay=\"35\"") << 2 << 34;
        // Day 0 is the reference day, cell 13; with the week-day attributes the range becomes
        // cells 7 to 13, that day's Sunday-to-Saturday week.
        QTest::newRow("reference week") << QByteArray("StartDay=\"0\" StartWeekDay=\"1\" EndDay=\"0\" EndWeekDay=\"9\"")
                                        << 7 << 13;
        QTest::newRow("today onwards") << QByteArray("StartDay=\"+0\" EndDay=\"+6\"") << 13 << 19;
        // An unknown start falls back to the reference cell, while the end keeps its default of
        // 41.
        QTest::newRow("day not found") << QByteArray("StartDay=\"99\"") << 13 << 41;
    }
    void visibleRange() {
        QFETCH(QByteArray, root);
        QFETCH(int, first);
        QFETCH(int, last);
        writeLayout("<Item Day=\"1\"/>", root);
        CDayloomSkinX skin(m_ini);
        MonthGrid grid(Reference);
        skin.SetMonthGrid(&grid);
        QCOMPARE(grid.GetFirstVisible(), first);
        QCOMPARE(grid.GetLastVisible(), last);
        // GetDay counts one-based from the first visible cell and gives null one past the last
        // visible cell.
        QCOMPARE(grid.GetDay(1), grid.GetCell(first));
        QVERIFY(!grid.GetDay(last - first + 2));
    }

    // Today on 2 January: a day of the next month, a Saturday, with events.
    void stateStylesCascade() {
        // Cell 2 is 1 December, so 2 January 2027 is cell 2 + 32 = 34; moving the clock there
        // makes today a day of the next month.
        m_clock.set(at(2027, 1, 2, 9, 0));
        skintest::FakeEvents events;
        events.add(QStringLiteral("party"), at(2027, 1, 2, 20, 0));
        MonthGrid grid(Reference);
        grid.SetEventProvider(&events);
        const auto item = only("<Item Day=\"+0\" Text=\"%#d\"><Rect X=\"0\" Y=\"0\" W=\"20\" H=\"20\"/></Item>", grid);
        QVERIFY(item);
        // Each field below comes from the state style named in its trailing comment, cascaded over
        // the general day style.
        QCOMPARE(item->text, QStringLiteral("2"));
        QCOMPARE(item->cell, grid.GetCell(34));
        QCOMPARE(item->style.type, 5);
        QCOMPARE(item->style.font.face, QStringLiteral("DejaVu Sans")); // general day
        QCOMPARE(item->style.font.size, 9);
        QCOMPARE(item->style.font.color, Colour::fromRgb(0x80, 0x80, 0x80));       // other month over off day
        QCOMPARE(item->style.font.weight, 2);                                      // events
        QCOMPARE(item->style.background.color, Colour::fromRgb(0xFF, 0xD7, 0x00)); // today
        QCOMPARE(item->style.border.size, 2);
        QCOMPARE(item->style.flags, int(StyleFlagBackground | StyleFlagFont | StyleFlagBorder));

        // An item with its own Style Type 9 takes that style's values, including no border, unlike
        // the cascaded 2 above.
        const auto own = only("<Item Day=\"+0\"><Style Type=\"9\"/></Item>", grid);
        QCOMPARE(own->style.type, 9);
        QCOMPARE(own->style.font.size, 14);
        QCOMPARE(own->style.border.size, 0);
    }

    void droppedItems_data() {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QByteArray>("root");
        QTest::addColumn<bool>("shown");
        // Tomorrow is cell 14, and day 50 is past the 42 cells. Day 1 is 29 November, shown only
        // when ShowOtherMonth is 1. A group that is switched off is dropped and a group not listed
        // is kept, while a plugin type not listed is dropped.
        QTest::newRow("tomorrow inside the grid") << QByteArray("<Item Day=\"+1\"/>") << QByteArray() << true;
        QTest::newRow("day past the grid") << QByteArray("<Item Day=\"50\"/>") << QByteArray() << false;
        QTest::newRow("other month hidden")
            << QByteArray("<Item Day=\"1\"/>") << QByteArray("ShowOtherMonth=\"0\"") << false;
        QTest::newRow("other month shown")
            << QByteArray("<Item Day=\"1\"/>") << QByteArray("ShowOtherMonth=\"1\"") << true;
        QTest::newRow("group switched off") << QByteArray("<Item Group=\"Hidden\"/>") << QByteArray() << false;
        QTest::newRow("group not listed") << QByteArray("<Item Group=\"Weather\"/>") << QByteArray() << true;
        QTest::newRow("plugin type not listed")
            << QByteArray("<Item Type=\"Plugin\" PluginType=\"Hidden\"/>") << QByteArray() << false;
    }
    void droppedItems() {
        QFETCH(QByteArray, item);
        QFETCH(QByteArray, root);
        QFETCH(bool, shown);
        writeLayout(item, root);
        CDayloomSkinX skin(m_ini);
        MonthGrid grid(Reference);
        skin.SetMonthGrid(&grid);
        QCOMPARE(pass(skin).size(), size_t(shown ? 1 : 0));
    }

    void tomorrowOutsideTheGridIsDropped() {
        // On 1 March 2027 tomorrow lies outside the December grid, so the Day=+1 item yields
        // nothing; on 12 December it is cell 14.
        m_clock.set(at(2027, 3, 1));
        MonthGrid grid(Reference);
        QVERIFY(!only("<Item Day=\"+1\"/>", grid));
        m_clock.set(at(2026, 12, 12));
        MonthGrid again(Reference);
        QCOMPARE(only("<Item Day=\"+1\"/>", again)->cell, again.GetCell(14));
    }

    void groupOffsets_data() {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<CellRect>("rect");
        // X 1, Y 2, W 10, H 10 become left 1, top 2, right 11 and bottom 12, then the group's
        // offset is added: 100, 50 for the calendar, 0, 300 for events and 400, 0 for Weather.
        const QByteArray rect = "<Rect X=\"1\" Y=\"2\" W=\"10\" H=\"10\"/>";
        QTest::newRow("calendar") << "<Item>" + rect + "</Item>" << CellRect{101, 52, 111, 62};
        QTest::newRow("events") << "<Item Type=\"Events\">" + rect + "</Item>" << CellRect{1, 302, 11, 312};
        QTest::newRow("group") << "<Item Group=\"Weather\">" + rect + "</Item>" << CellRect{401, 2, 411, 12};
        // A plugin takes the offset of the group its PluginType names; with no type it gets no
        // offset.
        QTest::newRow("plugin type") << "<Item Type=\"Plugin\" PluginType=\"Events\">" + rect + "</Item>"
                                     << CellRect{1, 302, 11, 312};
        QTest::newRow("plugin without type") << "<Item Type=\"Plugin\">" + rect + "</Item>" << CellRect{1, 2, 11, 12};
        // An item with no Rect keeps an empty rectangle, with no offset added.
        QTest::newRow("no rect stays empty") << QByteArray("<Item/>") << CellRect{};
    }
    void groupOffsets() {
        QFETCH(QByteArray, item);
        QFETCH(CellRect, rect);
        writeLayout(item);
        CDayloomSkinX skin(m_ini);
        MonthGrid grid(Reference);
        skin.SetMonthGrid(&grid);
        // The same rectangle comes back whether the pass builds rectangles only or whole items.
        QCOMPARE(pass(skin, true).at(0)->rect, rect);
        QCOMPARE(pass(skin, false).at(0)->rect, rect);
    }

    // The store delivers file order; a full list keeps the soonest events, in start order, ties as delivered.
    void eventsListShowsTheSoonestFirst() {
        skintest::FakeEvents events;
        events.add(QStringLiteral("Late"), at(2026, 12, 13, 18, 0));
        events.add(QStringLiteral("Tie first"), at(2026, 12, 12, 12, 0));
        events.add(QStringLiteral("Early"), at(2026, 12, 12, 8, 0));
        events.add(QStringLiteral("Tie second"), at(2026, 12, 12, 12, 0));
        events.add(QStringLiteral("Other"), at(2026, 12, 12, 7, 0), QStringLiteral("Work"));
        MonthGrid grid(Reference);
        grid.SetEventProvider(&events);
        // Days 14 and 15 are cells 13 and 14, 12 and 13 December. A height of 30 with spacing 10
        // gives three rows, so Tie second and Late do not fit.
        const auto list = only("<Item Type=\"Events\" DrawEventsList=\"1\" StartDay=\"14\" EndDay=\"15\" "
                               "Spacing=\"10\" Text=\"%TL\"><Rect W=\"9\" H=\"30\"/></Item>",
                               grid);
        QVERIFY(list && list->events);
        QStringList shown;
        for (int row = 0; row < list->events->count(); ++row)
            shown << list->events->GetRowText(row, list->text);
        // Sorted by start: Other at 7:00, Early at 8:00, then the 12:00 tie in the order the
        // events were added.
        QCOMPARE(shown, (QStringList{"Other", "Early", "Tie first"}));

        // With Category Work, only Other is kept.
        const auto work = only("<Item Type=\"Events\" DrawEventsList=\"1\" StartDay=\"14\" EndDay=\"15\" "
                               "Spacing=\"10\" Category=\"Work\" Text=\"%TL\"><Rect W=\"9\" H=\"30\"/></Item>",
                               grid);
        QCOMPARE(work->events->count(), 1);
        QCOMPARE(work->events->GetRowText(0, work->text), QStringLiteral("Other"));
    }

    void eventsList() {
        skintest::FakeEvents events;
        for (int i = 0; i < 8; ++i)
            events.add(QStringLiteral("Event %1").arg(i), at(2026, 12, 12, 9 + i, 0), i % 2 ? "Work" : "Home");
        // An all-day event on 13 December, plus one on 20 December, outside the list's days.
        CCalendarEvent& allDay = events.add(QStringLiteral("Holiday"), at(2026, 12, 13));
        allDay.AllDayEvent = true;
        events.add(QStringLiteral("Later"), at(2026, 12, 20));
        MonthGrid grid(Reference);
        grid.SetEventProvider(&events);
        // Cell 13 is 12 December, which holds the events; cell 12 is 11 December, which has none.
        QVERIFY(grid.GetCell(13)->hasEvents);
        QVERIFY(!grid.GetCell(12)->hasEvents);

        const auto list = only("<Item Type=\"Events\" DrawEventsList=\"1\" StartDay=\"14\" EndDay=\"15\" "
                               "Spacing=\"20\" Text=\"%DT#%H:%M# %TL (%CT)%XY\"><Rect X=\"0\" Y=\"0\" W=\"200\" "
                               "H=\"110\"/></Item>",
                               grid);
        QVERIFY(list && list->events);
        // A height of 110 with spacing 20 holds five whole rows, and eight events fill them all.
        QCOMPARE(list->events->capacity(), 5);
        QCOMPARE(list->events->count(), 5);
        QCOMPARE(list->style.type, 11);
        QCOMPARE(list->style.font.align, int(StyleAlignEllipsis));
        // %DT#...# formats the start with the pattern between the hashes, %TL is the subject and
        // %CT the category, while the unknown %XY is copied.
        QCOMPARE(list->events->GetRowText(0, list->text), QStringLiteral("09:00 Event 0 (Home)%XY"));
        // Row 4 starts 4 * 20 below the list's top, which the events offset puts at 300, so it
        // spans 380 to 400.
        QCOMPARE(list->events->GetRowRect(4), (CellRect{0, 380, 200, 400}));
        // Rows past the count give an empty rectangle and empty text.
        QCOMPARE(list->events->GetRowRect(5), CellRect{});
        QVERIFY(list->events->GetRowText(5, list->text).isEmpty());

        const auto work = only("<Item Type=\"Events\" DrawEventsList=\"1\" StartDay=\"14\" EndDay=\"15\" "
                               "Spacing=\"10\" Category=\"Work\" Text=\"%DT#%H# %TL\"><Rect X=\"0\" Y=\"0\" W=\"9\" "
                               "H=\"100\"/></Item>",
                               grid);
        // Only the four Work events match; room for ten rows does not change the count.
        QCOMPARE(work->events->count(), 4);
        const auto days = only("<Item Type=\"Events\" DrawEventsList=\"1\" StartDay=\"15\" EndDay=\"15\" "
                               "Spacing=\"10\" Text=\"%DT#%H:%M# %TL\"><Rect W=\"9\" H=\"100\"/></Item>",
                               grid);
        // Only 13 December, whose single event is all-day, so (All Day) replaces the time.
        QCOMPARE(days->events->count(), 1);
        QCOMPARE(days->events->GetRowText(0, days->text), QStringLiteral("(All Day) Holiday"));

        const auto noList = only("<Item Type=\"Events\" Text=\"x\"><Rect W=\"9\" H=\"9\"/></Item>", grid);
        // Without DrawEventsList the item carries no list.
        QVERIFY(!noList->events);
        const auto badDays = only("<Item Type=\"Events\" DrawEventsList=\"1\" Spacing=\"10\"><Rect W=\"9\" "
                                  "H=\"99\"/></Item>",
                                  grid);
        // With no StartDay and EndDay, the list has no rows.
        QCOMPARE(badDays->events->count(), 0);
        const auto noSpacing = only("<Item Type=\"Events\" DrawEventsList=\"1\" StartDay=\"1\" EndDay=\"42\" "
                                    "Spacing=\"0\"><Rect W=\"9\" H=\"99\"/></Item>",
                                    grid);
        // Spacing 0 gives no rows, even across all 42 days.
        QCOMPARE(noSpacing->events->count(), 0);
    }

    void rowTemplates_data() {
        QTest::addColumn<QString>("rowTemplate");
        QTest::addColumn<QString>("text");
        // The event is Lunch, category Food, at 12:30 on 12 December. A %DT with no hash after it
        // drops out. With no closing hash, the %DT# drops and %H is copied as text. Unknown codes
        // and a trailing % are copied.
        QTest::newRow("tags") << "%TL|%CT"
                              << "Lunch|Food";
        QTest::newRow("date") << "%DT#%d.%m.# %TL"
                              << "12.12. Lunch";
        QTest::newRow("no hash after DT") << "%DT %TL"
                                          << " Lunch";
        QTest::newRow("no closing hash") << "%DT#%H %TL"
                                         << "%H Lunch";
        QTest::newRow("unknown tag copied") << "%AB%TL%"
                                            << "%ABLunch%";
    }
    void rowTemplates() {
        QFETCH(QString, rowTemplate);
        QFETCH(QString, text);
        CCalendarEvent event;
        event.Subject = QStringLiteral("Lunch");
        event.Category = QStringLiteral("Food");
        event.StartDateTime = at(2026, 12, 12, 12, 30);
        QCOMPARE(EventsList::FormatRow(event, rowTemplate), text);
    }

    void eventIcons() {
        skintest::FakeEvents events;
        // Icon 2 on 3 December (cell 4), a large icon 3 on 4 December (cell 5) and icon 16 on 5
        // December (cell 6).
        events.add(QStringLiteral("a"), at(2026, 12, 3, 8)).Icon = 2;
        CCalendarEvent& large = events.add(QStringLiteral("b"), at(2026, 12, 4, 8));
        large.Icon = 3;
        large.LargeIcon = true;
        events.add(QStringLiteral("c"), at(2026, 12, 5, 8)).Icon = 16;
        MonthGrid grid(Reference);
        grid.SetEventProvider(&events);
        QCOMPARE(grid.GetCell(4)->iconCode, 2);
        // A large icon sets IconFillBit in the day's icon code.
        QCOMPARE(grid.GetCell(5)->iconCode, 3 | DayCell::IconFillBit);

        writeLayout("<Item Day=\"5\" Text=\"%d\"/><Item Day=\"6\" Text=\"%d\"/><Item Day=\"7\" Text=\"%d\"/>");
        CDayloomSkinX skin(m_ini);
        IconStrip icons;
        // A strip of 15 icons, each 16 by 16, with the default key colour.
        QVERIFY(icons.setImage(skintest::iconStrip(15, 16), 16, 16, IconStrip::DefaultKey));
        skin.SetEventIcons(icons);
        skin.SetMonthGrid(&grid);
        // Items for days 5, 6 and 7 are cells 4, 5 and 6.
        const auto items = pass(skin);
        QCOMPARE(items.size(), size_t(3));
        QCOMPARE(items[0]->style.iconImage.pixelColor(8, 8), QColor(40, 40, 40));
        QCOMPARE(items[0]->style.iconImage.pixelColor(0, 0).alpha(), 0); // the key colour is no pixel
        // An ordinary event icon is a marker with fill 0; the large one fills, with fill 1.
        QCOMPARE(items[0]->style.iconFill, 0);
        QCOMPARE(items[1]->style.iconImage.pixelColor(8, 8), QColor(60, 60, 60));
        QCOMPARE(items[1]->style.iconFill, 1);
        QVERIFY(items[2]->style.iconImage.isNull()); // icon 16 of a strip of 15
    }

    void digitIcons_data() {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<int>("width");
        // Text 12 from %d on the reference day is drawn as one icon per digit, 8 pixels each: 16
        // wide from digits.png, or 32 wide for %d%d. Width 0 marks the row that deletes digits.png
        // first.
        QTest::newRow("own strip") << QByteArray("<Item Day=\"+0\" Text=\"%d\" UseIcon=\"1\" IconImage=\"digits.png\" "
                                                 "Width=\"8\"/>")
                                   << 16;
        QTest::newRow("style's icon list") << QByteArray("<Item Day=\"+0\" Text=\"%d%d\" UseIcon=\"1\"/>") << 32;
        QTest::newRow("missing strips draw the text") << QByteArray("<Item Day=\"+0\" Text=\"%d\" UseIcon=\"yes\" "
                                                                    "IconImage=\"none.png\" Width=\"8\"/>")
                                                      << 0;
    }
    void digitIcons() {
        QFETCH(QByteArray, item);
        QFETCH(int, width);
        // Removing the strip before the skin is built shows the fallback to plain text.
        if (width == 0)
            QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral("digits.png"))));
        MonthGrid grid(Reference);
        const auto drawn = only(item, grid);
        QCOMPARE(drawn->style.iconImage.width(), width);
        QCOMPARE(drawn->style.iconFill, width > 0 ? 1 : 0);
        if (width > 0) {
            // 12: icon 1 then icon 2 of the strip.
            QCOMPARE(drawn->style.iconImage.height(), 8);
            QCOMPARE(drawn->style.iconImage.pixelColor(4, 4), QColor(40, 40, 40));
            QCOMPARE(drawn->style.iconImage.pixelColor(12, 4), QColor(60, 60, 60));
        } else {
            QCOMPARE(drawn->text, QStringLiteral("12"));
        }
    }

    void pluginItems() {
        MonthGrid grid(Reference);
        const QByteArray weather = "<Item Type=\"Plugin\" PluginType=\"weather\" Param1=\"Oslo\" Param2=\"c\" "
                                   "Text=\"[%TEMP%]\" UseIcon=\"1\" Stretch=\"1\"/>";
        // With no plugin host, the item's text is empty.
        QVERIFY(only(weather, grid)->text.isEmpty());

        skintest::FakePlugins plugins;
        plugins.image = QStringLiteral("/icons/sun.png");
        // The fake's default cache answer is used as it is: the text fills in, the host's image
        // becomes a stretched background because of Stretch=1, and nothing is fetched.
        auto cached = only(weather, grid, nullptr, &plugins);
        QCOMPARE(cached->text, QStringLiteral("[cached:Oslo]"));
        QCOMPARE(cached->style.type, 0);
        QCOMPARE(cached->style.background.image, plugins.image);
        QCOMPARE(cached->style.background.mode, int(StyleBgStretch));
        QVERIFY(cached->style.flags & StyleFlagBackground);
        QCOMPARE(plugins.fetches, 0);

        // Cache answer 3 makes the skin fetch once, and the fetch's code 7 is reported back to the
        // host.
        plugins.cacheAnswer = 3;
        plugins.fetchCode = 7;
        QCOMPARE(only(weather, grid, nullptr, &plugins)->text, QStringLiteral("[fetched:Oslo]"));
        QCOMPARE(plugins.fetches, 1);
        QCOMPARE(plugins.notified, std::vector<int>{7});

        // A news plugin leaves %TEMP% in place.
        QCOMPARE(
            only("<Item Type=\"Plugin\" PluginType=\"news\" Param1=\"x\" Text=\"[%TEMP%]\"/>", grid, nullptr, &plugins)
                ->text,
            QStringLiteral("[%TEMP%]"));
        // Without Stretch, the background image is drawn at natural size; it is fetched again
        // because the cache answer is still 3.
        const auto natural =
            only("<Item Type=\"Plugin\" PluginType=\"weather\" Param1=\"x\" UseIcon=\"1\"/>", grid, nullptr, &plugins);
        QCOMPARE(natural->style.background.mode, int(StyleBgNatural));
        QCOMPARE(plugins.fetches, 2);
    }

    void lunarItems_data() {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("styleType");
        // The fake has holidays on the 12th and 14th and terms on the 13th and 14th, and days +0
        // to +3 are 12 to 15 December. A holiday name replaces text that is %d, with or without
        // hashes around it, and beats a term on the same day. Style types 13, 14 and 12 mark a
        // holiday, a term and an ordinary day.
        QTest::newRow("holiday") << "+0"
                                 << "#%d#"
                                 << "Spring" << 13;
        QTest::newRow("term") << "+1"
                              << "%d"
                              << "Frost" << 14;
        QTest::newRow("holiday wins over term") << "+2"
                                                << "%d"
                                                << "Both" << 13;
        QTest::newRow("holiday needs exactly %d") << "+0"
                                                  << "%d %m"
                                                  << "lunar(%d %m):12" << 12;
        QTest::newRow("ordinary day") << "+3"
                                      << "#%d#"
                                      << "lunar(%d):15" << 12;
    }
    void lunarItems() {
        QFETCH(QString, day);
        QFETCH(QString, text);
        QFETCH(QString, result);
        QFETCH(int, styleType);
        skintest::FakeLunar lunar;
        lunar.holidays = {{12, u"Spring"}, {14, u"Both"}};
        lunar.terms = {{13, u"Frost"}, {14, u"Term"}};
        MonthGrid grid(Reference);
        const QByteArray item = "<Item Lunar=\"1\" Day=\"" + day.toUtf8() + "\" Text=\"" + text.toUtf8() + "\"/>";
        const auto drawn = only(item, grid, &lunar);
        QCOMPARE(drawn->text, result);
        QCOMPARE(drawn->style.type, styleType);

        // With no lunar host, or with one that fails, the text is empty.
        QVERIFY(only(item, grid)->text.isEmpty());
        lunar.fail = true;
        QVERIFY(only(item, grid, &lunar)->text.isEmpty());
    }

    void lunarIcons() {
        skintest::FakeLunar lunar;
        MonthGrid grid(Reference);
        // The fake's default image list gives a 16-pixel icon that fills the cell.
        const auto drawn = only("<Item Lunar=\"1\" UseIcon=\"1\" Text=\"%d\"/>", grid, &lunar);
        QCOMPARE(drawn->style.iconImage.width(), 16);
        QCOMPARE(drawn->style.iconFill, 1);
        // Without commas the first character goes and the rest is one number.
        lunar.imageList = QStringLiteral("x3");
        QCOMPARE(only("<Item Lunar=\"1\" UseIcon=\"1\"/>", grid, &lunar)->style.iconImage.pixelColor(4, 4),
                 QColor(80, 80, 80));
    }

    void listSkins() {
        QTemporaryDir dir;
        // Skin files in nested folders, one with an upper-case extension, beside a text file.
        for (const char* name : {"b/Second.ini", "a/First.INI", "a/deep/Third.ini", "a/readme.txt", "Top.ini"})
            QVERIFY(testsupport::writeFile(dir.filePath(QString::fromLatin1(name)), "[SkinConfig]\n"));
        const QStringList skins = CDayloomSkinX::ListSkins(dir.path() + u'/');
        // All four .ini files are found, whatever the case of the extension; the text file is
        // skipped.
        QCOMPARE(skins.size(), 4);
        // The expected order is a/deep/Third, a/First, b/Second, then Top.
        QVERIFY(skins[0].endsWith(QStringLiteral("a/deep/Third.ini")));
        QVERIFY(skins[1].endsWith(QStringLiteral("a/First.INI")));
        QVERIFY(skins[2].endsWith(QStringLiteral("b/Second.ini")));
        QVERIFY(skins[3].endsWith(QStringLiteral("Top.ini")));
        // A folder that does not exist gives an empty list.
        QVERIFY(CDayloomSkinX::ListSkins(dir.filePath(QStringLiteral("none"))).isEmpty());
    }
};

DAYLOOM_TEST_MAIN_WITH(QGuiApplication, TestSkinAssembly)
#include "TestSkinAssembly.moc"
