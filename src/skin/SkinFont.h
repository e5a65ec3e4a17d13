#pragma once

#include <QFont>
#include <QString>

struct StyleFont;

// Fonts for cells: the skin's face when installed, else the face from the skin's font file, else
// a fallback, so text always draws.
namespace SkinFont {
// The family to draw with for a face of the style file ("Family" or "Family##/path/file.ttf").
QString resolveFamily(const QString& face);
QFont create(const StyleFont& font);
} // namespace SkinFont
