/*
 * Reads a profile file into a preamble and a list of sections, each with its header line, its body
 * lines, and a hash from case-folded key to the first line holding that key, plus a hash from
 * folded section name to the first section of that name. fromBytes picks the encoding from a BOM,
 * cuts the bytes into lines with splitLines and passes each line to addLine, which builds both
 * hashes as it goes. Lookups go through find and fold their names. Edits change the line vectors
 * and rebuild the hashes whenever positions shift. toBytes joins the lines again with the first
 * line end seen and the original encoding, and save writes that atomically unless the load failed.
 */
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringConverter>

#include <algorithm>
#include <climits>
#include <optional>

namespace {

// Names are looked up trimmed, as the profile functions trim the names they are given.
QString fold(const QString& name) {
    // Trimming then case-folding makes " Weather " and "weather" the same hash key, matching how
    // addLine stores names.
    return name.trimmed().toCaseFolded();
}

bool hasLineBreak(const QString& text) {
    return text.contains(u'\n') || text.contains(u'\r');
}

// Gives text.size() for an empty or all-space line, which isBlank and the other helpers take as
// "nothing here".
qsizetype firstNonSpace(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    return i;
}

bool isBlank(const QString& text) {
    return firstNonSpace(text) == text.size();
}

bool isComment(const QString& text) {
    const qsizetype i = firstNonSpace(text);
    return i < text.size() && (text[i] == u';' || text[i] == u'#');
}

// Only the text between the first "[" and the next "]" counts, so "  [ Main ] ; note" gives
// "Main", while "[Main" with no "]" is not a header.
std::optional<QString> headerName(const QString& text) {
    const qsizetype open = firstNonSpace(text);
    if (open == text.size() || text[open] != u'[')
        return std::nullopt;
    const qsizetype close = text.indexOf(u']', open + 1);
    if (close < 0)
        return std::nullopt;
    return text.mid(open + 1, close - open - 1).trimmed();
}

// -1 for anything but a key line; a header is checked for first.
qsizetype keyEquals(const QString& text) {
    // A line that starts with ";" or "#" is a comment even when it holds "=".
    const qsizetype start = firstNonSpace(text);
    if (start == text.size() || text[start] == u';' || text[start] == u'#')
        return -1;
    // The first "=" splits the key from the value, so "a=b=c" is key "a" with value "b=c"; "=x"
    // has an empty key and is not a key line.
    const qsizetype equals = text.indexOf(u'=', start);
    if (equals < 0 || QStringView(text).mid(start, equals - start).trimmed().isEmpty())
        return -1;
    return equals;
}

QString keyName(const QString& text, qsizetype equals) {
    return text.left(equals).trimmed();
}

QString lineValue(const QString& text, qsizetype equals) {
    const QString value = text.mid(equals + 1).trimmed();
    // Strips one matching pair of quotes only: "\"a b\"" gives "a b", but "\"a'" and a lone "\""
    // stay as written.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// Quotes what trimming or unquoting would otherwise change on reading back.
QString encodeValue(const QString& value) {
    // A value that already looks quoted gains another pair, so "\"x\"" is written as "\"\"x\"\""
    // and reads back as "\"x\"" through lineValue.
    const bool quoted =
        value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front();
    // A value with leading or trailing space is quoted so trimming on reading back cannot remove
    // that space: " a" is written as "\" a\"".
    if (quoted || (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace())))
        return u'"' + value + u'"';
    return value;
}

int parseInt(QStringView text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    // The "0x" prefix is honoured only after the optional sign, so "-0x10" is -16.
    if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // The limit is INT_MAX + 1 so that "-2147483648" reaches INT_MIN exactly; clamping each step
    // also keeps magnitude far from qint64 overflow on long digit runs.
    constexpr qint64 Limit = qint64(INT_MAX) + 1;
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        // Parsing stops at the first character that is not a digit of the base, so "12abc" gives
        // 12 and "0x" alone gives 0.
        if (digit < 0)
            break;
        magnitude = std::min(magnitude * base + digit, Limit);
    }
    // Positive results are clamped to INT_MAX, so "3000000000" gives 2147483647, while
    // "-99999999999" clamps to 2147483648 and is negated to INT_MIN.
    return negative ? int(-magnitude) : int(std::min<qint64>(magnitude, INT_MAX));
}

