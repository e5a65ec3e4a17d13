/*
 * Handles the events of an HTML reader and builds the day sections of the content string from a
 * city page. Nothing counts until a comment containing "#EndLibraryItem" appears. After that,
 * m_path gives each open table its position as one counter per nesting depth. Days 1 to 3 are read
 * from tables whose third counter is 5 and whose fourth counter is the day, with the seventh
 * counter choosing the field. Days 4 to 7 are read cell by cell from the rows that begin at blocks
 * 7, 9, 11 and 13.
 */
#include "NimbrelScraper.h"

#include "NimbrelConditions.h"

#include <QList>

#include <optional>

namespace {

// The leading integer of a piece, or nothing when it starts with no digits: a stray piece must not
// read as code 0 (clear sky).
std::optional<int> leadingInteger(QStringView text) {
    // At most nine ASCII digits are read after an optional sign, which keeps toInt from
    // overflowing; " 12abc" gives 12, while "x" and a lone "-" give nothing.
    text = text.trimmed();
    qsizetype end = 0;
    if (end < text.size() && (text[end] == u'-' || text[end] == u'+'))
        ++end;
    const qsizetype digitsStart = end;
    while (end < text.size() && end - digitsStart < 9 && text[end].isDigit() && text[end].unicode() < 128)
        ++end;
    if (end == digitsStart)
        return std::nullopt;
    return text.left(end).toInt();
}

// The content string is one line, split at "|" and ",": what a page prints must not break it.
QString contentValue(const QString& text) {
    QString value = text.simplified();
    // After simplified has folded line breaks and runs of whitespace into single spaces, the
    // full-width comma and bar stand in for the separators.
    value.replace(u',', u'，');
    value.replace(u'|', u'｜');
    return value;
}

QString codesValue(const QString& cellText) {
    QString codes = contentValue(cellText);
    // Codes also lose their spaces, so "0 - 1" becomes "0-1".
    codes.remove(u' ');
    return codes;
}

bool isTag(const HtmlTag& tag, QLatin1StringView name) {
    return tag.name.compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

QString NimbrelScraper::conditionNames(const QString& cellText) {
    QString names;
    // Because the split is at "-", a piece never keeps a minus sign; "0-x-30" gives only the name
    // of code 0, since "x" is not a number and 30 is past the table.
    for (const QStringView piece : QStringView(cellText).split(u'-', Qt::SkipEmptyParts)) {
        const std::optional<int> code = leadingInteger(piece);
        if (!code || *code < 0 || *code > nimbrel::MaxConditionCode)
            continue;
        if (!names.isEmpty())
            names += u'-';
        names += nimbrel::conditionName(*code);
    }
    return names;
}

QString NimbrelScraper::temperaturePairs(const QString& cellText) {
    const QString text = cellText.trimmed();
    const qsizetype slash = text.indexOf(u'/');
    // A "/" at index 0 counts as no slash at all; "12℃/20℃" gives low "12℃" and high "20℃", which
    // the loop below cuts to "12" and "20".
    QString low = slash >= 1 ? text.left(slash) : text;
    QString high = slash >= 1 ? text.mid(slash + 1) : text;
    for (QString* part : {&low, &high}) {
        const qsizetype degree = part->indexOf(u'℃');
        if (degree >= 1)
            part->truncate(degree);
    }
    return QStringLiteral("L=%1,H=%2").arg(contentValue(low), contentValue(high));
}

QString NimbrelScraper::imageCode(const QString& src) {
    // "/a" is tried before "/b", and the code is the text between that letter and the next ".";
    // for example, "/img/b3.gif" gives "3", and a src with neither gives the whole src back.
    qsizetype at = src.indexOf(u"/a");
    if (at < 0)
        at = src.indexOf(u"/b");
    if (at < 0)
        return src;
    const qsizetype dot = src.indexOf(u'.', at + 2);
    return dot < 0 ? src : src.mid(at + 2, dot - at - 2);
}

void NimbrelScraper::append(QChar separator, const QString& text) {
    if (!m_content.isEmpty())
        m_content += separator;
    m_content += text;
}

void NimbrelScraper::comment(const QString& text, bool&) {
    // Collection starts here, and the path restarts so that table counting begins after the
    // comment.
    if (text.contains(u"#EndLibraryItem")) {
        m_active = true;
        m_path.clear();
    }
}

void NimbrelScraper::characters(const QString& text, bool&) {
    // Text is gathered only while a cell is open.
    if (m_active && m_inCell)
        m_cellText += text;
}

void NimbrelScraper::startTag(const HtmlTag& tag, bool&) {
    if (!m_active)
        return;
    if (isTag(tag, QLatin1StringView("table"))) {
        startTable();
    } else if (isTag(tag, QLatin1StringView("img"))) {
        // Images count only while collecting; images with codes 0 and 1 in one cell give "0-1".
        if (!m_collectingImages)
            return;
        const QString code = imageCode(tag.attribute(u"src"));
        // Blanks between the images of a cell are layout, not a first code.
        if (m_cellText.trimmed().isEmpty())
            m_cellText = code;
        else
            m_cellText += u'-' + code;
    } else if (isTag(tag, QLatin1StringView("td"))) {
        m_inCell = true;
        // While images are being collected the text is kept from one cell to the next, so the
        // images of an extra row's second and third cells are joined.
        if (!m_collectingImages)
            m_cellText.clear();
        // The count is raised at the cell's start, so endCell's case n handles the n-th cell of
        // the row.
        if (m_extraRow) {
            if (m_extraCells == 1 || m_extraCells == 2)
                m_collectingImages = true;
            ++m_extraCells;
        }
    }
}

void NimbrelScraper::endTag(const HtmlTag& tag, bool&) {
    if (!m_active)
        return;
    if (isTag(tag, QLatin1StringView("table")))
        endTable();
    else if (isTag(tag, QLatin1StringView("td")))
        endCell();
}

void NimbrelScraper::startTable() {
    // A table opened right after another table opened is nested inside it and starts a new depth
    // at 1; otherwise it is the next sibling at the current depth.
    if (m_tableJustOpened) {
        m_path.push_back(1);
    } else {
        m_tableJustOpened = true;
        if (m_path.empty())
            m_path.push_back(1);
        else
            ++m_path.back();
    }
    m_cellText.clear();
    // The seventh-level table number 2 of block 5 holds the condition images of a main day, and
    // collection lasts until that table closes.
    if (!m_collectingImages && m_path.size() >= 7 && counter(3) == 5 && counter(7) == 2) {
        m_collectingImages = true;
        m_cellText.clear();
    }
    const int block = counter(3);
    if (!m_extraRow && m_path.size() >= 4 && counter(4) == 1 &&
        (block == 7 || block == 9 || block == 11 || block == 13)) {
        m_extraRow = true;
        m_extraCells = 0;
    }
}

void NimbrelScraper::endTable() {
    // Closing the table that was just opened keeps its counter so the next sibling can be counted;
    // closing an outer table drops one depth, but never the last one.
    if (m_tableJustOpened)
        m_tableJustOpened = false;
    else if (m_path.size() > 1)
        m_path.pop_back();

    // Once a table at block 13 or later closes, everything after it is ignored.
    if (m_path.size() >= 3 && counter(3) >= 13 && !m_tableJustOpened) {
        m_active = false;
        return;
    }
    if (m_path.size() < 7 || counter(3) != 5)
        return;
    const int day = counter(4);
    // Main-block tables outside days 1 to 3 add nothing.
    if (day < 1 || day > 3) {
        m_cellText.clear();
        return;
    }
    switch (counter(7)) {
    case 1:
        // A "TP" piece opens a new day section after "|", and the field pieces that follow join it
        // with ",".
        append(u'|', QStringLiteral("TP=%1").arg(day));
        break;
    case 2:
        append(u',', QStringLiteral("C1=%1,TX=%2").arg(codesValue(m_cellText), conditionNames(m_cellText)));
        m_collectingImages = false;
        break;
    case 3:
        append(u',', temperaturePairs(m_cellText));
        break;
    case 4:
        append(u',', QStringLiteral("W1=") + contentValue(m_cellText));
        break;
    default:
        break;
    }
    m_cellText.clear();
}

void NimbrelScraper::endCell() {
    m_inCell = false;
    if (!m_extraRow)
        return;
    switch (m_extraCells) {
    case 1: {
        // Maps blocks 7, 9, 11 and 13 to days 4, 5, 6 and 7.
        static constexpr struct {
            int block;
            int day;
        } ExtraDays[] = {{7, 4}, {9, 5}, {11, 6}, {13, 7}};
        if (m_path.size() < 3)
            break;
        for (const auto& row : ExtraDays) {
            if (row.block == counter(3))
                append(u'|', QStringLiteral("TP=%1").arg(row.day));
        }
        break;
    }
    case 2:
        // The second cell's images belong with the third's.
        return;
    case 3:
        append(u',', QStringLiteral("C1=%1,TX=%2").arg(codesValue(m_cellText), conditionNames(m_cellText)));
        m_collectingImages = false;
        break;
    case 4:
        append(u',', temperaturePairs(m_cellText));
        break;
    case 5:
        append(u',', QStringLiteral("W1=") + contentValue(m_cellText));
        m_extraRow = false;
        break;
    default:
        // A sixth or later cell ends the row.
        m_extraRow = false;
        m_extraCells = 0;
        break;
    }
    // When the path is shallower than three levels at the first cell, no block applies and the row
    // is dropped.
    if (m_extraCells == 1 && m_path.size() < 3) {
        m_extraRow = false;
        m_extraCells = 0;
    }
    m_cellText.clear();
}
