#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <optional>

// The content string a plugin returns from GetContent and reads back in GetStringByTAG and GetImage:
// sections separated by "|", the first the header, each further one a day starting with "TP=<n>";
// inside a section key=value pairs separated by the plugin's pair separator.
namespace content {

// Where the two weather plugins differ in reading the content string.
struct Dialect {
    QChar pairSeparator = u';';
    // The selector of GetStringByTAG is Param2 up to its first "," (a "," in front is kept).
    bool cutSelectorAtComma = true;
    // Selector "0" reads day 1 (there is no current-conditions section).
    bool zeroSelectsDayOne = false;
    // "%TN" is "L~H" instead of the key TN.
    bool temperatureRangeTN = false;
};

using Pairs = QHash<QString, QString>;

// As the C library reads a number: blanks, an optional sign and the digits that follow; 0 when
// there are none (*found then false). Clamped to +-1e9.
int leadingInteger(QStringView text, bool* found = nullptr);

// The pairs of one section: split at the first "=", pieces without "=" ignored, one pair of
// enclosing double quotes removed from keys and values, the last of repeated keys wins.
Pairs parsePairs(QStringView section, QChar pairSeparator);

// The section holding "TP=<selector><separator>", or the header section for an empty selector.
// Nothing when the day is not there.
std::optional<QStringView> findSection(QStringView content, QStringView selector, QChar pairSeparator);

// Param2 of GetStringByTAG turned into a day selector under `dialect`.
QString tagSelector(const QString& param2, const Dialect& dialect);

// Param2 of GetImage: the selector before the first "," (at position 1 or later) and the layer
// flag after it (0 when absent or not a number).
struct ImageSelector {
    QString selector;
    int layer = 0;
};
ImageSelector imageSelector(const QString& param2);

// GetStringByTAG: the format with its tags expanded against the day `param2` selects. Unknown tags
// and stray "%" pass through; a selected day that is missing gives the empty text.
QString expandTags(const QString& content, const QString& format, const QString& param1, const QString& param2,
                   const Dialect& dialect);

// The same with the selector already worked out (used by the plugins' own lookups).
QString expandTagsForSelector(const QString& content, const QString& format, const QString& selector,
                              const Dialect& dialect);

} // namespace content
