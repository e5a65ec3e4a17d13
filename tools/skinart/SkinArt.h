#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

// The pictures the shipped skins use, drawn here rather than kept as binary files, so they can be
// changed and reviewed like code.
namespace skinart {

// What skins paint behind their icons; the renderer drops it.
inline const QColor KeyColour(0, 128, 128);

// 15 event icons of 16 x 16 in one 240 x 16 bitmap on the key colour.
QImage eventIcons();

struct DigitLook {
    QSize cell;        // one digit
    QString family;    // an installed family
    int pixelSize = 0; // glyph height
    bool bold = false;
    QColor top; // fill runs from top to bottom colour
    QColor bottom;
    QColor shadow; // transparent for none
};

// The digits 0 to 9 side by side. Pixels the glyphs do not touch are the key colour with zero
// alpha, so the strip works both for alpha-aware drawing and for the colour key.
QImage digitStrip(const DigitLook& look);

// The dark, faintly lit panel behind the compact skin, made for its exact size so stretching
// does not blur it.
QImage midnightPanel(QSize size);

// Writes every picture below the program folder; false with a message when a file fails.
bool writeAll(const QString& programFolder, QString& error);

} // namespace skinart
