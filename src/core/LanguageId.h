#pragma once

class QLocale;

// Windows language identifiers (LANGID: 1033 English (US), 2052 Chinese (Simplified)), which
// the settings and the language files are keyed by on every platform.
int languageIdFromLocale(const QLocale& locale);
// The user's default UI language, from the system locale.
int userDefaultLanguageId();
