/*
 * Holds the events of one list area in rows of fixed height and turns each into text. AddEvent
 * accepts events until the rows that fit the rectangle are used up; GetRowRect and GetRowText then
 * give each row's slice and, through FormatRow, its text.
 */
#include "skin/EventsList.h"

#include "core/DateFormat.h"
#include "l10n/Localization.h"

int EventsList::capacity() const {
    // Counts whole rows only; for example, height 100 with spacing 14 gives 7 rows and leaves 2
    // pixels unused.
    if (spacing < 1 || rect.height() <= 0)
        return 0;
    return rect.height() / spacing;
}

bool EventsList::AddEvent(const CCalendarEvent& event) {
    if (!accepts(event))
        return false;
    if (count() >= capacity())
        return false;
    m_rows.push_back(event);
    m_rows.back().setOwner(nullptr);
    return true;
}

CellRect EventsList::GetRowRect(int row) const {
    if (row < 0 || row >= count())
        return CellRect();
    return {rect.left, rect.top + row * spacing, rect.right, rect.top + (row + 1) * spacing};
}

QString EventsList::GetRowText(int row, const QString& rowTemplate) const {
    if (row < 0 || row >= count())
        return QString();
    return FormatRow(m_rows[size_t(row)], rowTemplate);
}

QString EventsList::FormatRow(const CCalendarEvent& event, const QString& rowTemplate) {
    QString out;
    out.reserve(rowTemplate.size() + event.Subject.size());
    const qsizetype n = rowTemplate.size();
    qsizetype i = 0;
    // %TL adds the subject, %CT the category and %DT#format# the start time. Any other % is copied
    // along with its next two characters, or fewer at the end.
    while (i < n) {
        const QChar c = rowTemplate[i];
        if (c != u'%') {
            out += c;
            ++i;
            continue;
        }
        const QStringView tag = QStringView(rowTemplate).mid(i, 3);
        if (tag == u"%TL") {
            out += event.Subject;
            i += 3;
        } else if (tag == u"%CT") {
            out += event.Category;
            i += 3;
        } else if (tag == u"%DT") {
            i += 3;
            // %DT without a following # adds nothing. With # but no closing #, only the tag and
            // that # are dropped and the rest is copied as text.
            if (i >= n || rowTemplate[i] != u'#')
                continue;
            const qsizetype close = rowTemplate.indexOf(u'#', i + 1);
            if (close < 0) {
                ++i;
                continue;
            }
            const QStringView format = QStringView(rowTemplate).mid(i + 1, close - i - 1);
            // All-day events show the localized "All Day" in parentheses instead of a formatted
            // start.
            if (event.AllDayEvent)
                out += u'(' + l10n::Text(QStringLiteral("All Day")) + u')';
            else
                out += DateFormat::format(event.StartDateTime, format);
            i = close + 1;
        } else {
            out += tag;
            i += tag.size();
        }
    }
    return out;
}
