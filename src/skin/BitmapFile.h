#pragma once

#include <QByteArray>
#include <QString>

class QImage;

// The wallpaper picture as an uncompressed 32-bit Windows bitmap, rows bottom-up, every pixel
// opaque (what lies below a translucent pixel is black).

// The 14-byte file header and 40-byte information header of the picture.
QByteArray BitmapFileHeaders(const QImage& picture);
// The whole file in memory.
QByteArray BitmapFileBytes(const QImage& picture);
// Replaces the file atomically; false (with the reason in *error) when it could not be written.
bool SaveBitmapFile(const QImage& picture, const QString& path, QString* error = nullptr);
// True only when the file holds exactly what SaveBitmapFile would write.
bool SameAsBitmapFile(const QImage& picture, const QString& path);
