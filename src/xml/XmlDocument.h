#pragma once

#include <QString>

#include <pugixml.hpp>

#include <initializer_list>
#include <utility>

class QByteArray;

namespace xml {

struct LoadStatus {
    bool ok = false;
    QString message;    // empty on success
    qint64 offset = -1; // byte offset of a parse error, -1 when not a parse error
};

// A whole XML document loaded from and saved to a file. White space between elements is not kept.
class Document {
public:
    Document() = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    LoadStatus loadFile(const QString& path);
    LoadStatus loadBytes(const QByteArray& bytes);

    // Atomic: a temporary file in the same folder, flushed to disk, renamed over the target.
    // A failure leaves the old file as it was. On failure, *error holds the reason.
    bool saveFile(const QString& path, QString* error = nullptr) const;
    QByteArray toBytes() const;

    pugi::xml_document& doc() { return m_doc; }
    const pugi::xml_document& doc() const { return m_doc; }
    pugi::xml_node root() const { return m_doc.document_element(); }

private:
    LoadStatus checked(const pugi::xml_parse_result& result);

    pugi::xml_document m_doc;
};

// Values for the $name variables of an XPath query. User and file text goes in here,
// never into the query text itself.
using Bindings = std::initializer_list<std::pair<const char*, QString>>;

// Both return nothing (an empty set, a null node) for a query that does not compile or evaluate.
pugi::xpath_node_set select(const pugi::xml_node& context, const char* query, Bindings bindings = {});
pugi::xml_node selectNode(const pugi::xml_node& context, const char* query, Bindings bindings = {});

// Calls visit(node, depth) for every descendant of `top` in document order (its children have
// depth 0), until visit returns false; false then. Never recursive: files may nest elements deeper
// than the stack would allow.
template <typename Visit> bool forEachDescendant(pugi::xml_node top, Visit&& visit) {
    struct Walker final : pugi::xml_tree_walker {
        Visit& visit;
        explicit Walker(Visit& v) : visit(v) {}
        bool for_each(pugi::xml_node& node) override { return visit(node, depth()); }
    } walker(visit);
    return top.traverse(walker);
}

QString toQString(const char* utf8);
QString name(const pugi::xml_node& node);
// The text of an element as XPath sees it: the text and CDATA of all its descendants joined.
QString text(const pugi::xml_node& element);
// The same, appended as UTF-8 to `out`.
void appendText(const pugi::xml_node& element, QByteArray& out);
QString attribute(const pugi::xml_node& element, const char* name);
pugi::xml_node appendTextElement(pugi::xml_node parent, const char* name, const QString& text);
// CDATA cannot hold "]]>": such text is split over several sections, which read back joined.
pugi::xml_node appendCDataElement(pugi::xml_node parent, const char* name, const QString& text);

} // namespace xml
