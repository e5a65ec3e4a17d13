/*
 * Reads the content string a plugin builds and expands tag formats against it.
 * `expandTagsForSelector` finds the day's section with `findSection` and splits it into pairs with
 * `parsePairs`. It then walks the format, growing a `%` token one character at a time until it
 * equals an entry of the fixed tag table. Day tags read the selected section, header tags read the
 * first section (parsed lazily), and date tags come from the clock plus the selector's day offset.
 */
#include "common/ContentString.h"

#include "core/Clock.h"
#include "core/DateFormat.h"
#include "core/DateTime.h"

#include <QLocale>

#include <array>

namespace content {

namespace {

QStringView unquoted(QStringView text) {
    if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"')
        return text.mid(1, text.size() - 2);
    return text;
}

enum class Tag { None, Date1, Date2, Date3, Header, Key };

struct TagEntry {
    QStringView text;
    Tag kind;
};

// Tokens are matched exactly as they grow, so a tag must not be a prefix of a longer one, or the
// longer one could never be reached.
constexpr std::array<TagEntry, 17> Tags{{
    {u"%D1", Tag::Date1},
    {u"%D2", Tag::Date2},
    {u"%D3", Tag::Date3},
    {u"%CT", Tag::Header},
    {u"%SS", Tag::Header},
    {u"%SR", Tag::Header},
    {u"%TN", Tag::Key},
    {u"%L", Tag::Key},
    {u"%H", Tag::Key},
    {u"%C1", Tag::Key},
    {u"%TX", Tag::Key},
    {u"%Q", Tag::Key},
    {u"%U", Tag::Key},
    {u"%C2", Tag::Key},
    {u"%W1", Tag::Key},
    {u"%TP", Tag::Key},
    {u"%FD", Tag::Key},
}};

Tag matchTag(QStringView token) {
    for (const TagEntry& entry : Tags) {
        if (entry.text == token)
            return entry.kind;
    }
    return Tag::None;
}

QString dayDate(const QString& selector, Tag tag) {
    // Selector "3" shows today plus two days; an empty selector, "0" or "1" shows today.
    const int n = leadingInteger(selector);
    DateTime day = Clock::instance().now().date();
    if (n > 1)
        day = day.addDays(n - 1);
    const QStringView pattern = tag == Tag::Date1 ? u"%m-%d" : tag == Tag::Date2 ? u"%a" : u"%A";
    return DateFormat::format(day, pattern, QLocale());
}

} // namespace

int leadingInteger(QStringView text, bool* found) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    long long value = 0;
    const qsizetype digitsFrom = i;
    // Digits keep being consumed after the value stops growing: "12345678901" stops at 1234567890
    // and is clamped to 1000000000 below; "-" alone gives 0 with *found false.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        if (value < 1000000000LL)
            value = value * 10 + (text[i].unicode() - u'0');
    }
    if (found)
        *found = i > digitsFrom;
    if (value > 1000000000LL)
        value = 1000000000LL;
    return static_cast<int>(negative ? -value : value);
}

Pairs parsePairs(QStringView section, QChar pairSeparator) {
    Pairs pairs;
    for (const QStringView piece : section.split(pairSeparator)) {
        const qsizetype equals = piece.indexOf(u'=');
        if (equals < 0)
            continue;
        // `insert` replaces an earlier value, so the last repeated key wins; a piece "\"K\"=\"v\""
        // gives K and v.
        pairs.insert(unquoted(piece.left(equals)).toString(), unquoted(piece.mid(equals + 1)).toString());
    }
    return pairs;
}

