/*
 * Keeps the events file in memory as one XML document that is shared by reference-counted users,
 * and reads, replaces, deletes and saves Event elements in it. InitData counts a user and loads
 * the file on the first call, first creating an empty file when that is allowed. CleanUp saves
 * pending changes, drops a user, and unloads when the last user leaves with nothing unsaved. A UID
 * lookup goes through a lazily built hash while the document has the plain shape, and through
 * XPath otherwise. A walk list with a cursor serves NextEvent, and a decoded snapshot serves
 * storedEvents until a change clears it.
 */
#include "events/CalendarEventProviderX.h"

#include "events/EventXml.h"
#include "l10n/Localization.h"
#include "platform/Folders.h"
#include "platform/Trace.h"
#include "xml/XmlDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {
// True only for an element node whose name matches exactly and with case; text, comment and other
// node kinds always fail.
bool isElement(const pugi::xml_node& node, const char* name) {
    return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}
} // namespace

CCalendarEventProviderX::CCalendarEventProviderX() = default;

CCalendarEventProviderX::~CCalendarEventProviderX() {
    // This runs when the static instance is destroyed at exit, so a save failure here can only be
    // traced.
    if (m_loaded && m_dirty && !SaveFile())
        trace("CCalendarEventProviderX::~CCalendarEventProviderX->Save failed: %s", qPrintable(m_lastError));
}

CCalendarEventProviderX& CCalendarEventProviderX::instance() {
    // A function-local static is built on the first call and destroyed at program exit, which is
    // what triggers the save in the destructor.
    static CCalendarEventProviderX store;
    return store;
}

QString CCalendarEventProviderX::defaultPath() {
    const QString besideProgram = ProgramFolder() + QStringLiteral("calendar.xml");
    // Probing by opening for reading means the file beside the program wins only if it can
    // actually be opened; otherwise the application-data path is returned even when that file does
    // not exist yet, and load may then create it.
    QFile probe(besideProgram);
    if (probe.open(QIODevice::ReadOnly))
        return besideProgram;
    return AppDataFolder() + QStringLiteral("Dayloom/calendar.xml");
}

bool CCalendarEventProviderX::InitData(const QString& path) {
    // Every call counts a user, even when the data is already loaded or the load fails; the
    // failing path calls CleanUp, which takes the count back.
    ++m_refCount;
    trace("CCalendarEventProviderX --> I init data, nRefCount=%d", m_refCount);
    // Once loaded, `path` is ignored, so a second caller asking for another file still gets the
    // first one.
    if (m_loaded)
        return true;
    trace("CCalendarEventProviderX --> I need load data file.");
    if (!load(path.isEmpty() ? defaultPath() : path)) {
        // Nothing was loaded and nothing is dirty, so CleanUp only undoes the increment and, at a
        // count of zero, resets the walk, index and document.
        CleanUp();
        return false;
    }
    m_loaded = true;
    trace("CCalendarEventProviderX::InitData->Success.");
    return true;
}

bool CCalendarEventProviderX::load(const QString& path) {
    // Cleared first so that lastError describes this load only.
    m_lastError.clear();
    // The empty file holds just a CalendarEvents root element, which is exactly what the root
    // check below accepts.
    if (m_createMissing && !QFileInfo::exists(path)) {
        // A new installation: start an empty events file so the first event can be saved.
        QDir().mkpath(QFileInfo(path).absolutePath());
        xml::Document empty;
        empty.doc().append_child("CalendarEvents");
        if (!empty.saveFile(path, &m_lastError)) {
            trace("CCalendarEventProviderX::InitData->Cannot create %s: %s", qPrintable(path), qPrintable(m_lastError));
            return false;
        }
    }
    // Parsing goes into a fresh document, and m_document is replaced only after the parse and the
    // root check succeed, so a failing load leaves the members untouched.
    auto document = std::make_unique<xml::Document>();
    const xml::LoadStatus status = document->loadFile(path);
    if (!status.ok) {
        // For example, a message "x" with offset 17 gives "x at byte 17"; a negative offset means
        // there is no position, and the message stands alone.
        m_lastError = status.offset >= 0 ? QStringLiteral("%1 at byte %2").arg(status.message).arg(status.offset)
                                         : status.message;
        trace("CCalendarEventProviderX::InitData->Fail to parse the xml document.");
        return false;
    }
    if (!isElement(document->root(), "CalendarEvents")) {
        m_lastError = QStringLiteral("The root element is not CalendarEvents");
        trace("CCalendarEventProviderX::InitData->Query //Event return empty.");
        return false;
    }
    m_document = std::move(document);
    // The cached snapshot belongs to the previous document and must not outlive the swap.
    documentChanged();
    m_path = path;
    m_dirty = false;
    m_indexed = false;
    // This must come before RestartWalk, because eventNodes chooses between direct children and an
    // XPath search by m_plainShape.
    checkShape();
    // The text is looked up once here and then passed to every EventXml::read, rather than once
    // per event.
    m_noSubject = l10n::Text(QStringLiteral("No subject"));
    RestartWalk();
    return true;
}

