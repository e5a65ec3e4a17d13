/*
 * Builds the plain text export for EventListWriter: a header with title, creation time and notice,
 * one block per event framed by dash rules, and a footer, with every line ending in CR LF.
 */
#include "exchange/TextEventWriter.h"

#include "events/CalendarEvent.h"
#include "l10n/Localization.h"

namespace {
const QString crlf = QStringLiteral("\r\n");

// Turns each LF into CR LF; it is fed text that has already passed through unixLines.
QString crlfLines(const QString& unixText) {
    QString out = unixText;
    return out.replace(u'\n', crlf);
}
} // namespace

QString TextEventWriter::headerText() {
    return QStringLiteral("Dayloom exported events list") + crlf + l10n::Text(QStringLiteral("Create at:")) + u' ' +
           now() + crlf + QString(72, u'_') + crlf + ownershipNotice() + crlf + crlf;
}

QString TextEventWriter::eventText(const CCalendarEvent& event) {
    const QString rule(50, u'-');
    QString text = rule + crlf + crlfLines(unixLines(event.Subject)) + crlf + rule + crlf;
    // A recurring event shows its pattern and validity range in place of a single start and end
    // time.
    if (event.EnableRecurrence) {
        text += l10n::Text(QStringLiteral("Recurrence pattern:")) + description().patternText(event) + crlf;
        text += l10n::Text(QStringLiteral("Valid date:")) + description().validDateText(event) + crlf;
    } else {
        text += l10n::Text(QStringLiteral("Start time:")) + u' ' + startEnd(event.StartDateTime) + crlf;
        text += l10n::Text(QStringLiteral("End time:")) + u' ' + startEnd(event.EndDateTime) + crlf;
    }
    text += crlf;
    // An empty description prints the untranslated placeholder N/A.
    text += event.Description.isEmpty() ? QStringLiteral("N/A") : crlfLines(unixLines(event.Description));
    return text + crlf + crlf;
}

QString TextEventWriter::footerText() {
    return crlf + QString(72, u'_') + crlf + webAddress() + u' ' + slogan() + crlf;
}
