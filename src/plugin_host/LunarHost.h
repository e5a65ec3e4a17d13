#pragma once

#include "core/DateTime.h"
#include "plugin_api/dayloom_plugin_api.h"

#include <QString>

// The lunar day record handed to the lunar library: empty when made, its strings released when it
// goes, whoever built them.
class LunarDay {
public:
    LunarDay() { dayloom_lunar_day_init(&m_raw); }
    ~LunarDay() { dayloom_lunar_day_release(&m_raw); }
    LunarDay(const LunarDay&) = delete;
    LunarDay& operator=(const LunarDay&) = delete;

    DayloomLunarDay* raw() { return &m_raw; }
    const DayloomLunarDay* raw() const { return &m_raw; }
    // Empties it again before another fill.
    void clear() {
        dayloom_lunar_day_release(&m_raw);
        dayloom_lunar_day_init(&m_raw);
    }

    QString holiday() const { return text(m_raw.text1); }
    QString term() const { return text(m_raw.text2); }
    static QString text(const DayloomString& s);

private:
    DayloomLunarDay m_raw;
};

// What the skin and the tray use of the lunar host; CLunar is the real one, tests put in their own.
class LunarHost {
public:
    virtual ~LunarHost() = default;
    // Non-zero when `day` was filled for `date`; 0 without a library or export.
    virtual int GetLunarDay(LunarDay& day, const DateTime& date) = 0;
    // The format with its tags expanded for `day`; empty without a library or export.
    virtual QString GetStringByTAG(const LunarDay& day, const QString& format) = 0;
    // The library's image text for the format and day; empty without a library or export.
    virtual QString GetImage(const LunarDay& day, const QString& format) = 0;
};
