/*
 * Expands strftime-style patterns over a DateTime. format() scans the pattern once, copies each
 * run of literal text as one slice, and replaces each %-conversion with digits from appendNumber
 * or with names and formats from QLocale. Year, month and day are computed at most once per call.
 * Time conversions use the locale's long time format after timeFormatWithoutZone has cut out its
 * zone field.
 */
#include "core/DateFormat.h"

#include "core/DateTime.h"

#include <QDate>
#include <QTime>

namespace {

// Collects digits least significant first, pads with zeros up to the width, then appends them in
// reverse: 7 at width 2 gives 07 padded and 7 unpadded. Callers pass widths of 1 to 4, inside the
// 12 slots.
void appendNumber(QString& out, int value, int width, bool pad) {
    char16_t digits[12];
    int count = 0;
    auto rest = unsigned(value);
    do {
        digits[count++] = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (pad) {
        while (count < width)
            digits[count++] = u'0';
    }
    while (count > 0)
        out.append(QChar(digits[--count]));
}

// Spaces and commas left in front of a removed zone field are trimmed as separators.
bool isZoneSeparator(QChar c) {
    return c.isSpace() || c == u',';
}

// Our values carry no zone, so the locale's long time format (the one with seconds) is used with
// its zone field and that field's brackets and separators taken out: "h:mm:ss AP t" -> "h:mm:ss AP",
// "HH:mm:ss (t)" -> "HH:mm:ss", "t HH:mm:ss" -> "HH:mm:ss".
QString timeFormatWithoutZone(const QLocale& locale) {
    const QString source = locale.timeFormat(QLocale::LongFormat);
    const qsizetype size = source.size();
    QString result;
    result.reserve(size);
    bool quoted = false;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = source[i];
        // A quote toggles literal mode and is itself kept, so a t inside quotes stays text.
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't') {
            result.append(c);
            continue;
        }
        // A run of t letters is one zone field; all of it is skipped.
        while (i + 1 < size && source[i + 1] == u't')
            ++i;
        // A zone written as (t) or [t] also loses the opening bracket already copied and the
        // closing one ahead.
        if (!result.isEmpty() && (result.back() == u'(' || result.back() == u'[') && i + 1 < size &&
            (source[i + 1] == u')' || source[i + 1] == u']')) {
            result.chop(1);
            ++i;
        }
        while (!result.isEmpty() && isZoneSeparator(result.back()))
            result.chop(1);
        // Spaces after the field are skipped; one space is put back only when text remains on both
        // sides, so t HH:mm:ss loses its leading gap.
        while (i + 1 < size && source[i + 1].isSpace())
            ++i;
        if (!result.isEmpty() && i + 1 < size)
            result.append(u' ');
    }
    // A format holding nothing but the zone leaves nothing, so the short format is used instead.
    return result.isEmpty() ? locale.timeFormat(QLocale::ShortFormat) : result;
}

} // namespace