std::optional<QStringView> findSection(QStringView content, QStringView selector, QChar pairSeparator) {
    if (selector.isEmpty()) {
        const qsizetype bar = content.indexOf(u'|');
        // The header is everything before the first "|", or the whole content when there is none.
        return bar < 0 ? content : content.left(bar);
    }
    const QString needle = QStringLiteral("TP=") + selector.toString();
    for (qsizetype at = content.indexOf(needle); at >= 0; at = content.indexOf(needle, at + 1)) {
        const qsizetype after = at + needle.size();
        // "TP=1" must not be found inside "TP=12", nor inside some other key's value.
        const bool endsPair = after == content.size() || content[after] == pairSeparator || content[after] == u'|';
        const bool startsPair = at == 0 || content[at - 1] == u'|' || content[at - 1] == pairSeparator;
        if (!endsPair || !startsPair)
            continue;
        // Example: in "CT=x|TP=1;H=5|TP=12;H=7" with selector "1", the hit at 5 has ";" after it
        // and "|" before it, so the section is "TP=1;H=5"; with no "|" before, lastIndexOf gives
        // -1 and the section starts at 0.
        const qsizetype from = content.lastIndexOf(u'|', at) + 1;
        const qsizetype to = content.indexOf(u'|', after);
        return content.mid(from, (to < 0 ? content.size() : to) - from);
    }
    return std::nullopt;
}

QString tagSelector(const QString& param2, const Dialect& dialect) {
    QString selector = param2;
    if (dialect.cutSelectorAtComma) {
        const qsizetype comma = selector.indexOf(u',');
        // A comma at position 0 is not a cut: ",3" stays as it is, while "2,1" becomes "2".
        if (comma >= 1)
            selector.truncate(comma);
    }
    if (dialect.zeroSelectsDayOne && selector == u"0")
        selector = QStringLiteral("1");
    return selector;
}

ImageSelector imageSelector(const QString& param2) {
    ImageSelector result;
    const qsizetype comma = param2.indexOf(u',');
    // "3,1" gives selector "3" and layer 1; "3" or ",1" keeps the whole text as selector and layer
    // 0.
    if (comma >= 1) {
        result.selector = param2.left(comma);
        result.layer = leadingInteger(QStringView(param2).mid(comma + 1));
    } else {
        result.selector = param2;
    }
    return result;
}

QString expandTags(const QString& content, const QString& format, const QString& /*param1*/, const QString& param2,
                   const Dialect& dialect) {
    if (format.isEmpty())
        return QString();
    return expandTagsForSelector(content, format, tagSelector(param2, dialect), dialect);
}

QString expandTagsForSelector(const QString& content, const QString& format, const QString& selector,
                              const Dialect& dialect) {
    if (format.isEmpty())
        return QString();
    const std::optional<QStringView> section = findSection(content, selector, dialect.pairSeparator);
    if (!section)
        return QString();
    const Pairs pairs = parsePairs(*section, dialect.pairSeparator);
    std::optional<Pairs> header;
    // With no selector the section already is the header, so its pairs are reused; otherwise the
    // header is parsed once, on the first header tag. The dereference holds because `findSection`
    // always returns a value for an empty selector.
    auto headerValue = [&](const QString& key) {
        if (selector.isEmpty())
            return pairs.value(key);
        if (!header)
            header = parsePairs(*findSection(content, QStringView(), dialect.pairSeparator), dialect.pairSeparator);
        return header->value(key);
    };

    QString result;
    QString token;
    // Text before a `%` sits in the token and is flushed on the next `%`. For "Hi %H°", "Hi " is
    // flushed, "%H" matches and becomes the value of H, and "°" is flushed at the end; an
    // unmatched "%X1" stays in the token and comes out literally.
    for (const QChar c : format) {
        if (c == u'%') {
            result += token;
            token.clear();
        }
        token += c;
        if (token.front() != u'%')
            continue;
        const Tag tag = matchTag(token);
        if (tag == Tag::None)
            continue;
        const QString key = token.mid(1);
        switch (tag) {
        case Tag::Date1:
        case Tag::Date2:
        case Tag::Date3:
            result += dayDate(selector, tag);
            break;
        case Tag::Header:
            result += headerValue(key);
            break;
        case Tag::Key:
            if (dialect.temperatureRangeTN && key == u"TN")
                result += pairs.value(QStringLiteral("L")) + u'~' + pairs.value(QStringLiteral("H"));
            else
                result += pairs.value(key);
            break;
        case Tag::None:
            break;
        }
        token.clear();
    }
    // Whatever is still in the token at the end (plain text or an unmatched tag) is kept as
    // written.
    result += token;
    return result;
}

} // namespace content
