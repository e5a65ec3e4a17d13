// The language-file reader: any bytes load or are refused, and every lookup then answers.
#include "l10n/Localization.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made once per process, together with its lang folder; each run then overwrites
    // lang/zh_cn.xml with the input and asks for language 2052.
    static QTemporaryDir program;
    static const bool ready = [] {
        setProgramFolder(program.path());
        return QDir().mkpath(program.filePath(QStringLiteral("lang")));
    }();
    // A failed folder setup aborts at once rather than running without a file.
    if (!ready)
        std::abort();
    QFile file(program.filePath(QStringLiteral("lang/zh_cn.xml")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
    file.close();

    // Start must report success exactly when 2052 becomes the current language; a failure leaves
    // some other language current.
    const bool loaded = l10n::Start(2052);
    if (loaded != (l10n::CurrentLanguage() == 2052))
        std::abort();
    // Every built-in string has some text, translated or not.
    for (const l10n::NumberedString& entry : l10n::BuiltInStrings()) {
        if (l10n::String(entry.id).isEmpty())
            std::abort();
    }
    if (l10n::Text(QStringLiteral("No subject")).isEmpty())
        std::abort();
    // These results are not checked; the lookups only must not crash on whatever the file held.
    l10n::MenuItemText(QStringLiteral("SystemTrayContext"), QStringLiteral("|4"));
    l10n::DialogItemText(QStringLiteral("PreferenceGeneral"), QStringLiteral("0"));
    l10n::FontName();
    return 0;
}