// Stops at each '%' to flush the literal text since literalStart, handles one conversion, then
// moves literalStart past it.
QString DateFormat::format(const DateTime& value, QStringView pattern, const QLocale& locale) {
    if (!value.isValid())
        return {};

    QString out;
    out.reserve(pattern.size() + 32);

    // Each civil-date accessor redoes the day-to-date conversion, so do it once and only if asked.
    int year = 0, month = 0, day = 0;
    bool haveDate = false;
    const auto civil = [&] {
        if (!haveDate) {
            year = value.year();
            month = value.month();
            day = value.day();
            haveDate = true;
        }
    };
    const auto qdate = [&] {
        civil();
        return QDate(year, month, day);
    };
    const auto qtime = [&] { return QTime(value.hour(), value.minute(), value.second()); };
    // 0 = Sunday, as %w counts.
    const auto weekday = [&] { return value.dayOfWeek() - 1; };
    // QLocale counts 1 = Monday ... 7 = Sunday.
    const auto qtWeekday = [&] { return weekday() == 0 ? 7 : weekday(); };

    const qsizetype size = pattern.size();
    qsizetype literalStart = 0;
    qsizetype i = 0;
    while (i < size) {
        if (pattern[i] != u'%') {
            ++i;
            continue;
        }
        out.append(pattern.sliced(literalStart, i - literalStart));

        qsizetype conv = i + 1;
        const bool alternate = conv < size && pattern[conv] == u'#';
        if (alternate)
            ++conv;
        // A pattern ending in % or %# has no conversion letter; leaving literalStart at the '%'
        // makes the final append copy it as text.
        if (conv >= size) {
            literalStart = i;
            i = size;
            break;
        }

        const bool pad = !alternate;
        switch (pattern[conv].unicode()) {
        case u'a':
            out.append(locale.dayName(qtWeekday(), QLocale::ShortFormat));
            break;
        case u'A':
            out.append(locale.dayName(qtWeekday(), QLocale::LongFormat));
            break;
        case u'b':
            civil();
            out.append(locale.monthName(month, QLocale::ShortFormat));
            break;
        case u'B':
            civil();
            out.append(locale.monthName(month, QLocale::LongFormat));
            break;
        // The %c output is the %x date and the %X time joined by one space.
        case u'c':
            out.append(locale.toString(qdate(), alternate ? QLocale::LongFormat : QLocale::ShortFormat));
            out.append(u' ');
            out.append(locale.toString(qtime(), timeFormatWithoutZone(locale)));
            break;
        case u'd':
            civil();
            appendNumber(out, day, 2, pad);
            break;
        case u'H':
            appendNumber(out, value.hour(), 2, pad);
            break;
        case u'I': {
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            const int hour12 = value.hour() % 12;
            appendNumber(out, hour12 == 0 ? 12 : hour12, 2, pad);
            break;
        }
        case u'j':
            appendNumber(out, value.dayOfYear(), 3, pad);
            break;
        case u'm':
            civil();
            appendNumber(out, month, 2, pad);
            break;
        case u'M':
            appendNumber(out, value.minute(), 2, pad);
            break;
        case u'p':
            out.append(value.hour() < 12 ? locale.amText() : locale.pmText());
            break;
        case u'S':
            appendNumber(out, value.second(), 2, pad);
            break;
        // Worked: with 1 January a Wednesday (weekday 3), day 1 gives (0+7-3)/7 = 0, and Sunday 5
        // January gives (4+7-0)/7 = 1.
        case u'U':
            // Days before the year's first Sunday fall in week 0.
            appendNumber(out, (value.dayOfYear() - 1 + 7 - weekday()) / 7, 2, pad);
            break;
        case u'w':
            appendNumber(out, weekday(), 1, pad);
            break;
        case u'W':
            // (weekday+6)%7 counts Monday as 0, so weeks start on Monday: with 1 January a
            // Wednesday, Monday 6 January gives (5+7-0)/7 = 1.
            appendNumber(out, (value.dayOfYear() - 1 + 7 - (weekday() + 6) % 7) / 7, 2, pad);
            break;
        case u'x':
            out.append(locale.toString(qdate(), alternate ? QLocale::LongFormat : QLocale::ShortFormat));
            break;
        case u'X':
            out.append(locale.toString(qtime(), timeFormatWithoutZone(locale)));
            break;
        case u'y':
            civil();
            appendNumber(out, year % 100, 2, pad);
            break;
        case u'Y':
            civil();
            appendNumber(out, year, 4, pad);
            break;
        case u'z':
        case u'Z':
            break;
        case u'%':
            out.append(u'%');
            break;
        default:
            // Unknown: keep the text as written so a typo in a skin shows up on screen.
            out.append(pattern.sliced(i, conv + 1 - i));
            break;
        }
        // Continues after the conversion letter; the next literal run starts there.
        i = conv + 1;
        literalStart = i;
    }
    // Copies the text after the last conversion, or the whole pattern when it holds none.
    out.append(pattern.sliced(literalStart, size - literalStart));
    return out;
}
