#pragma once

#include <QString>

#include <optional>
#include <span>

// The user-interface texts: the built-in English ones, overridden by the language file chosen at
// start-up (ProgramFolder() + "lang/" + FileName(id)). Process-wide state, UI thread only.
namespace l10n {

constexpr int English = 1033;
constexpr int ChineseSimplified = 2052;

struct Language {
    int id; // Windows LANGID
    const char* fileName;
    const char* displayName;
};

struct NumberedString {
    unsigned id;
    const char* english;
};

// Loads the language file of languageId (0: the user's default) and the element named
// applicationKey in it. On failure the texts stay English and CurrentLanguage() is English;
// a previous Start is undone either way.
bool Start(int languageId, const QString& applicationKey = QStringLiteral("Dayloom"));
// Back to the built-in English texts, no font.
void Release();

// The translation of an English text; when there is none, the fallback if given, else the text itself.
QString Text(const QString& english);
QString Text(const QString& english, const QString& fallback);

// A numbered string: translated, else built-in English, else empty (FindString tells them apart).
QString String(unsigned id);
std::optional<QString> FindString(unsigned id);

// Translations for the menus and dialogs, keyed as the language file keys them: a menu item by
// its command id ("32772") or, for a popup, "parentKey|position" ("|4"); a dialog control by its
// id ("0" for the dialog itself) or, for id -1, by its English text. Nothing when untranslated.
std::optional<QString> MenuItemText(const QString& menuKey, const QString& itemKey);
std::optional<QString> DialogItemText(const QString& dialogKey, const QString& controlKey);

// The language loaded by Start, English when none was.
int CurrentLanguage();
// The face and point size every translated dialog uses. An empty name when no language file
// is loaded (keep the platform's font); a size of 0 means the face's default size.
QString FontName();
int FontSize();

// From the language table; an identifier it does not list gets English.
QString FileName(int languageId);
QString DisplayName(int languageId);
std::span<const Language> Languages();

// The English string table, ascending by number.
std::span<const NumberedString> BuiltInStrings();

} // namespace l10n
