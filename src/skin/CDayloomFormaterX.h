#pragma once

#include "skin/DrawItem.h"

#include <QString>

#include <memory>

namespace xml {
class Document;
}
class CDayloomStyleX;

// A skin's layout file: the draw items of the calendar and the range of days it shows. Read-only.
class CDayloomFormaterX {
public:
    // `style` is used for the items' styles and not owned; it may be null (items get defaults).
    CDayloomFormaterX(const QString& path, CDayloomStyleX* style);
    ~CDayloomFormaterX();
    CDayloomFormaterX(const CDayloomFormaterX&) = delete;
    CDayloomFormaterX& operator=(const CDayloomFormaterX&) = delete;

    bool InitData();
    // Reads the layout from bytes instead of the file (names stay relative to the file's folder).
    bool InitDataFromBytes(const QByteArray& bytes);
    bool IsLoaded() const { return m_loaded; }
    QString GetLoadError() const { return m_loadError; }

    // The next item, or null after the last one until Reset. With rectOnly only kind, group and
    // rectangle are read.
    std::unique_ptr<DrawItem> GetNextDrawItem(bool rectOnly);
    void Reset();
    int itemCount() const;
    // With a trailing "/".
    QString GetFolder() const { return m_folder; }

    QString GetStartDay() const { return m_startDay; }
    QString GetEndDay() const { return m_endDay; }
    int GetStartWeekDay() const { return m_startWeekDay; }
    int GetEndWeekDay() const { return m_endWeekDay; }
    int GetShowOtherMonth() const { return m_showOtherMonth; }

private:
    bool begin();
    bool finishLoad(std::unique_ptr<xml::Document> doc, const QString& error);

    QString m_path;
    QString m_folder;
    CDayloomStyleX* m_style;
    std::unique_ptr<xml::Document> m_doc;
    struct Items;
    std::unique_ptr<Items> m_items;
    bool m_loaded = false;
    QString m_loadError;
    QString m_startDay = QStringLiteral("1");
    int m_startWeekDay = 0;
    QString m_endDay;
    int m_endWeekDay = 0;
    int m_showOtherMonth = 0;
};
