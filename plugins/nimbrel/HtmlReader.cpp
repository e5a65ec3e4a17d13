/*
 * Turns an HTML text into a stream of handler events without building a tree. parse walks the text
 * once, collecting runs of character data with entities resolved when enabled, and at each "<"
 * tries readComment, then readTag, which uses readAttribute and decodeAttributeValue; anything
 * that fails to read as markup stays in the text run. The Event bits given to the constructor
 * choose which events are delivered, and the handler's abort flag is checked after each one.
 * m_text and the lookup cache used by next belong to the current parse and are reset at its start.
 */
#include "HtmlReader.h"

#include <QHash>

namespace {

// The Latin-1 character entities from U+00A0 on, in code order.
constexpr const char* Latin1Entities[] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
    "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
    "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
    "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};
// Each name's position is its offset from U+00A0, so the table must hold exactly 96 names to end
// at U+00FF.
static_assert(std::size(Latin1Entities) == 96);

// Built on first use: each name maps to 0xA0 plus its position, e.g. "copy" at position 9 maps to
// U+00A9; the inserts after the loop replace "nbsp" and add the five markup entities.
const QHash<QString, char16_t>& entityTable() {
    static const QHash<QString, char16_t> table = [] {
        QHash<QString, char16_t> t;
        char16_t code = 0xA0;
        for (const char* name : Latin1Entities)
            t.insert(QString::fromLatin1(name), code++);
        // A non-breaking space would only get in the way of the values scraped from pages.
        t.insert(QStringLiteral("nbsp"), u' ');
        t.insert(QStringLiteral("quot"), u'"');
        t.insert(QStringLiteral("amp"), u'&');
        t.insert(QStringLiteral("apos"), u'\'');
        t.insert(QStringLiteral("lt"), u'<');
        t.insert(QStringLiteral("gt"), u'>');
        return t;
    }();
    return table;
}

// Pages write entity names in any case; the table has one spelling per character.
QString tableSpelling(QStringView name) {
    const QString lower = name.toString().toLower();
    const QString tail = lower.mid(1);
    const bool upperFirst = name.front().isUpper();
    // "Eth" or "ETH" both read as "ETH", and "eth" stays lower case.
    if (lower == u"eth" || lower == u"thorn")
        return upperFirst ? lower.toUpper() : lower;
    // "OSLASH" reads as "Oslash".
    if (lower == u"oslash")
        return upperFirst ? QStringLiteral("O") + tail : lower;
    // "AELIG" reads as "AElig".
    if (lower == u"aelig")
        return upperFirst ? QStringLiteral("AE") + lower.mid(2) : lower;
    // Accented letters keep the case of their first letter only: "EACUTE" reads as "Eacute" and
    // "eAcute" as "eacute".
    for (const char* accent : {"grave", "acute", "circ", "uml", "tilde", "cedil", "ring"}) {
        if (lower.endsWith(QLatin1String(accent)))
            return name.front() + tail;
    }
    // Every other name is looked up in lower case, so "AMP" finds "amp".
    return lower;
}

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'-' || c == u'.' || c == u':' || c == u'_';
}

// Longer names are not entities, and a bounded look for ";" keeps a page full of "&" linear.
constexpr qsizetype MaxEntityName = 10;

} // namespace

