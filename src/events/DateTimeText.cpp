/*
 * Parses and formats the date-time text of the events file. read moves a Cursor through an
 * optional '-' sign, at least four year digits, a two-digit month and day, an optional 'T' time
 * with an optional fraction, an optional zone, and then the end of the text. Text that breaks that
 * grammar returns Refused without touching the field, while grammatical text that DateTime cannot
 * hold yields Invalid. write always emits 20 characters ending in 'Z'.
 */
#include "events/DateTimeText.h"

#include <QByteArray>

#include <cstdint>

namespace DateTimeText {

namespace {
// A read position over the text; each helper consumes characters only while they match.
class Cursor {
public:
    explicit Cursor(std::string_view text) : m_text(text) {}
    bool atEnd() const { return m_pos == m_text.size(); }
    // The character is consumed only if it is the next one.
    bool take(char c) {
        if (atEnd() || m_text[m_pos] != c)
            return false;
        ++m_pos;
        return true;
    }
    // At the end of the text this returns '\0', which no caller's test matches.
    char peek() const { return atEnd() ? '\0' : m_text[m_pos]; }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    // Exactly `count` digits.
    bool digits(int count, int& value) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            if (atEnd() || !isDigit(m_text[m_pos]))
                return false;
            // For example, with count 2, "07" gives 7 and "7-" fails.
            value = value * 10 + (m_text[m_pos++] - '0');
        }
        return true;
    }
    // At least `minimum` digits; the value saturates instead of overflowing.
    bool atLeastDigits(int minimum, std::int64_t& value) {
        value = 0;
        int count = 0;
        while (!atEnd() && isDigit(m_text[m_pos])) {
            // Once the value passes 100000000, further digits are consumed but ignored; a year of
            // eleven digits therefore stays far below the int64 limit and later falls outside
            // DateTime's year range.
            value = value > 100000000 ? value : value * 10 + (m_text[m_pos] - '0');
            ++m_pos;
            ++count;
        }
        return count >= minimum;
    }
    void skipDigits() {
        while (!atEnd() && isDigit(m_text[m_pos]))
            ++m_pos;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

// This accepts 'Z', no zone at all, or a sign with HH:MM where hours are below 25 and minutes
// below 61; the offset is checked only for its form and is never applied.
bool readZone(Cursor& in) {
    if (in.take('Z'))
        return true;
    // Without a sign nothing is consumed, and the caller's atEnd check rejects any stray text.
    if (!in.take('+') && !in.take('-'))
        return true; // no zone
    int hours = 0, minutes = 0;
    return in.digits(2, hours) && in.take(':') && in.digits(2, minutes) && hours < 25 && minutes < 61;
}
} // namespace

Result read(std::string_view text, DateTime& field) {
    Cursor in(text);
    const bool negative = in.take('-');
    std::int64_t year = 0;
    int month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // A date alone, such as "2024-03-05", is accepted, with the time left at 00:00:00.
    if (!in.atLeastDigits(4, year) || !in.take('-') || !in.digits(2, month) || !in.take('-') || !in.digits(2, day))
        return Result::Refused;
    if (in.take('T')) {
        if (!in.digits(2, hour) || !in.take(':') || !in.digits(2, minute) || !in.take(':') || !in.digits(2, second))
            return Result::Refused;
        // The fraction's digits are skipped, and a '.' with no digits after it is also accepted.
        if (in.take('.'))
            in.skipDigits();
    }
    if (!readZone(in) || !in.atEnd())
        return Result::Refused;
    if (year == 0 || hour >= 25 || minute >= 61 || second >= 61)
        return Result::Refused;
    const std::int64_t signedYear = negative ? -year : year;
    // Shifting the year into 0..799 keeps the leap-year pattern, which repeats every 400 years:
    // year -1 gives 399 (not a leap year) and year 2024 gives 424 (a leap year). So "2023-02-30"
    // is Refused, while month 13 skips this test and becomes Invalid.
    if (month >= 1 && month <= 12 && day > DateTime::daysInMonth(int(signedYear % 400 + 400), month))
        return Result::Refused;
    // Anything the value cannot hold (month 0, day 0, hour 24, minute 60, a year outside its range) is invalid.
    field = signedYear < DateTime::MinYear || signedYear > DateTime::MaxYear
                ? DateTime::invalid()
                : DateTime::fromParts(int(signedYear), month, day, hour, minute, second);
    return field.isValid() ? Result::Valid : Result::Invalid;
}

int write(const DateTime& value, char* buffer) {
    // An invalid value is written as "0001-00-00T00:00:00Z"; read takes year 1 with month 0, skips
    // the day test, and fromParts makes it Invalid.
    int y = 1, mo = 0, d = 0, h = 0, mi = 0, s = 0; // month 0: reads back as invalid
    if (value.isValid()) {
        y = value.year();
        mo = value.month();
        d = value.day();
        const int sod = value.secondsOfDay();
        h = sod / 3600;
        mi = sod / 60 % 60;
        s = sod % 60;
    }
    auto put2 = [](char* p, int v) {
        p[0] = char('0' + v / 10);
        p[1] = char('0' + v % 10);
    };
    // The year is written as four digits: 2024 gives '2', '0', then put2 writes 24.
    buffer[0] = char('0' + y / 1000);
    buffer[1] = char('0' + y / 100 % 10);
    put2(buffer + 2, y % 100);
    buffer[4] = '-';
    put2(buffer + 5, mo);
    buffer[7] = '-';
    put2(buffer + 8, d);
    buffer[10] = 'T';
    put2(buffer + 11, h);
    buffer[13] = ':';
    put2(buffer + 14, mi);
    buffer[16] = ':';
    put2(buffer + 17, s);
    buffer[19] = 'Z';
    // The terminator makes the buffer usable as a C string; the returned length of 20 leaves it
    // out.
    buffer[20] = '\0';
    return 20;
}

QByteArray write(const DateTime& value) {
    char buffer[21];
    return QByteArray(buffer, write(value, buffer));
}

} // namespace DateTimeText
