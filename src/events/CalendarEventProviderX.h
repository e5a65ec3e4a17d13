#pragma once

#include "events/CalendarEventProvider.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <pugixml.hpp>

#include <memory>
#include <vector>

namespace xml {
class Document;
}

// The event store over the events file: the whole file as one XML document in memory while at
// least one user holds a reference.
class CCalendarEventProviderX : public CCalendarEventProvider {
public:
    CCalendarEventProviderX();
    ~CCalendarEventProviderX() override;
    CCalendarEventProviderX(const CCalendarEventProviderX&) = delete;
    CCalendarEventProviderX& operator=(const CCalendarEventProviderX&) = delete;

    // The store of the user's events file, for the whole run; saves at exit when changed.
    static CCalendarEventProviderX& instance();

    // Where the user's events file lives: "calendar.xml" beside the program when present,
    // else Dayloom/calendar.xml in the application-data folder.
    static QString defaultPath();

    bool InitData(const QString& path = QString()) override;
    void RestartWalk() override;
    void CleanUp() override;
    bool IsLoaded() const override { return m_loaded; }
    bool WriteEvent(CCalendarEvent& record) override;
    bool DeleteEvent(const CCalendarEvent& record) override;
    bool SaveFile(const QString& path = QString()) override;
    std::unique_ptr<CCalendarEvent> GetEvent(const QString& uid) override;
    std::unique_ptr<CCalendarEvent> NextEvent() override;

    // A first load of a file that does not exist creates it empty (and its folder), so a new
    // installation can save events. Read-only callers switch this off.
    void setCreateMissingFile(bool create) { m_createMissing = create; }
    bool isDirty() const { return m_dirty; }
    int referenceCount() const { return m_refCount; }
    QString filePath() const { return m_path; }
    // Why the last InitData or SaveFile failed, for messages and logs.
    QString lastError() const { return m_lastError; }

protected:
    // Decoded once per version of the document: every render and every events list asks again.
    std::shared_ptr<const StoredEvents> storedEvents() override;

private:
    pugi::xml_node findEvent(const QString& uid);
    pugi::xml_node eventsParent() const;
    void checkShape();
    std::vector<pugi::xml_node> eventNodes() const;
    void documentChanged() { m_decoded.reset(); }
    void rebuildIndex();
    void indexNode(const pugi::xml_node& event);
    bool load(const QString& path);
    void unload();

    bool m_dirty = false;
    std::unique_ptr<xml::Document> m_document;
    std::vector<pugi::xml_node> m_walk;
    std::size_t m_cursor = 0;
    QString m_path;
    bool m_loaded = false;
    int m_refCount = 0;

    bool m_createMissing = true;
    QString m_lastError;
    // UID → the first Event element in document order with that UID, in step with the document
    // while it has the plain shape (Event elements only directly under the root); other
    // documents are searched with XPath.
    QHash<QString, pugi::xml_node> m_index;
    QSet<QString> m_ambiguous; // UIDs held by several elements, or by elements with several UIDs
    bool m_plainShape = false;
    bool m_indexed = false;
    QString m_noSubject; // the localised default subject, looked up once per load
    std::shared_ptr<const StoredEvents> m_decoded;
};
