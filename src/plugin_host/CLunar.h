#pragma once

#include "plugin_host/LunarHost.h"
#include "platform/SharedLibrary.h"

// The lunar host: the chosen lunar library from lunar/ in the program folder, and the three calls
// forwarded to it. A missing library or export gives no result and no message.
class CLunar : public LunarHost {
public:
    CLunar() = default;
    ~CLunar() override;
    CLunar(const CLunar&) = delete;
    CLunar& operator=(const CLunar&) = delete;

    // Unloads what is loaded, then loads ProgramFolder() + "lunar/" + fileName ("moonpage.dll" is
    // read as moonpage.so). False when nothing could be loaded.
    bool SetPlugInFile(const QString& fileName);
    void Unload();
    bool isLoaded() const { return m_library.isLoaded(); }

    int GetLunarDay(LunarDay& day, const DateTime& date) override;
    QString GetStringByTAG(const LunarDay& day, const QString& format) override;
    QString GetImage(const LunarDay& day, const QString& format) override;

private:
    // Each export is looked up on its first use after loading, once.
    template <typename Function> Function entry(Function& cached, bool& looked, const char* name);

    SharedLibrary m_library;
    DayloomGetLunarCalendarDayFn m_getDay = nullptr;
    DayloomLunarGetStringByTAGFn m_getString = nullptr;
    DayloomLunarGetImageFn m_getImage = nullptr;
    bool m_lookedDay = false;
    bool m_lookedString = false;
    bool m_lookedImage = false;
};
