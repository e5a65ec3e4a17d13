#pragma once

#include "HtmlReader.h"

#include <QString>

#include <vector>

// Reads the forecast out of a city's detail page: days 1 to 3 from the main block of nested
// tables, days 4 to 7 from the extra rows below it, everything after the library-item comment.
// The result is the day sections of the content string ("TP=1,C1=...,TX=...,L=..,H=..,W1=..|...").
class NimbrelScraper : public HtmlHandler {
public:
    QString content() const { return m_content; }

    void startTag(const HtmlTag& tag, bool& abort) override;
    void endTag(const HtmlTag& tag, bool& abort) override;
    void characters(const QString& text, bool& abort) override;
    void comment(const QString& text, bool& abort) override;

    // "0-1" gives the names of codes 0 and 1 joined by "-"; pieces that are no code are skipped.
    static QString conditionNames(const QString& cellText);
    // "12℃/20℃" gives "L=12,H=20"; a cell without "/" gives the same value for both.
    static QString temperaturePairs(const QString& cellText);
    // The image number of a condition image path ("/img/a0.gif" gives "0").
    static QString imageCode(const QString& src);

private:
    // Counter n (1-based) of the table path, 0 when the path is shorter.
    int counter(std::size_t n) const { return n <= m_path.size() ? m_path[n - 1] : 0; }
    void append(QChar separator, const QString& text);
    void startTable();
    void endTable();
    void endCell();

    QString m_cellText;
    QString m_content;
    bool m_active = false;
    std::vector<int> m_path;
    bool m_tableJustOpened = false;
    bool m_inCell = false;
    bool m_collectingImages = false;
    bool m_extraRow = false;
    int m_extraCells = 0;
};
