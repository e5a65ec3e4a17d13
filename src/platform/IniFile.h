#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// A profile file (skin INI files, plugins.ini, wallpaperlist.ini, plugin settings, city lists) read
// and written the way the Windows private-profile functions do, so files made on Windows read the same:
// section and key names match case-insensitively and trimmed, the first of duplicate sections and
// keys wins, values are trimmed and lose one pair of enclosing quotes.
// Rewriting keeps every line it does not edit as it was: comments, blank lines, unknown lines,
// spacing, the encoding and the line ends.
class IniFile {
public:
    enum class Encoding { Utf8, Utf8Bom, Utf16LE, Utf16BE };
    enum class LineEnding { LF, CRLF, CR };

    // An empty profile, saved as UTF-8 without BOM with LF line ends.
    IniFile() = default;

    // A file that does not exist loads as an empty profile, as the profile functions see it.
    // One that exists but cannot be read loads empty with ok() false, and then save() refuses to
    // write, so an unread file is never replaced by an empty one.
    static IniFile load(const QString& path);
    // UTF-8 with or without BOM, UTF-16 LE or BE with BOM; bytes that are not valid UTF-8 are read
    // as replacement characters but written back unchanged on lines that are not edited.
    static IniFile fromBytes(const QByteArray& bytes);

    bool ok() const { return m_error.isEmpty(); }
    QString errorString() const { return m_error; }
    Encoding encoding() const { return m_encoding; }
    LineEnding lineEnding() const { return m_lineEnding; }

    // In file order, spelled as at their first occurrence. Keys written before the first section
    // belong to no section.
    QStringList sections() const;
    QStringList keys(const QString& section) const;
    bool contains(const QString& section) const;
    bool contains(const QString& section, const QString& key) const;

    QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // Leading decimal digits (or 0x and hex digits) after an optional sign: "12abc" is 12 and "abc"
    // is 0. An absent key or an empty value gives defaultValue. Out-of-range numbers are clamped.
    int intValue(const QString& section, const QString& key, int defaultValue = 0) const;
    // The value (or the default) with "\" turned into "/", for paths written on Windows.
    QString path(const QString& section, const QString& key, const QString& defaultValue = {}) const;

    // Replaces the value of an existing key where it stands; otherwise adds the key after the last
    // key of its section, or a new section at the end of the file. Values that need it are quoted so
    // that they read back as given. Returns false, changing nothing, for a value with a line break or
    // a new name that would not read back as itself (a key with "=" or starting with ";", "#", "[",
    // a section with "]", any name with a line break, an empty key).
    bool setValue(const QString& section, const QString& key, const QString& value);
    // Every occurrence of the key in the section; false when there was none.
    bool removeKey(const QString& section, const QString& key);
    // Every occurrence of the section with its keys; comments after its last key stay, since they
    // usually introduce the next section. False when there was none.
    bool removeSection(const QString& section);

    QByteArray toBytes() const;
    // Atomic: the file is replaced only once the new contents are fully on disk. Creates a missing
    // folder. On failure, *error holds the reason.
    bool save(const QString& path, QString* error = nullptr) const;

private:
    struct Line {
        QString text;
        QByteArray raw;        // the bytes as read, for a line that was not valid UTF-8
        qsizetype equals = -1; // where the "=" of a key line is
    };
    struct Section {
        Line header;
        QString name;
        QString folded;
        std::vector<Line> lines;
        QHash<QString, qsizetype> keys; // folded key -> first line holding it
    };

    void addLine(Line line);
    void reindexKeys(Section& section);
    void reindexSections();
    const Line* find(const QString& section, const QString& key) const;

    std::vector<Line> m_preamble; // lines before the first section
    std::vector<Section> m_sections;
    QHash<QString, qsizetype> m_index; // folded section name -> its first occurrence
    Encoding m_encoding = Encoding::Utf8;
    LineEnding m_lineEnding = LineEnding::LF;
    bool m_finalNewline = true;
    QString m_error;
};
