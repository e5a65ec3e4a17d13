#include "skin/BitmapFile.h"

#include <QFile>
#include <QImage>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtEndian>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr int BitsPerPixel = 32;
// Rows handled per read or write: large enough to keep system calls few, small enough to stay in cache.
constexpr int RowsPerChunk = 64;

qint64 rowStride(int width) {
    return ((qint64(BitsPerPixel) * width + 31) / 32) * 4;
}

void put16(char* at, quint16 v) {
    qToLittleEndian(v, at);
}
void put32(char* at, quint32 v) {
    qToLittleEndian(v, at);
}

// The picture in a layout whose rows are the pixel bytes: blue, green, red, alpha.
QImage pixelSource(const QImage& picture) {
    if (picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32_Premultiplied)
        return picture;
    return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// File rows first..first+count-1 (file row 0 is the picture's bottom row) into `out`, every pixel
// made opaque as a screen bitmap is.
void fileRows(const QImage& source, int first, int count, std::vector<char>& out) {
    const qint64 stride = rowStride(source.width());
    out.resize(size_t(stride * count));
    const int height = source.height();
    for (int r = 0; r < count; ++r) {
        const auto* in = reinterpret_cast<const quint32*>(source.constScanLine(height - 1 - (first + r)));
        auto* dst = reinterpret_cast<quint32*>(out.data() + stride * r);
        for (int x = 0; x < source.width(); ++x)
            dst[x] = qToLittleEndian(in[x] | 0xFF000000u);
    }
}
} // namespace

QByteArray BitmapFileHeaders(const QImage& picture) {
    QByteArray bytes(FileHeaderSize + InfoHeaderSize, '\0');
    char* p = bytes.data();
    const qint64 imageSize = rowStride(picture.width()) * picture.height();
    const quint32 offset = FileHeaderSize + InfoHeaderSize;
    p[0] = 'B';
    p[1] = 'M';
    put32(p + 2, quint32(offset + imageSize));
    put32(p + 10, offset);
    char* info = p + FileHeaderSize;
    put32(info + 0, InfoHeaderSize);
    put32(info + 4, quint32(picture.width()));
    put32(info + 8, quint32(picture.height()));
    put16(info + 12, 1);
    put16(info + 14, BitsPerPixel);
    put32(info + 20, quint32(imageSize));
    return bytes;
}

QByteArray BitmapFileBytes(const QImage& picture) {
    QByteArray bytes = BitmapFileHeaders(picture);
    if (picture.isNull())
        return bytes;
    const QImage source = pixelSource(picture);
    std::vector<char> rows;
    fileRows(source, 0, source.height(), rows);
    bytes.append(rows.data(), qsizetype(rows.size()));
    return bytes;
}

bool SaveBitmapFile(const QImage& picture, const QString& path, QString* error) {
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (picture.isNull())
        return fail(QStringLiteral("There is no picture to write."));
    const QImage source = pixelSource(picture);
    // The picture is made again at every render: a crash may lose it, but its name must never hold
    // half a file. So write beside it and rename over it, without waiting for the disk as QSaveFile
    // does (that wait doubled the time of a 4K write).
    QTemporaryFile file(QFileInfo(path).absolutePath() + QStringLiteral("/.Dayloom-XXXXXX.tmp"));
    if (!file.open())
        return fail(file.errorString());
    const QByteArray headers = BitmapFileHeaders(source);
    if (file.write(headers) != headers.size())
        return fail(file.errorString());
    std::vector<char> rows;
    for (int first = 0; first < source.height(); first += RowsPerChunk) {
        const int count = std::min(RowsPerChunk, source.height() - first);
        fileRows(source, first, count, rows);
        if (file.write(rows.data(), qint64(rows.size())) != qint64(rows.size()))
            return fail(file.errorString());
    }
    if (!file.flush())
        return fail(file.errorString());
    // Readable like any file the user makes: desktops read it in their own processes.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    file.setAutoRemove(false);
    return true;
}

bool SameAsBitmapFile(const QImage& picture, const QString& path) {
    if (picture.isNull())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QImage source = pixelSource(picture);
    const QByteArray headers = BitmapFileHeaders(source);
    const qint64 expectedSize = headers.size() + rowStride(source.width()) * source.height();
    if (file.size() != expectedSize || file.read(headers.size()) != headers)
        return false;
    std::vector<char> rows;
    QByteArray onDisk;
    for (int first = 0; first < source.height(); first += RowsPerChunk) {
        const int count = std::min(RowsPerChunk, source.height() - first);
        fileRows(source, first, count, rows);
        onDisk = file.read(qint64(rows.size()));
        if (onDisk.size() != qsizetype(rows.size()) || std::memcmp(onDisk.constData(), rows.data(), rows.size()) != 0)
            return false;
    }
    return true;
}
