#pragma once

#include <QByteArray>
#include <QString>
#include <QTimeZone>

class CCalendarEvent;
class DateTime;
class QIODevice;

// One event as an iCalendar file that other calendar programs show with exactly the occurrences
// Dayloom shows: recurring events in floating local time from their first real occurrence, all-day
// events as local dates, single timed events in UTC.
class ICalendarWriter {
public:
    // `zone` turns local times into UTC: the system's rules unless a test pins them.
    explicit ICalendarWriter(const QTimeZone& zone = QTimeZone::systemTimeZone()) : m_zone(zone) {}

    // The whole file: CR LF line ends, TEXT values escaped, lines folded at 75 octets.
    QByteArray text(const CCalendarEvent& event) const;
    // The value of the RRULE line; empty for a single event.
    QString ruleText(const CCalendarEvent& event) const;

    bool write(const CCalendarEvent& event, QIODevice& device) const;
    // Replaces the file as a whole or leaves the old one; on failure *error says why.
    bool writeFile(const CCalendarEvent& event, const QString& path, QString* error = nullptr) const;

    // Backslash, semicolon, comma and line breaks escaped.
    static QString escapeText(const QString& text);
    // One content line cut into lines of at most 75 octets, never inside a UTF-8 sequence.
    static QByteArray fold(const QByteArray& line);

private:
    QString utcStamp(const DateTime& local) const;

    QTimeZone m_zone;
};
