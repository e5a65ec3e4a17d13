#pragma once

#include "exchange/EventListWriter.h"

// The events as a plain text list with CR LF line ends.
class TextEventWriter final : public EventListWriter {
public:
    using EventListWriter::EventListWriter;

protected:
    QString headerText() override;
    QString eventText(const CCalendarEvent& event) override;
    QString footerText() override;
};
