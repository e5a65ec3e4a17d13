#pragma once

#include "events/RecurrenceDescription.h"

#include <QString>

class CCalendarEvent;
class DateTime;
class QIODevice;

// A list of events written as one UTF-16 little-endian text with a byte-order mark: a header,
// one piece per event, a footer. Line breaks are exactly those of the texts.
class EventListWriter {
public:
    explicit EventListWriter(QIODevice& device);
    virtual ~EventListWriter() = default;
    EventListWriter(const EventListWriter&) = delete;
    EventListWriter& operator=(const EventListWriter&) = delete;

    bool writeHeader();
    bool writeEvent(const CCalendarEvent& event);
    bool writeFooter();

    // The maker's lines in headers and footers.
    static QString ownershipNotice();
    static QString webAddress();
    static QString slogan();

protected:
    virtual QString headerText() = 0;
    virtual QString eventText(const CCalendarEvent& event) = 0;
    virtual QString footerText() = 0;

    RecurrenceDescription& description() { return m_description; }
    static QString now();
    static QString startEnd(const DateTime& value);
    // Any line break of a stored text as a bare line feed.
    static QString unixLines(const QString& text);

private:
    bool put(const QString& text);

    QIODevice& m_device;
    RecurrenceDescription m_description;
};