// Calls emit for each line without its line end; a line end inside UTF-8 or UTF-16 text is always
// a whole unit, so both are split the same way.
template <typename Char, typename Emit>
void splitLines(const Char* data, qsizetype size, Emit&& emit, std::optional<IniFile::LineEnding>& ending,
                bool& finalNewline) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (data[i] != '\r' && data[i] != '\n')
            continue;
        // The line is emitted before its line end is classified, so a "\r\n" pair yields one line
        // and not an empty one between the two characters.
        emit(start, i - start);
        IniFile::LineEnding found = IniFile::LineEnding::LF;
        if (data[i] == '\r') {
            found = IniFile::LineEnding::CR;
            if (i + 1 < size && data[i + 1] == '\n') {
                found = IniFile::LineEnding::CRLF;
                ++i;
            }
        }
        // Only the first line end found is kept, so a file that mixes ends is written back with
        // that one throughout.
        if (!ending)
            ending = found;
        start = i + 1;
    }
    // True also for empty data; "a\r\nb" gives lines "a" and "b", CRLF, and no final newline.
    finalNewline = start == size;
    if (start < size)
        emit(start, size - start);
}

// Stateless decodes each line on its own; ConvertInitialBom keeps a BOM character at the start of
// a piece as text instead of dropping it, since the file's own BOM is sliced off before decoding.
constexpr auto DecoderFlags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

QString decodeUtf8(QByteArrayView bytes, QByteArray* raw) {
    QStringDecoder decoder(QStringConverter::Utf8, DecoderFlags);
    QString text = decoder(bytes);
    // raw keeps the original bytes only for a line that failed to decode, so toBytes can write
    // that line back byte for byte; a valid line leaves raw empty.
    if (decoder.hasError())
        *raw = bytes.toByteArray();
    else
        raw->clear();
    return text;
}

} // namespace

IniFile IniFile::load(const QString& path) {
    const QFileInfo info(path);
    // A missing file is an empty profile with ok() true, so a later save creates it.
    if (!info.exists())
        return IniFile();
    IniFile ini;
    // Each failure returns an empty profile with m_error set; fromBytes is never reached, and save
    // then refuses to overwrite the file.
    if (info.isDir()) {
        ini.m_error = QStringLiteral("Cannot read %1: it is a folder").arg(path);
        return ini;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ini.m_error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return ini;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        ini.m_error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return ini;
    }
    return fromBytes(bytes);
}

IniFile IniFile::fromBytes(const QByteArray& bytes) {
    IniFile ini;
    std::optional<LineEnding> ending;
    // UTF-16 is recognised only by its BOM; anything else is read as UTF-8.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        ini.m_encoding = bytes.startsWith("\xFF\xFE") ? Encoding::Utf16LE : Encoding::Utf16BE;
        QStringDecoder decoder(
            ini.m_encoding == Encoding::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE, DecoderFlags);
        // The UTF-16 text is decoded whole and then split, so its lines never carry raw bytes.
        const QString text = decoder(QByteArrayView(bytes).sliced(2));
        splitLines(
            text.utf16(), text.size(),
            [&](qsizetype at, qsizetype length) {
                Line line;
                line.text = text.mid(at, length);
                ini.addLine(std::move(line));
            },
            ending, ini.m_finalNewline);
    } else {
        QByteArrayView body(bytes);
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            ini.m_encoding = Encoding::Utf8Bom;
            // The UTF-8 BOM is sliced off here and added back by toBytes through the Utf8Bom
            // encoding.
            body = body.sliced(3);
        }
        splitLines(
            body.data(), body.size(),
            [&](qsizetype at, qsizetype length) {
                Line line;
                line.text = decodeUtf8(body.sliced(at, length), &line.raw);
                ini.addLine(std::move(line));
            },
            ending, ini.m_finalNewline);
    }
    // Data without any line end is written back with LF.
    ini.m_lineEnding = ending.value_or(LineEnding::LF);
    return ini;
}

