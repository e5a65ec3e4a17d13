/*
 * Writes the byte-order mark and every text piece to one device as UTF-16 little-endian, while
 * subclasses supply the header, event and footer texts. Only writeHeader emits the mark, so it
 * must come first for the file to open with it, followed by writeEvent per event and then
 * writeFooter. Date formatting and line-break helpers are offered to the subclasses.
 */
#include "exchange/EventListWriter.h"

#include "core/Clock.h"
#include "core/DateFormat.h"
#include "core/DateTime.h"
#include "l10n/Localization.h"

#include <QIODevice>
#include <QStringEncoder>

EventListWriter::EventListWriter(QIODevice& device) : m_device(device) {}

bool EventListWriter::put(const QString& text) {
    QStringEncoder encoder(QStringConverter::Utf16LE);
    const QByteArray bytes = encoder.encode(text);
    // Succeeds only when the device accepted every encoded byte; a short write counts as failure.
    return m_device.write(bytes) == bytes.size();
}

bool EventListWriter::writeHeader() {
    static const char bom[] = "\xFF\xFE";
    // The mark goes out before any text so it opens the file; when writing it fails, the header is
    // not written.
    return m_device.write(bom, 2) == 2 && put(headerText());
}

bool EventListWriter::writeEvent(const CCalendarEvent& event) {
    return put(eventText(event));
}

bool EventListWriter::writeFooter() {
    return put(footerText());
}

QString EventListWriter::ownershipNotice() {
    return RecurrenceDescription::fill(l10n::Text(QStringLiteral("Copyright (C) %d Quorvik. All rights reserved.")),
                                       {QString::number(Clock::instance().now().year())});
}

QString EventListWriter::webAddress() {
    return QStringLiteral("https://www.quorvik.com/dayloom/");
}

QString EventListWriter::slogan() {
    return l10n::Text(QStringLiteral("Dayloom - your days on your desktop."));
}

QString EventListWriter::now() {
    return DateFormat::format(Clock::instance().now(), u"%Y-%m-%d %H:%M:%S");
}

QString EventListWriter::startEnd(const DateTime& value) {
    return DateFormat::format(value, u"%Y-%m-%d %H:%M");
}

QString EventListWriter::unixLines(const QString& text) {
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // CRLF pairs are collapsed before lone CRs are replaced, since the other order would turn each
    // CRLF into two line feeds. Example: "a\r\nb\rc" becomes "a\nb\nc".
    out.replace(u'\r', u'\n');
    return out;
}
