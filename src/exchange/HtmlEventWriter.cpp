/*
 * Builds the web-page form of the event list as three pieces of HTML: a header with title,
 * creation time and notice, a pair of table rows per event, and a footer with link and slogan. The
 * EventListWriter base puts these pieces together. Every text from an event or from localisation
 * passes through escape() before insertion. Images are referenced by absolute file URLs into the
 * program folder's res/webimages.
 */
#include "exchange/HtmlEventWriter.h"

#include "events/CalendarEvent.h"
#include "exchange/EventCategories.h"
#include "l10n/Localization.h"
#include "platform/Folders.h"

#include <QUrl>

namespace {
// The page refers to the images where this installation keeps them, as file URLs so that spaces
// or "#" in the folder's name do not break them.
QString image(const QString& relative) {
    // FullyEncoded percent-encodes spaces and '#' in the folder path. The result is then
    // HTML-escaped as well, because it sits inside an attribute value.
    const QUrl url = QUrl::fromLocalFile(ProgramFolder() + QStringLiteral("res/webimages/") + relative);
    return HtmlEventWriter::escape(url.toString(QUrl::FullyEncoded));
}
} // namespace

QString HtmlEventWriter::escape(const QString& text) {
    // toHtmlEscaped turns <, >, & and " into entities but leaves the apostrophe. It is replaced
    // here so that a value can also sit inside a single-quoted attribute.
    return text.toHtmlEscaped().replace(u'\'', QStringLiteral("&#39;"));
}

QString HtmlEventWriter::headerText() {
    const QString title = QStringLiteral("Dayloom exported events list");
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<title>") + title + QStringLiteral("</title>\n");
    html += QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-16\">\n");
    html += QStringLiteral("<style type=\"text/css\">\n"
                           "td, table { font-family: Arial, Helvetica, sans-serif; font-size: 9pt; }\n"
                           ".header { font-family: Arial, Helvetica, sans-serif; font-size: 10pt; font-weight: bold;"
                           " background-color: #EEEEEE; background-image: url(\"") +
            image(QStringLiteral("headerbg.gif")) +
            QStringLiteral("\"); }\n"
                           ".title { font-size: 14pt; font-weight: bold; }\n"
                           "</style>\n</head>\n");
    html +=
        QStringLiteral("<body bgcolor=\"#666666\" text=\"#000000\">\n<div align=\"center\">\n"
                       "<table width=\"780\" border=\"0\" cellpadding=\"5\" cellspacing=\"0\" bgcolor=\"#FFFFFF\">\n"
                       "<tr><td width=\"59\" bgcolor=\"#EEEEEE\"><img src=\"") +
        image(QStringLiteral("logo.gif")) +
        QStringLiteral("\" width=\"59\" height=\"59\"></td>\n<td bgcolor=\"#EEEEEE\"><span class=\"title\">") + title +
        QStringLiteral("</span><br>") + escape(l10n::Text(QStringLiteral("Create at:"))) + u' ' + escape(now()) +
        QStringLiteral("<br><br>") + escape(ownershipNotice()) + QStringLiteral("</td></tr>\n");
    html += QStringLiteral("<tr><td colspan=\"2\">&nbsp;</td></tr>\n");
    return html;
}

QString HtmlEventWriter::eventText(const CCalendarEvent& event) {
    // The category icon is named by the category's number, so a number of 3 gives 3.gif in the
    // same webimages folder.
    QString html = QStringLiteral("<tr><td colspan=\"2\" class=\"header\"><img src=\"") +
                   image(QStringLiteral("%1.gif").arg(EventCategories::number(event.Category))) +
                   QStringLiteral("\" width=\"16\" height=\"16\">\n") + escape(event.Subject) +
                   QStringLiteral("</td></tr>\n<tr><td colspan=\"2\">");
    const auto bold = [](const QString& label) {
        return QStringLiteral("<b>") + escape(l10n::Text(label)) + QStringLiteral("</b> ");
    };
    // For a recurring event, the pattern and valid-date texts from the shared description take the
    // place of the single start and end times.
    if (event.EnableRecurrence) {
        html += bold(QStringLiteral("Recurrence pattern:")) + escape(description().patternText(event)) +
                QStringLiteral("<br>") + bold(QStringLiteral("Valid date:")) +
                escape(description().validDateText(event)) + u'\n';
    } else {
        html += bold(QStringLiteral("Start time:")) + escape(startEnd(event.StartDateTime)) + QStringLiteral("<br>") +
                bold(QStringLiteral("End time:")) + escape(startEnd(event.EndDateTime)) + u'\n';
    }
    html += QStringLiteral("<hr size=\"1\" width=\"60%\" align=\"left\">");
    // unixLines runs first, then escaping, then each \n becomes <br>. Escaping after the
    // replacement would turn the tags into visible text. An empty description shows N/A.
    html += event.Description.isEmpty() ? QStringLiteral("N/A")
                                        : escape(unixLines(event.Description)).replace(u'\n', QStringLiteral("<br>"));
    return html + QStringLiteral("<br>&nbsp; </td></tr>\n");
}

QString HtmlEventWriter::footerText() {
    // The address is escaped once and used both as the href and as the link text.
    const QString address = escape(webAddress());
    return QStringLiteral("<tr><td colspan=\"2\" bgcolor=\"#EEEEEE\"><a href=\"") + address + QStringLiteral("\">") +
           address + QStringLiteral("</a> ") + escape(slogan()) +
           QStringLiteral("</td></tr>\n</table>\n<p>&nbsp;</p></div>\n</body>\n</html>");
}