void IniFile::addLine(Line line) {
    // Every header starts a new section, duplicates included; m_index keeps only the first, so
    // later duplicates are kept for writing out and removal but are never looked up.
    if (const std::optional<QString> name = headerName(line.text)) {
        Section section;
        section.header = std::move(line);
        section.name = *name;
        section.folded = name->toCaseFolded();
        if (!m_index.contains(section.folded))
            m_index.insert(section.folded, qsizetype(m_sections.size()));
        m_sections.push_back(std::move(section));
        return;
    }
    // Lines before the first header go to the preamble with equals left at -1, so keys there are
    // never found.
    if (m_sections.empty()) {
        m_preamble.push_back(std::move(line));
        return;
    }
    Section& section = m_sections.back();
    line.equals = keyEquals(line.text);
    if (line.equals >= 0) {
        // The key hash stores positions in section.lines, which does not include the header; a
        // repeated key keeps the position of its first line.
        const QString key = keyName(line.text, line.equals).toCaseFolded();
        if (!section.keys.contains(key))
            section.keys.insert(key, qsizetype(section.lines.size()));
    }
    section.lines.push_back(std::move(line));
}

void IniFile::reindexKeys(Section& section) {
    // Needed after lines are erased, since every position past an erased line shifts down.
    section.keys.clear();
    for (qsizetype i = 0; i < qsizetype(section.lines.size()); ++i) {
        const Line& line = section.lines[size_t(i)];
        if (line.equals < 0)
            continue;
        const QString key = keyName(line.text, line.equals).toCaseFolded();
        if (!section.keys.contains(key))
            section.keys.insert(key, i);
    }
}

void IniFile::reindexSections() {
    m_index.clear();
    for (qsizetype i = 0; i < qsizetype(m_sections.size()); ++i) {
        if (!m_index.contains(m_sections[size_t(i)].folded))
            m_index.insert(m_sections[size_t(i)].folded, i);
    }
}

const IniFile::Line* IniFile::find(const QString& section, const QString& key) const {
    const auto s = m_index.constFind(fold(section));
    if (s == m_index.cend())
        return nullptr;
    const Section& found = m_sections[size_t(*s)];
    const auto k = found.keys.constFind(fold(key));
    return k == found.keys.cend() ? nullptr : &found.lines[size_t(*k)];
}

QStringList IniFile::sections() const {
    QStringList names;
    for (qsizetype i = 0; i < qsizetype(m_sections.size()); ++i) {
        // A later section of a name already seen is skipped, because m_index points at the first
        // one.
        if (m_index.value(m_sections[size_t(i)].folded) == i)
            names.append(m_sections[size_t(i)].name);
    }
    return names;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList names;
    const auto s = m_index.constFind(fold(section));
    if (s == m_index.cend())
        return names;
    const Section& found = m_sections[size_t(*s)];
    for (qsizetype i = 0; i < qsizetype(found.lines.size()); ++i) {
        const Line& line = found.lines[size_t(i)];
        if (line.equals < 0)
            continue;
        const QString key = keyName(line.text, line.equals);
        // Reports only the first line of each repeated key, spelled as it is on that line.
        if (found.keys.value(key.toCaseFolded()) == i)
            names.append(key);
    }
    return names;
}

bool IniFile::contains(const QString& section) const {
    return m_index.contains(fold(section));
}

bool IniFile::contains(const QString& section, const QString& key) const {
    return find(section, key) != nullptr;
}

QString IniFile::value(const QString& section, const QString& key, const QString& defaultValue) const {
    const Line* line = find(section, key);
    return line ? lineValue(line->text, line->equals) : defaultValue;
}

int IniFile::intValue(const QString& section, const QString& key, int defaultValue) const {
    const QString text = value(section, key);
    // An absent key and an empty value both give defaultValue, while "abc" gives 0 since parseInt
    // finds no digits.
    return text.isEmpty() ? defaultValue : parseInt(text);
}

QString IniFile::path(const QString& section, const QString& key, const QString& defaultValue) const {
    QString text = value(section, key, defaultValue);
    return text.replace(u'\\', u'/');
}

