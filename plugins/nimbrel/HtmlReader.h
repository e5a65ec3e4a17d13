#pragma once

#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

// One start tag as the reader saw it: a trimmed name and its attributes in document order.
class HtmlTag {
public:
    QString name;
    std::vector<std::pair<QString, QString>> attributes;

    // Names match without regard to case; a missing attribute reads as empty.
    QString attribute(QStringView attributeName) const;
};

// Receives what the reader finds, in document order. Setting `abort` stops the reader after the
// current event; endParse is still called and learns whether that happened.
class HtmlHandler {
public:
    virtual ~HtmlHandler() = default;
    virtual void beginParse(bool& abort) { Q_UNUSED(abort); }
    virtual void startTag(const HtmlTag& tag, bool& abort) = 0;
    virtual void endTag(const HtmlTag& tag, bool& abort) = 0;
    virtual void characters(const QString& text, bool& abort) = 0;
    virtual void comment(const QString& text, bool& abort) = 0;
    virtual void endParse(bool aborted) { Q_UNUSED(aborted); }
};

// A small forgiving HTML reader for scraping: it builds no tree and never rejects a page; what does
// not read as markup arrives as character data.
class HtmlReader {
public:
    enum Event {
        BeginEnd = 1,
        StartTags = 2,
        EndTags = 4,
        Characters = 8,
        Comments = 16,
        AllEvents = 31,
    };

    explicit HtmlReader(HtmlHandler& handler, int events = AllEvents, bool resolveEntities = true);

    // The number of characters consumed; 0 for an empty text, which callers treat as failure.
    qsizetype parse(QStringView text);

    // The character an entity name (the text between "&" and ";") stands for, or nothing.
    // Exposed for the tests.
    static QString resolveEntity(QStringView name);

private:
    struct Markup {
        enum Kind { None, Comment, Open, Close, SelfClosing } kind = None;
        qsizetype end = 0; // just after the markup
        QString comment;
        HtmlTag tag;
    };

    Markup readComment(qsizetype at) const;
    Markup readTag(qsizetype at);
    bool readAttribute(qsizetype& pos, HtmlTag& tag);
    qsizetype readName(qsizetype pos) const;
    // Resolves the entity at `at` (an "&"); on success `end` is just after its ";".
    bool readEntity(qsizetype at, QString& resolved, qsizetype& end) const;
    QString decodeAttributeValue(QStringView raw) const;
    // First `c` at or after `from`, or -1; remembered, so broken pages do not cost quadratic time.
    qsizetype next(QChar c, qsizetype from);

    HtmlHandler& m_handler;
    int m_events;
    bool m_resolveEntities;
    QStringView m_text;

    struct Cached {
        QChar c;
        qsizetype from = -1;
        qsizetype at = -1;
    };
    Cached m_cache[3];
};
