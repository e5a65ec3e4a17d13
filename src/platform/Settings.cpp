/*
 * Reads and writes the program's settings through one process-wide QSettings object, addressing
 * each value as "Section/Value". The reads that take a default return the stored value or that
 * default; those without one look the name up, ignoring case, in a fixed table of defaults, except
 * General/Language and Plugin/<category>, whose defaults depend on the user's language. Every
 * write or removal syncs at once and reports whether QSettings ended without error. The UI
 * language id kept here also picks the weather plugin and the skin.
 */
#include "platform/Settings.h"

#include "core/LanguageId.h"
#include "platform/Folders.h"

#include <QFileInfo>
#include <QSettings>

#include <array>

namespace settings {

namespace {
using enum Type;
// Values that are stored only ever gain new members at the end.
constexpr std::array definitions = {
    Definition{"General", "Language", Int, 0, ""}, // default: the user's UI language
    Definition{"General", "AutoUpdate", Bool, 0, ""},
    Definition{"General", "PreWallpaper", String, 0, ""},
    Definition{"Calendar", "SkinFile", String, 0, ""},
    Definition{"Calendar", "LunarPlugin", String, 0, "moonpage.dll"},
    Definition{"Calendar", "WorkDay", Int, 62, ""},
    Definition{"Calendar", "DBClickAddApt", Bool, 1, ""},
    Definition{"Calendar", "KeepWallPaper", Bool, 0, ""},
    Definition{"Calendar", "ShowDayTrayIcon", Bool, 1, ""},
    Definition{"Reminder", "RemindTime", Int, 15, ""},
    Definition{"Reminder", "AutoHideDur", Int, 0, ""},
    Definition{"Reminder", "SnoozeDuration", Int, 5, ""},
    Definition{"Reminder", "DismissWhenClose", Bool, 1, ""},
    Definition{"Wallpaper", "EnableAutoChange", Bool, 0, ""},
    Definition{"Wallpaper", "AutoChangeInteval", Int, 60, ""},
    Definition{"Wallpaper", "ChangeOrder", Int, 0, ""},
    Definition{"Wallpaper", "AutoChangeSkin", Bool, 0, ""},
    Definition{"Wallpaper", "PreWallpaper", String, 0, ""},
    Definition{"Desktop", "WallpaperCommand", String, 0, ""},
};

// Built on first use, by the first call into any settings function.
QSettings& profile() {
    // One object for the process: QSettings caches and writes back on its own.
    static QSettings instance(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quorvik"),
                              QStringLiteral("Dayloom"));
    return instance;
}

// The "/" makes the section a QSettings group: "Calendar" and "SkinFile" become
// "Calendar/SkinFile".
QString key(const QString& section, const QString& value) {
    return section + u'/' + value;
}
} // namespace

std::span<const Definition> table() {
    return definitions;
}

// A linear search ignoring case that returns the first match; the section matters, since
// "PreWallpaper" is listed under both General and Wallpaper.
const Definition* find(const QString& section, const QString& value) {
    for (const Definition& d : definitions) {
        if (section.compare(QLatin1String(d.section), Qt::CaseInsensitive) == 0 &&
            value.compare(QLatin1String(d.value), Qt::CaseInsensitive) == 0)
            return &d;
    }
    return nullptr;
}

int readInt(const QString& section, const QString& value, int defaultValue) {
    const QVariant stored = profile().value(key(section, value));
    bool ok = false;
    // toInt fails both for a missing value and for text that is not a number, and either gives
    // defaultValue.
    const int number = stored.toInt(&ok);
    return ok ? number : defaultValue;
}

QString readString(const QString& section, const QString& value, const QString& defaultValue) {
    const QVariant stored = profile().value(key(section, value));
    // A stored empty string is valid and is returned as is; only a missing value gives
    // defaultValue.
    return stored.isValid() ? stored.toString() : defaultValue;
}

namespace {
bool sync() {
    // sync writes pending changes and reloads; status() reports any failure of that pass.
    profile().sync();
    return profile().status() == QSettings::NoError;
}
} // namespace

bool writeInt(const QString& section, const QString& value, int number) {
    profile().setValue(key(section, value), number);
    return sync();
}

bool writeString(const QString& section, const QString& value, const QString& text) {
    profile().setValue(key(section, value), text);
    return sync();
}

bool remove(const QString& section, const QString& value) {
    profile().remove(key(section, value));
    return sync();
}

bool removeAll() {
    profile().clear();
    return sync();
}

int readInt(const QString& section, const QString& value) {
    if (section.compare(u"General", Qt::CaseInsensitive) == 0 && value.compare(u"Language", Qt::CaseInsensitive) == 0)
        return readInt(section, value, userDefaultLanguageId());
    const Definition* d = find(section, value);
    return readInt(section, value, d ? d->defaultInt : 0);
}

QString readString(const QString& section, const QString& value) {
    if (section.compare(u"Plugin", Qt::CaseInsensitive) == 0)
        return readString(section, value, pluginForCategory(value));
    const Definition* d = find(section, value);
    return readString(section, value, d ? QString::fromLatin1(d->defaultString) : QString());
}

bool readBool(const QString& section, const QString& value) {
    return readInt(section, value) != 0;
}

QString pluginForCategory(const QString& category) {
    QString fallback;
    if (category.compare(u"weather", Qt::CaseInsensitive) == 0)
        fallback = UiLanguage() == 2052 ? QStringLiteral("nimbrel.dll") : QStringLiteral("stratell.dll");
    // The three-argument readString is used, so no table lookup happens and other categories
    // default to an empty name.
    return readString(QStringLiteral("Plugin"), category, fallback);
}

QString location() {
    return profile().fileName();
}

} // namespace settings

namespace {
int uiLanguage = 1033;
}

int UiLanguage() {
    return uiLanguage;
}
void setUiLanguage(int languageId) {
    uiLanguage = languageId;
}

QString GetSkinFile() {
    QString skin = settings::readString(QStringLiteral("Calendar"), QStringLiteral("SkinFile"));
    skin.replace(u'\\', u'/');
    if (!skin.isEmpty() && QFileInfo(skin).isFile())
        return skin;
    // With UI language 2052 and no usable Calendar/SkinFile, this gives the program folder plus
    // "skin/Default/Default_Lunar.ini".
    return ProgramFolder() + (UiLanguage() == 2052 ? QStringLiteral("skin/Default/Default_Lunar.ini")
                                                   : QStringLiteral("skin/Default/Default.ini"));
}