void CCalendarEventProviderX::unload() {
    // The walk and the index hold nodes that point into the document, so they are cleared before
    // the document is released.
    m_walk.clear();
    m_cursor = 0;
    m_index.clear();
    m_ambiguous.clear();
    m_indexed = false;
    documentChanged();
    m_document.reset();
    m_loaded = false;
    trace("CCalendarEventProviderX --> I Released.");
}

void CCalendarEventProviderX::CleanUp() {
    // The save is attempted whatever the count; if it fails, m_dirty stays true and the check
    // below keeps the document.
    if (m_dirty)
        SaveFile();
    // This guard keeps an unmatched CleanUp from driving the count below zero.
    if (m_refCount > 0)
        --m_refCount;
    trace("CCalendarEventProviderX --> I clean up data, nRefCount=%d", m_refCount);
    if (m_refCount > 0)
        return;
    if (m_loaded && m_dirty) {
        // The save failed: dropping the document now would lose the changes. Keep it, so the next
        // user or the destructor saves it.
        trace("CCalendarEventProviderX::CleanUp->Unsaved changes kept in memory: %s", qPrintable(m_lastError));
        return;
    }
    unload();
}

void CCalendarEventProviderX::checkShape() {
    // Plain: no Event or CalendarEvents element below the root's children, so the events are exactly
    // the Event children of the root and the index answers as the queries would.
    m_plainShape = xml::forEachDescendant(m_document->root(), [](const pugi::xml_node& node, int depth) {
        // Direct children of the root are accepted at any name; any deeper Event or CalendarEvents
        // element makes the shape not plain.
        return depth == 0 || (!isElement(node, "Event") && !isElement(node, "CalendarEvents"));
    });
}

// Built at the first lookup, so a load for a walk (every render) does not pay for it.
void CCalendarEventProviderX::rebuildIndex() {
    m_index.clear();
    m_ambiguous.clear();
    // The flag is set before filling, so findEvent does not rebuild again, and WriteEvent and
    // DeleteEvent can update the index incrementally from then on.
    m_indexed = true;
    const pugi::xml_node root = m_document->root();
    // Only direct children are read, which matches the events only in the plain shape; the index
    // is built only from findEvent in that shape.
    for (const pugi::xml_node event : root.children("Event"))
        indexNode(event);
}

void CCalendarEventProviderX::indexNode(const pugi::xml_node& event) {
    int uids = 0;
    // Rebuilds go in document order, so the first element with a UID keeps the entry. For example,
    // if two events both have UID "a", the first is indexed and the second marks "a" as ambiguous.
    for (const pugi::xml_node field : event.children("UID")) {
        ++uids;
        const QString uid = xml::text(field);
        const auto existing = m_index.constFind(uid);
        if (existing == m_index.cend())
            m_index.insert(uid, event);
        else if (existing.value() != event)
            m_ambiguous.insert(uid);
    }
    // Every UID of an element that has several of them is ambiguous, because replacing or deleting
    // that element touches several entries.
    if (uids > 1) {
        for (const pugi::xml_node field : event.children("UID"))
            m_ambiguous.insert(xml::text(field));
    }
}

pugi::xml_node CCalendarEventProviderX::eventsParent() const {
    // Outside the plain shape this is the first CalendarEvents found anywhere, and it can be a
    // null node, which makes WriteEvent fail.
    return m_plainShape ? m_document->root() : xml::selectNode(m_document->doc(), "//CalendarEvents");
}

pugi::xml_node CCalendarEventProviderX::findEvent(const QString& uid) {
    if (m_plainShape) {
        if (!m_indexed)
            rebuildIndex();
        // An unknown UID yields a default, null node, which callers test as false.
        return m_index.value(uid);
    }
    // The UID is passed as an XPath variable, so quotes or brackets in it cannot change the
    // expression.
    return xml::selectNode(m_document->doc(), "//CalendarEvents/Event[UID=$uid]", {{"uid", uid}});
}

std::vector<pugi::xml_node> CCalendarEventProviderX::eventNodes() const {
    std::vector<pugi::xml_node> nodes;
    if (m_plainShape) {
        for (const pugi::xml_node event : m_document->root().children("Event"))
            nodes.push_back(event);
    } else {
        // Outside the plain shape, every Event element anywhere in the document is listed.
        for (const pugi::xpath_node& event : xml::select(m_document->doc(), "//Event"))
            nodes.push_back(event.node());
    }
    return nodes;
}

void CCalendarEventProviderX::RestartWalk() {
    if (!m_document)
        return;
    m_walk = eventNodes();
    m_cursor = 0;
}

std::shared_ptr<const StoredEvents> CCalendarEventProviderX::storedEvents() {
    // When nothing is loaded, a new empty snapshot is returned on each call and is never cached.
    if (!m_loaded)
        return std::make_shared<const StoredEvents>(std::vector<CCalendarEvent>());
    // The snapshot is shared until documentChanged resets it; callers that still hold the old
    // pointer keep the old, unchanging events.
    if (!m_decoded) {
        const std::vector<pugi::xml_node> nodes = eventNodes();
        // Each record is constructed with this store as its owner before EventXml::read fills it.
        std::vector<CCalendarEvent> events(nodes.size(), CCalendarEvent(this));
        for (std::size_t i = 0; i < nodes.size(); ++i)
            EventXml::read(nodes[i], events[i], m_noSubject);
        m_decoded = std::make_shared<const StoredEvents>(std::move(events));
    }
    return m_decoded;
}

