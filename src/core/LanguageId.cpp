#include "core/LanguageId.h"

#include <QLocale>

int languageIdFromLocale(const QLocale&) { return 1033; }
int userDefaultLanguageId() { return languageIdFromLocale(QLocale::system()); }
