/*
 * Wraps a pugixml document with Qt types for loading, saving and XPath queries. Each load goes
 * through checked, which accepts only a parse with exactly one root element and otherwise empties
 * the document, so after a failed load the document is empty. Saving writes indented UTF-8 unless
 * the tree is deep. The free functions run bound XPath queries and convert names, attributes and
 * text between UTF-8 and QString.
 */
#include "xml/XmlDocument.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include <new>

namespace xml {

namespace {
// pugixml trims nothing and keeps no white-space-only text between elements with these flags.
constexpr unsigned ParseFlags = pugi::parse_default | pugi::parse_declaration;

struct ByteWriter final : pugi::xml_writer {
    QByteArray bytes;
    void write(const void* data, size_t size) override {
        bytes.append(static_cast<const char*>(data), qsizetype(size));
    }
};
} // namespace

LoadStatus Document::loadBytes(const QByteArray& bytes) {
    return checked(m_doc.load_buffer(bytes.constData(), size_t(bytes.size()), ParseFlags, pugi::encoding_auto));
}

LoadStatus Document::checked(const pugi::xml_parse_result& result) {
    if (!result) {
        // The partial tree from a failed parse is discarded along with any earlier content.
        m_doc.reset();
        return {false, QString::fromUtf8(result.description()), qint64(result.offset)};
    }
    int roots = 0;
    for (const pugi::xml_node node : m_doc.children())
        roots += node.type() == pugi::node_element ? 1 : 0;
    // pugixml reads fragments; a document has exactly one root.
    if (roots != 1) {
        m_doc.reset();
        return {false, roots ? QStringLiteral("More than one root element") : QStringLiteral("No root element"), 0};
    }
    return {true, {}, -1};
}

LoadStatus Document::loadFile(const QString& path) {
    // The old content is dropped even when the file cannot be opened.
    m_doc.reset();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, file.errorString(), -1};
    // Read straight into a buffer the document then owns and parses in place: no second copy.
    const qint64 size = file.size();
    // The buffer comes from pugixml's own allocator because the document frees it with the
    // matching deallocator. The size is at least 1 so an empty file still gets a buffer.
    void* buffer = pugi::get_memory_allocation_function()(size_t(std::max<qint64>(size, 1)));
    if (!buffer)
        return {false, QStringLiteral("Out of memory"), -1};
    const qint64 read = size > 0 ? file.read(static_cast<char*>(buffer), size) : 0;
    if (read != size) {
        // The buffer was never handed to the document, so it is freed here.
        pugi::get_memory_deallocation_function()(buffer);
        return {false, file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("Short read"), -1};
    }
    const pugi::xml_parse_result result =
        m_doc.load_buffer_inplace_own(buffer, size_t(size), ParseFlags, pugi::encoding_auto);
    return checked(result);
}

namespace {
// Indentation grows with depth, so a file nesting thousands of levels would be written in
// quadratic size; such a document is written without it.
constexpr int IndentedDepthLimit = 64;

bool shallow(const pugi::xml_node& top) {
    return forEachDescendant(top, [](const pugi::xml_node&, int depth) { return depth < IndentedDepthLimit; });
}
} // namespace

QByteArray Document::toBytes() const {
    ByteWriter writer;
    // format_raw writes no indentation or line breaks, so a tree 64 levels deep or more is written
    // compactly.
    m_doc.save(writer, "\t", shallow(m_doc) ? pugi::format_default : pugi::format_raw, pugi::encoding_utf8);
    return writer.bytes;
}

bool Document::saveFile(const QString& path, QString* error) const {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // anywhere leaves the old file as it was.
    QSaveFile file(path);
    QByteArray bytes;
    try {
        bytes = toBytes();
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QStringLiteral("Out of memory");
        return false;
    }
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

namespace {
pugi::xpath_node_set evaluate(const pugi::xml_node& context, const char* query, Bindings bindings) {
    pugi::xpath_variable_set variables;
    std::vector<QByteArray> keep;
    // The UTF-8 copies are kept for the whole evaluation, and reserving in advance stops push_back
    // from moving them.
    keep.reserve(bindings.size());
    for (const auto& [key, value] : bindings) {
        keep.push_back(value.toUtf8());
        variables.set(key, keep.back().constData());
    }
#ifdef PUGIXML_NO_EXCEPTIONS
    pugi::xpath_query compiled(query, &variables);
    // Without exceptions, a query that does not compile gives an empty set, just as a thrown
    // xpath_exception does below.
    if (!compiled)
        return {};
    return compiled.evaluate_node_set(context);
#else
    try {
        pugi::xpath_query compiled(query, &variables);
        return compiled.evaluate_node_set(context);
    } catch (const pugi::xpath_exception&) {
        return {};
    }
#endif
}
} // namespace

pugi::xpath_node_set select(const pugi::xml_node& context, const char* query, Bindings bindings) {
    if (!context)
        return {};
    pugi::xpath_node_set set = evaluate(context, query, bindings);
    // Sorting puts the nodes in document order.
    set.sort();
    return set;
}

pugi::xml_node selectNode(const pugi::xml_node& context, const char* query, Bindings bindings) {
    if (!context)
        return {};
    const pugi::xpath_node_set set = evaluate(context, query, bindings);
    // pugixml's first() returns the first node in document order, so the set needs no sort here.
    return set.empty() ? pugi::xml_node() : set.first().node();
}

QString toQString(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QString name(const pugi::xml_node& node) {
    return QString::fromUtf8(node.name());
}

void appendText(const pugi::xml_node& top, QByteArray& out) {
    // Every text and CDATA node below top is appended in visit order; elements only add the text
    // they contain.
    forEachDescendant(top, [&out](const pugi::xml_node& node, int) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            out += node.value();
        return true;
    });
}

QString text(const pugi::xml_node& element) {
    QByteArray joined;
    appendText(element, joined);
    return QString::fromUtf8(joined);
}

QString attribute(const pugi::xml_node& element, const char* name) {
    return QString::fromUtf8(element.attribute(name).value());
}

pugi::xml_node appendTextElement(pugi::xml_node parent, const char* name, const QString& text) {
    pugi::xml_node element = parent.append_child(name);
    element.append_child(pugi::node_pcdata).set_value(text.toUtf8().constData());
    return element;
}

pugi::xml_node appendCDataElement(pugi::xml_node parent, const char* name, const QString& text) {
    pugi::xml_node element = parent.append_child(name);
    const QByteArray bytes = text.toUtf8();
    qsizetype start = 0;
    // "a]]>b" becomes the sections "a]]" and ">b", which read back as "a]]>b".
    for (qsizetype end = bytes.indexOf("]]>"); end >= 0; end = bytes.indexOf("]]>", start)) {
        // Cut between "]]" and ">" so no section holds the terminator.
        element.append_child(pugi::node_cdata).set_value(bytes.mid(start, end + 2 - start).constData());
        start = end + 2;
    }
    element.append_child(pugi::node_cdata).set_value(bytes.mid(start).constData());
    return element;
}

} // namespace xml