std::unique_ptr<CCalendarEvent> CCalendarEventProviderX::NextEvent() {
    // The cursor advances only when an event is read, so once it reaches the end, every later call
    // returns null until RestartWalk.
    if (!m_loaded || m_cursor >= m_walk.size())
        return nullptr;
    auto record = std::make_unique<CCalendarEvent>(this);
    EventXml::read(m_walk[m_cursor++], *record, m_noSubject);
    return record;
}

std::unique_ptr<CCalendarEvent> CCalendarEventProviderX::GetEvent(const QString& uid) {
    if (uid.isEmpty() || !m_loaded)
        return nullptr;
    const pugi::xml_node event = findEvent(uid);
    if (!event)
        return nullptr;
    auto record = std::make_unique<CCalendarEvent>(this);
    EventXml::read(event, *record, m_noSubject);
    return record;
}

bool CCalendarEventProviderX::WriteEvent(CCalendarEvent& record) {
    if (!m_loaded)
        return false;
    // An empty UID marks a new event. If no UID can be made for it, the call fails before anything
    // in the document changes.
    const bool isNew = record.UID.isEmpty();
    if (isNew) {
        record.UID = newEventUid();
        if (record.UID.isEmpty())
            return false;
    }
    // This also changes the caller's record; for example, an Inteval of 0 or -3 becomes 1.
    record.Recurrence.Inteval = std::max(record.Recurrence.Inteval, 1);
    pugi::xml_node parent = eventsParent();
    if (!parent)
        return false;
    // A new event skips the lookup. An existing UID that is not found is appended at the end of
    // the parent, like a new event.
    const pugi::xml_node existing = isNew ? pugi::xml_node() : findEvent(record.UID);
    // A replacement takes the old element's place, so the event keeps its position in the file.
    pugi::xml_node container = existing ? existing.parent() : parent;
    // The new element is inserted before the old one, filled, and only then is the old one
    // removed, so the replacement ends up at the same position.
    pugi::xml_node event =
        existing ? container.insert_child_before("Event", existing) : container.append_child("Event");
    if (!event)
        return false;
    EventXml::fill(event, record);
    documentChanged();
    if (existing) {
        // Walk entries that point at the old element are redirected, so a walk in progress reads
        // the new content at the same place.
        for (pugi::xml_node& walked : m_walk) {
            if (walked == existing)
                walked = event;
        }
        container.remove_child(existing);
        if (m_indexed) {
            // An ambiguous UID may belong to other elements, or the removed element may have held
            // other UIDs, so only a full rebuild restores first-in-document-order entries.
            if (m_ambiguous.contains(record.UID))
                rebuildIndex();
            else
                m_index.insert(record.UID, event);
        }
    } else if (m_indexed) {
        // The element was appended last, so indexing it alone keeps the rule that the first
        // element in document order owns each UID.
        indexNode(event);
    }
    m_dirty = true;
    return true;
}

bool CCalendarEventProviderX::DeleteEvent(const CCalendarEvent& record) {
    if (!m_loaded || record.UID.isEmpty())
        return false;
    const pugi::xml_node event = findEvent(record.UID);
    if (!event)
        return false;
    // The walk goes on after the deleted event, whichever it was.
    for (std::size_t i = m_walk.size(); i-- > 0;) {
        if (m_walk[i] == event) {
            m_walk.erase(m_walk.begin() + std::ptrdiff_t(i));
            if (i < m_cursor)
                --m_cursor;
        }
    }
    // The parent is taken from the element itself, because outside the plain shape it need not be
    // the root.
    event.parent().remove_child(event);
    documentChanged();
    if (m_indexed) {
        if (m_ambiguous.contains(record.UID))
            rebuildIndex(); // another element may hold this UID too
        else
            m_index.remove(record.UID);
    }
    m_dirty = true;
    return true;
}

bool CCalendarEventProviderX::SaveFile(const QString& path) {
    if (!m_loaded)
        return false;
    // Paths are compared without case, so the loaded path spelled with different case counts as
    // the loaded file.
    const bool toLoadedFile = path.isEmpty() || path.compare(m_path, Qt::CaseInsensitive) == 0;
    // A clean document is not rewritten to its own file, but saving to any other path always
    // writes.
    if (!m_dirty && toLoadedFile)
        return true;
    m_lastError.clear();
    if (!m_document->saveFile(path.isEmpty() ? m_path : path, &m_lastError)) {
        trace("CCalendarEventProviderX::SaveFile->%s", qPrintable(m_lastError));
        return false;
    }
    // A copy saved elsewhere leaves the flag set, since the loaded file still lacks the changes.
    if (toLoadedFile)
        m_dirty = false;
    return true;
}
