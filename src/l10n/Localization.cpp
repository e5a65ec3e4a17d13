#include "l10n/Localization.h"
