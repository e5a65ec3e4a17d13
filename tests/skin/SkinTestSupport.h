/*
 * Helpers for the skin tests: paths into the skin test data, copying a fixture folder to a scratch
 * folder, a drawn icon strip, and fakes for CCalendarEventProvider, PluginHost and LunarHost. The
 * fakes keep their state in public fields, so a test sets the answers first and reads counters,
 * recorded codes or events afterwards.
 */
#pragma once

#include "events/CalendarEventProvider.h"
#include "plugin_host/LunarHost.h"
#include "plugin_host/PluginHost.h"
#include "support/Files.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QPainter>
#include <QString>

#include <map>
#include <vector>

namespace skintest {

// Plain concatenation under the skin folder of the test data, with no normalisation.
inline QString fixture(const QString& relative) {
    return QStringLiteral(DAYLOOM_TEST_DATA "/skin/") + relative;
}

// Copies a fixture folder, so setters that write back never touch the repository's files.
inline bool copyFixture(const QString& name, const QString& destination) {
    const QString source = fixture(name);
    // Only files are listed, recursively, so empty folders are not recreated.
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // file.mid(source.size()) keeps the part below the source with its leading '/', so
        // ".../skin/a/x/y.ini" lands at destination + "/x/y.ini"; the first failed write returns
        // false and leaves the files copied so far.
        if (!testsupport::writeFile(destination + file.mid(source.size()), testsupport::readFile(file)))
            return false;
    }
    return true;
}

// A strip of `count` square icons; icon i is filled with grey level 20 * (i + 1) inside a
// one-pixel frame of the key colour, so tests can tell icons apart and see keying.
inline QImage iconStrip(int count, int size) {
    QImage strip(count * size, size, QImage::Format_RGB32);
    // Filling the whole strip with the key colour first leaves the frames in that colour.
    strip.fill(QColor(0, 128, 128));
    QPainter painter(&strip);
    for (int i = 0; i < count; ++i) {
        const int g = 20 * (i + 1);
        // Each interior is size - 2 wide, so with size 16 icon 0 covers x 1 to 14 in grey 20 and
        // icon 1 starts at x 17.
        painter.fillRect(i * size + 1, 1, size - 2, size - 2, QColor(g, g, g));
    }
    return strip;
}

// A store that hands out fixed occurrences.
class FakeEvents : public CCalendarEventProvider {
public:
    // GetEventsList reports these in insertion order when their start lies in [start, end).
    std::vector<CCalendarEvent> events;

    bool InitData(const QString& = QString()) override { return true; }
    void RestartWalk() override {}
    void CleanUp() override {}
    bool IsLoaded() const override { return true; }
    // Writing, deleting and saving report failure and change nothing.
    bool WriteEvent(CCalendarEvent&) override { return false; }
    bool DeleteEvent(const CCalendarEvent&) override { return false; }
    bool SaveFile(const QString& = QString()) override { return false; }
    void GetEventsList(const DateTime& start, const DateTime& end, const EventCallback& callback) override {
        for (const CCalendarEvent& e : events)
            if (e.StartDateTime >= start && e.StartDateTime < end)
                callback(e);
    }
    std::unique_ptr<CCalendarEvent> GetEvent(const QString&) override { return nullptr; }
    std::unique_ptr<CCalendarEvent> NextEvent() override { return nullptr; }

    // UID and Subject both take subject, and the event lasts one hour; the returned reference can
    // be invalidated by the next add, since push_back may reallocate.
    CCalendarEvent& add(const QString& subject, const DateTime& start, const QString& category = QString()) {
        CCalendarEvent e;
        e.UID = subject;
        e.Subject = subject;
        e.StartDateTime = start;
        e.EndDateTime = start.addSeconds(3600);
        e.Category = category;
        events.push_back(e);
        return events.back();
    }
};

// Content for "weather" only; the cache answers as told.
class FakePlugins : public PluginHost {
public:
    // 0 makes ReadCache fill content with "cached:" and param1; any other value leaves content as
    // it was and is returned.
    int cacheAnswer = 0;
    int fetchCode = 0;
    // Counts GetContent calls, each of which sets "fetched:" plus param1 and returns fetchCode.
    int fetches = 0;
    std::vector<int> notified;
    QString image;

    bool LoadPlugin(const QString& category, const QString& = QString()) override { return category == u"weather"; }
    int UpdateInterval() override { return 30; }
    int ReadCache(QString& content, const QString& param1, const QString&, bool) override {
        if (cacheAnswer == 0)
            content = QStringLiteral("cached:") + param1;
        return cacheAnswer;
    }
    int GetContent(QString& content, const QString& param1, const QString&) override {
        ++fetches;
        content = QStringLiteral("fetched:") + param1;
        return fetchCode;
    }
    QString StringByTag(const QString& content, const QString& format, const QString&, const QString&) override {
        QString out = format;
        // Replaces %TEMP% in the format with the whole content, for example "%TEMP%C" with "9"
        // gives "9C".
        return out.replace(QStringLiteral("%TEMP%"), content);
    }
    QString Image(const QString&, const QString&, const QString&) override { return image; }
    // Records each code in call order.
    void notifyUpdated(int code) override { notified.push_back(code); }
};

// Holidays and terms by day of the month; every other day is an ordinary lunar day.
class FakeLunar : public LunarHost {
public:
    // Keyed by day of the month; a day present in holidays fills text1 and one in terms fills
    // text2.
    std::map<int, std::u16string> holidays;
    std::map<int, std::u16string> terms;
    QString imageList = QStringLiteral(",1,2");
    // When set, GetLunarDay returns 0 and changes neither the day nor m_day.
    bool fail = false;

    int GetLunarDay(LunarDay& day, const DateTime& date) override {
        if (fail)
            return 0;
        set(day.raw()->text1, holidays, date.day());
        set(day.raw()->text2, terms, date.day());
        m_day = date.day();
        return 1;
    }
    QString GetStringByTAG(const LunarDay&, const QString& format) override {
        // Reports the format and the day of the last successful GetLunarDay, for example
        // "lunar(%D):7".
        return QStringLiteral("lunar(%1):%2").arg(format).arg(m_day);
    }
    QString GetImage(const LunarDay&, const QString&) override { return imageList; }

private:
    static void set(DayloomString& s, const std::map<int, std::u16string>& names, int day) {
        const auto it = names.find(day);
        if (it == names.end())
            return;
        // Points the DayloomString at the map's own storage without copying, so the maps must
        // outlive and stay unchanged while the day is used.
        s.data = reinterpret_cast<const uint16_t*>(it->second.data());
        s.length = int32_t(it->second.size());
    }
    int m_day = 0;
};

} // namespace skintest