bool IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    // Checked before anything changes, so a refused call leaves the profile as it was.
    if (hasLineBreak(value) || hasLineBreak(section) || hasLineBreak(key))
        return false;
    const QString encoded = encodeValue(value);
    const QString foldedSection = fold(section);
    const QString foldedKey = fold(key);

    const auto s = m_index.constFind(foldedSection);
    Section* target = s == m_index.cend() ? nullptr : &m_sections[size_t(*s)];
    if (target) {
        if (const auto k = target->keys.constFind(foldedKey); k != target->keys.cend()) {
            Line& line = target->lines[size_t(*k)];
            // start is the first non-space after "=", so for "key =  old" the gap kept is the two
            // spaces.
            qsizetype start = line.equals + 1;
            while (start < line.text.size() && line.text[start].isSpace())
                ++start;
            // Keep the line's own spacing after "=", but no trailing space when the value is empty.
            const QString gap = encoded.isEmpty() ? QString() : line.text.mid(line.equals + 1, start - line.equals - 1);
            Line edited;
            if (line.raw.isEmpty()) {
                edited.text = line.text.left(line.equals + 1) + gap + encoded;
            } else {
                // For a line with undecodable bytes, the bytes up to the first "=" are kept as
                // read and only the value is replaced; decoding the result again sets raw only if
                // the line is still invalid.
                const QByteArray bytes = line.raw.left(line.raw.indexOf('=') + 1) + (gap + encoded).toUtf8();
                edited.text = decodeUtf8(bytes, &edited.raw);
            }
            edited.equals = headerName(edited.text) ? -1 : keyEquals(edited.text);
            // A key such as "[a" would turn into a section header with a value holding "]".
            if (edited.equals != line.equals)
                return false;
            line = std::move(edited);
            return true;
        }
    }

    // A new key line is written with no spaces around "=".
    Line added;
    added.text = key.trimmed() + u'=' + encoded;
    added.equals = headerName(added.text) ? -1 : keyEquals(added.text);
    // The new line must parse back with its "=" just after the key: "a=b" as a key puts it at 1
    // rather than 3, ";x" is a comment and gives -1, an empty key gives -1, and a header such as
    // "[x]" gives -1.
    if (added.equals != key.trimmed().size())
        return false;

    if (target) {
        std::vector<Line>& lines = target->lines;
        qsizetype at = 0;
        // at ends up just past the last key line, so comments and blank lines that follow the keys
        // stay after the new key.
        for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
            if (lines[size_t(i)].equals >= 0)
                at = i + 1;
        }
        // A section without keys: after the comments that open it, before a blank line.
        if (at == 0) {
            while (at < qsizetype(lines.size()) && !isBlank(lines[size_t(at)].text))
                ++at;
        }
        // A key appended as the last line of the file is given a line end after it.
        if (at == qsizetype(lines.size()) && target == &m_sections.back())
            m_finalNewline = true;
        lines.insert(lines.begin() + at, std::move(added));
        // Only the new key is added to the hash: no key line lies past position at, so no stored
        // position shifts.
        target->keys.insert(foldedKey, at);
        return true;
    }

    Section created;
    created.name = section.trimmed();
    created.folded = foldedSection;
    created.header.text = u'[' + created.name + u']';
    // A name holding "]" would not read back: "a]b" gives the header "[a]b]", which parses as "a".
    if (headerName(created.header.text) != created.name)
        return false;
    created.keys.insert(foldedKey, 0);
    created.lines.push_back(std::move(added));

    // One blank line is put between the new section and what comes before, unless the last line is
    // blank already or the profile is empty; when the last section has no body lines, its header
    // is the line checked and the blank line goes into that section's body.
    std::vector<Line>& last = m_sections.empty() ? m_preamble : m_sections.back().lines;
    const Line* lastLine = !last.empty() ? &last.back() : m_sections.empty() ? nullptr : &m_sections.back().header;
    if (lastLine && !isBlank(lastLine->text))
        last.push_back(Line());
    // The new section goes at the end, so its index is the current count before the push.
    m_index.insert(created.folded, qsizetype(m_sections.size()));
    m_sections.push_back(std::move(created));
    m_finalNewline = true;
    return true;
}

bool IniFile::removeKey(const QString& section, const QString& key) {
    const auto s = m_index.constFind(fold(section));
    if (s == m_index.cend())
        return false;
    Section& found = m_sections[size_t(*s)];
    const QString folded = fold(key);
    if (!found.keys.contains(folded))
        return false;
    // Erases every line of the key, duplicates included, not only the indexed one.
    std::erase_if(found.lines, [&](const Line& line) {
        return line.equals >= 0 && keyName(line.text, line.equals).toCaseFolded() == folded;
    });
    reindexKeys(found);
    return true;
}