// With duplicate attributes the first one in the tag wins.
QString HtmlTag::attribute(QStringView attributeName) const {
    for (const auto& [key, value] : attributes) {
        if (key.compare(attributeName, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

HtmlReader::HtmlReader(HtmlHandler& handler, int events, bool resolveEntities)
    : m_handler(handler), m_events(events), m_resolveEntities(resolveEntities) {
    // The only characters next() is asked for: the ">" ending a tag and the two quote marks of
    // attribute values.
    m_cache[0].c = u'>';
    m_cache[1].c = u'"';
    m_cache[2].c = u'\'';
}

qsizetype HtmlReader::next(QChar c, qsizetype from) {
    for (Cached& cached : m_cache) {
        if (cached.c != c)
            continue;
        // A remembered search is reused when it started at or before `from` and found its
        // character at or after `from`, or found none: nothing lies between the two starts, so the
        // answer is unchanged. E.g. a search from 10 that found ">" at 40 also answers a search
        // from 25.
        if (cached.from >= 0 && cached.from <= from && (cached.at < 0 || cached.at >= from))
            return cached.at;
        cached.from = from;
        cached.at = m_text.indexOf(c, from);
        return cached.at;
    }
    // Characters other than the three cached ones fall back to a plain search.
    return m_text.indexOf(c, from);
}

QString HtmlReader::resolveEntity(QStringView name) {
    // A lone "#" or a one-letter name is never an entity.
    if (name.size() < 2)
        return {};
    if (name.front() == u'#') {
        // "#x41" reads hexadecimal 41 and "#65" decimal 65, both giving "A"; "#x" alone is too
        // short to be hex and is rejected below as a non-digit.
        const bool hex = name.size() > 2 && (name[1] == u'x' || name[1] == u'X');
        const QStringView digits = name.mid(hex ? 2 : 1);
        if (digits.isEmpty() || (!hex && !digits.front().isDigit()))
            return {};
        bool ok = false;
        const uint code = digits.toUInt(&ok, hex ? 16 : 10);
        if (!ok)
            return {};
        // A zero, a lone surrogate or a number beyond Unicode would put garbage into the text.
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return QString(QChar::ReplacementCharacter);
        const char32_t c = code;
        return QString::fromUcs4(&c, 1);
    }
    const auto& table = entityTable();
    // Unknown names, after case normalising, give an empty result.
    const auto it = table.constFind(tableSpelling(name));
    return it == table.cend() ? QString() : QString(QChar(*it));
}

bool HtmlReader::readEntity(qsizetype at, QString& resolved, qsizetype& end) const {
    // At most MaxEntityName name characters before ";": for "&amp;" at 0 the window ends at 12,
    // ";" is found at 4, the name is "amp" and `end` is 5.
    const qsizetype limit = std::min(m_text.size(), at + 2 + MaxEntityName);
    for (qsizetype i = at + 1; i < limit; ++i) {
        if (m_text[i] == u';') {
            resolved = resolveEntity(m_text.mid(at + 1, i - at - 1));
            end = i + 1;
            // Only the first ";" in the window counts; an unknown name there leaves the "&" as
            // plain text.
            return !resolved.isEmpty();
        }
    }
    return false;
}

qsizetype HtmlReader::readName(qsizetype pos) const {
    while (pos < m_text.size() && isNameChar(m_text[pos]))
        ++pos;
    return pos;
}

HtmlReader::Markup HtmlReader::readComment(qsizetype at) const {
    Markup markup;
    if (!m_text.mid(at).startsWith(u"<!--"))
        return markup;
    const qsizetype close = m_text.indexOf(u"-->", at + 4);
    markup.kind = Markup::Comment;
    markup.comment = m_text.mid(at + 4, close < 0 ? -1 : close - at - 4).toString();
    // An unterminated comment runs to the end of the text.
    markup.end = close < 0 ? m_text.size() : close + 3;
    return markup;
}

QString HtmlReader::decodeAttributeValue(QStringView raw) const {
    QString value;
    value.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        // Line feeds vanish and carriage returns and tabs become spaces, so a value wrapped over
        // lines reads as one line.
        if (c == u'\n')
            continue;
        if (c == u'\r' || c == u'\t') {
            value += u' ';
            continue;
        }
        // The same bounded window as readEntity; an unknown or unterminated entity is kept
        // character by character.
        if (c == u'&' && m_resolveEntities) {
            const qsizetype limit = std::min(raw.size(), i + 2 + MaxEntityName);
            qsizetype semicolon = -1;
            for (qsizetype j = i + 1; j < limit && semicolon < 0; ++j) {
                if (raw[j] == u';')
                    semicolon = j;
            }
            if (semicolon > 0) {
                const QString resolved = resolveEntity(raw.mid(i + 1, semicolon - i - 1));
                if (!resolved.isEmpty()) {
                    value += resolved;
                    i = semicolon;
                    continue;
                }
            }
        }
        value += c;
    }
    // E.g. " a&amp;b " decodes to "a&b".
    return value.trimmed();
}

bool HtmlReader::readAttribute(qsizetype& pos, HtmlTag& tag) {
    const qsizetype size = m_text.size();
    qsizetype p = pos;
    while (p < size && m_text[p].isSpace())
        ++p;
    // A name must start with a letter, so the "/" of "/>" or any other character ends the
    // attribute list.
    if (p >= size || !m_text[p].isLetter())
        return false;
    const qsizetype nameEnd = readName(p);
    if (nameEnd < size) {
        const QChar after = m_text[nameEnd];
        // A name followed by anything but space, "=", ">" or "/", as in `a"b`, is not an
        // attribute.
        if (!after.isSpace() && after != u'=' && after != u'>' && after != u'/')
            return false;
    }
    const QString name = m_text.mid(p, nameEnd - p).toString();
    p = nameEnd;
    qsizetype q = p;
    while (q < size && m_text[q].isSpace())
        ++q;
    // A bare attribute such as "disabled" gets an empty value; `pos` stops after the name, and the
    // next call skips the spaces.
    if (q >= size || m_text[q] != u'=') {
        tag.attributes.emplace_back(name, QString());
        pos = p;
        return true;
    }
    ++q;
    while (q < size && m_text[q].isSpace())
        ++q;
    qsizetype valueStart = q;
    qsizetype valueEnd;
    if (q < size && (m_text[q] == u'"' || m_text[q] == u'\'')) {
        valueStart = q + 1;
        // A quoted value ends at the next matching quote and may contain ">" and line breaks.
        const qsizetype close = next(m_text[q], valueStart);
        // An unclosed quote rejects the attribute and leaves `pos` where it was; attributes read
        // before it stay in `tag`.
        if (close < 0)
            return false;
        valueEnd = close;
        p = close + 1;
    } else {
        valueEnd = q;
        // An unquoted value ends at the first space or ">".
        while (valueEnd < size && !m_text[valueEnd].isSpace() && m_text[valueEnd] != u'>')
            ++valueEnd;
        p = valueEnd;
    }
    tag.attributes.emplace_back(name, decodeAttributeValue(m_text.mid(valueStart, valueEnd - valueStart)));
    pos = p;
    return true;
}

HtmlReader::Markup HtmlReader::readTag(qsizetype at) {
    Markup markup;
    const qsizetype size = m_text.size();
    qsizetype p = at + 1;
    while (p < size && m_text[p].isSpace())
        ++p;
    if (p >= size)
        return markup;
    const bool closing = m_text[p] == u'/';
    if (closing)
        ++p;
    // An opening tag needs a letter after "<" and optional spaces, so "< p>" is a tag but "<3"
    // stays text.
    if (p >= size || (!closing && !m_text[p].isLetter()))
        return markup;
    const qsizetype nameEnd = readName(p);
    if (nameEnd == p)
        return markup;
    HtmlTag tag;
    tag.name = m_text.mid(p, nameEnd - p).trimmed().toString();
    p = nameEnd;
    if (closing) {
        // A closing tag must have ">" right after its name: "</p>" closes, "</p >" stays text.
        if (p >= size || m_text[p] != u'>')
            return markup;
        markup.kind = Markup::Close;
        markup.end = p + 1;
        markup.tag = std::move(tag);
        return markup;
    }
    // "<br/>" is as common as "<br />", so a "/" may end the name too.
    if (p < size && !m_text[p].isSpace() && m_text[p] != u'>' && !m_text.mid(p).startsWith(u"/>"))
        return markup;

    // `end` is just after the closing ">" and the tag is moved into the result.
    auto finish = [&](qsizetype closeAt, bool selfClosing) {
        markup.kind = selfClosing ? Markup::SelfClosing : Markup::Open;
        markup.end = closeAt + 1;
        markup.tag = std::move(tag);
        return markup;
    };
    if (p < size && m_text[p] == u'>')
        return finish(p, false);
    if (m_text.mid(p).startsWith(u"/>"))
        return finish(p + 1, true);

    const qsizetype attributesStart = p;
    // Reads attributes until one fails or the text ends.
    while (p < size && readAttribute(p, tag)) {
    }
    // After the attributes only spaces and then ">" or "/>" may follow; otherwise the "<" stays
    // text.
    if (!tag.attributes.empty()) {
        while (p < size && m_text[p].isSpace())
            ++p;
        if (p < size && m_text[p] == u'>')
            return finish(p, false);
        if (m_text.mid(p).startsWith(u"/>"))
            return finish(p + 1, true);
        return markup;
    }
    // Nothing readable as attributes: the tag ends at its first ">". Looking further, as far as some
    // later "/>", would swallow the text and tags in between.
    const qsizetype close = next(u'>', attributesStart);
    if (close < 0)
        return markup;
    // E.g. for "<a !x/>" the first ">" closes the tag and the "/" before it makes it self-closing.
    return finish(close, close > attributesStart && m_text[close - 1] == u'/');
}

qsizetype HtmlReader::parse(QStringView text) {
    // An empty text yields no events at all, not even beginParse.
    if (text.isEmpty())
        return 0;
    // The view borrows the caller's text for this call only; the cached positions belong to the
    // previous text and are cleared.
    m_text = text;
    for (Cached& cached : m_cache)
        cached.from = cached.at = -1;

    bool abort = false;
    // Every early return reports endParse(true) and the number of characters consumed.
    auto stop = [&](qsizetype consumed) {
        if (m_events & BeginEnd)
            m_handler.endParse(true);
        return consumed;
    };
    if (m_events & BeginEnd)
        m_handler.beginParse(abort);
    // An abort in beginParse consumes nothing, so parse returns 0.
    if (abort)
        return stop(0);

    const qsizetype size = text.size();
    qsizetype pos = 0;
    // Leading whitespace never reaches characters.
    while (pos < size && text[pos].isSpace())
        ++pos;

    QString decoded;
    // `decoded` gathers the current run: the raw slices between resolved entities plus the
    // entities' characters.
    qsizetype runStart = pos;
    while (pos < size) {
        const QChar c = text[pos];
        if (c == u'&' && m_resolveEntities) {
            QString resolved;
            qsizetype end = 0;
            if (readEntity(pos, resolved, end)) {
                decoded += text.mid(runStart, pos - runStart);
                decoded += resolved;
                pos = runStart = end;
                continue;
            }
            // An "&" that does not resolve stays in the run as written.
            ++pos;
            continue;
        }
        if (c != u'<') {
            ++pos;
            continue;
        }
        Markup markup = readComment(pos);
        if (markup.kind == Markup::None)
            markup = readTag(pos);
        // A "<" that reads as neither comment nor tag stays in the run as text.
        if (markup.kind == Markup::None) {
            ++pos;
            continue;
        }
        decoded += text.mid(runStart, pos - runStart);
        // Whitespace between tags is delivered as it stands; only an empty run is skipped.
        if (!decoded.isEmpty() && (m_events & Characters)) {
            m_handler.characters(decoded, abort);
            // Aborting on the text returns the markup's start, so the markup itself counts as
            // unconsumed.
            if (abort)
                return stop(pos);
        }
        decoded.clear();
        switch (markup.kind) {
        case Markup::Comment:
            if (m_events & Comments)
                m_handler.comment(markup.comment, abort);
            break;
        case Markup::Open:
        case Markup::SelfClosing:
            if (m_events & StartTags)
                m_handler.startTag(markup.tag, abort);
            // A self-closing tag also produces an endTag with the same tag, unless startTag
            // aborted.
            if (markup.kind == Markup::SelfClosing && !abort && (m_events & EndTags))
                m_handler.endTag(markup.tag, abort);
            break;
        case Markup::Close:
            if (m_events & EndTags)
                m_handler.endTag(markup.tag, abort);
            break;
        case Markup::None:
            break;
        }
        // The next run starts just after the markup, and an abort on the markup counts it as
        // consumed.
        pos = runStart = markup.end;
        if (abort)
            return stop(pos);
    }
    decoded += text.mid(runStart);
    // Only the last run loses trailing whitespace; with the leading skip, "  hi  " alone arrives
    // as "hi".
    qsizetype last = decoded.size();
    while (last > 0 && decoded[last - 1].isSpace())
        --last;
    decoded.truncate(last);
    if (!decoded.isEmpty() && (m_events & Characters)) {
        m_handler.characters(decoded, abort);
        if (abort)
            return stop(size);
    }
    if (m_events & BeginEnd)
        m_handler.endParse(false);
    // A parse that was not aborted returns the whole length.
    return size;
}
