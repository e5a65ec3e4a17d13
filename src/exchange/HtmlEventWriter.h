#pragma once

#include "exchange/EventListWriter.h"

// The events as a web page. Every inserted text is escaped, so no subject or description can
// add markup to the page.
class HtmlEventWriter final : public EventListWriter {
public:
    using EventListWriter::EventListWriter;

    // <, >, &, " and ' as entities.
    static QString escape(const QString& text);

protected:
    QString headerText() override;
    QString eventText(const CCalendarEvent& event) override;
    QString footerText() override;
};