bool IniFile::removeSection(const QString& section) {
    const QString folded = fold(section);
    if (!m_index.contains(folded))
        return false;
    // Walking backwards lets each erase leave the positions of the sections still to be visited
    // unchanged.
    for (qsizetype i = qsizetype(m_sections.size()) - 1; i >= 0; --i) {
        if (m_sections[size_t(i)].folded != folded)
            continue;
        std::vector<Line>& lines = m_sections[size_t(i)].lines;
        // The section's own lines run to its last line that is neither blank nor a comment; the
        // blank lines after them go too, so no gap is left behind.
        qsizetype end = 0;
        // For body lines "a=1", "", "; next", "" the last own line is "a=1", so end is 1, the
        // blank line moves it to 2, and "; next" and the last blank line move into the previous
        // section or the preamble.
        for (qsizetype j = 0; j < qsizetype(lines.size()); ++j) {
            if (!isBlank(lines[size_t(j)].text) && !isComment(lines[size_t(j)].text))
                end = j + 1;
        }
        while (end < qsizetype(lines.size()) && isBlank(lines[size_t(end)].text))
            ++end;
        std::vector<Line>& previous = i == 0 ? m_preamble : m_sections[size_t(i) - 1].lines;
        previous.insert(previous.end(), std::make_move_iterator(lines.begin() + end),
                        std::make_move_iterator(lines.end()));
        const bool wasLast = i == qsizetype(m_sections.size()) - 1;
        m_sections.erase(m_sections.begin() + i);
        // When the removed section was the last one, blank lines left at the new end of the file
        // are dropped.
        if (wasLast) {
            while (!previous.empty() && isBlank(previous.back().text))
                previous.pop_back();
        }
    }
    // Rebuilt because erasing sections shifted the positions m_index holds.
    reindexSections();
    return true;
}

QByteArray IniFile::toBytes() const {
    // Indexed by the LineEnding value, so this order has to follow the enum's order: LF, CRLF, CR.
    const char* const ends[] = {"\n", "\r\n", "\r"};
    const QByteArray end(ends[int(m_lineEnding)]);
    const QString textEnd = QString::fromLatin1(end);
    // UTF-8 output is built as bytes so raw lines are written unchanged; UTF-16 output is gathered
    // as text and encoded once at the end.
    const bool utf8 = m_encoding == Encoding::Utf8 || m_encoding == Encoding::Utf8Bom;

    QByteArray bytes;
    QString text;
    bool first = true;
    const auto append = [&](const Line& line) {
        // A line end goes before every line except the first, so n lines get n - 1 line ends, plus
        // the final one below.
        if (!first) {
            if (utf8)
                bytes += end;
            else
                text += textEnd;
        }
        first = false;
        if (!utf8)
            text += line.text;
        else if (!line.raw.isEmpty())
            bytes += line.raw;
        else
            bytes += line.text.toUtf8();
    };
    for (const Line& line : m_preamble)
        append(line);
    for (const Section& section : m_sections) {
        append(section.header);
        for (const Line& line : section.lines)
            append(line);
    }
    // An empty profile gives no bytes at all, apart from a BOM.
    if (!first && m_finalNewline) {
        if (utf8)
            bytes += end;
        else
            text += textEnd;
    }

    switch (m_encoding) {
    case Encoding::Utf8:
        return bytes;
    case Encoding::Utf8Bom:
        return "\xEF\xBB\xBF" + bytes;
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        const bool le = m_encoding == Encoding::Utf16LE;
        QStringEncoder encoder(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        // The BOM is written here, so the encoder is created without WriteBom.
        return QByteArray(le ? "\xFF\xFE" : "\xFE\xFF") + QByteArray(encoder(text));
    }
    }
    return bytes;
}

bool IniFile::save(const QString& path, QString* error) const {
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // Keeps a file that existed but could not be read from being replaced by an empty profile.
    if (!ok())
        return fail(QStringLiteral("Not saved, since the file could not be read first. %1").arg(m_error));
    // Creates any missing parent folders; if this fails, the open below fails and reports it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    const QByteArray bytes = toBytes();
    // A short write is caught by comparing the byte count, and commit replaces the target only
    // when all of it went through.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return fail(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    return true;
}
