/*
 * Maps a style's face text to a font family that can be drawn, and builds QFonts from style
 * records. resolveFamily splits "Family##file" and tries the installed family first, then the
 * families the file registers, then Arial, then the system's general font. Results are cached per
 * face text under a mutex. Fonts are registered through familiesOfFile, whose cache has no lock of
 * its own; in this file its only caller is resolveFamily, which holds that mutex.
 */
#include "skin/SkinFont.h"

#include "platform/Trace.h"
#include "skin/StyleData.h"

#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QStringList>

namespace {
QString genericSansSerif() {
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

// A font file is added once per process: adding it again for every cell would pile up copies.
QStringList familiesOfFile(const QString& file) {
    // A file that fails to load is cached with no families, so it is not tried again.
    static QHash<QString, QStringList> added;
    const auto it = added.constFind(file);
    if (it != added.constEnd())
        return *it;
    const int id = QFontDatabase::addApplicationFont(file);
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    if (id < 0)
        trace("SkinFont::familiesOfFile->Cannot load font file: %s.", qPrintable(file));
    added.insert(file, families);
    return families;
}
} // namespace

QString SkinFont::resolveFamily(const QString& face) {
    static QMutex mutex;
    static QHash<QString, QString> resolved;
    QMutexLocker lock(&mutex);
    const auto it = resolved.constFind(face);
    if (it != resolved.constEnd())
        return *it;

    // "Tahoma##C:/f.ttf" gives the family "Tahoma" and the file "C:/f.ttf"; text without "##" is
    // all family and no file.
    const qsizetype split = face.indexOf(QStringLiteral("##"));
    const QString family = (split >= 0 ? face.left(split) : face).trimmed();
    const QString file = split >= 0 ? face.mid(split + 2).trimmed() : QString();
    QString found;
    if (!family.isEmpty() && QFontDatabase::hasFamily(family)) {
        found = family;
    } else if (!file.isEmpty()) {
        const QStringList families = familiesOfFile(file);
        // When more than one family matches regardless of case, the last one wins.
        for (const QString& f : families)
            if (f.compare(family, Qt::CaseInsensitive) == 0)
                found = f;
        // A file whose family is spelled differently from the skin's face still holds the
        // font the skin meant.
        if (found.isEmpty() && !families.isEmpty())
            found = families.front();
    } else if (QFontDatabase::hasFamily(QStringLiteral("Arial"))) {
        found = QStringLiteral("Arial");
    }
    if (found.isEmpty())
        found = genericSansSerif();
    resolved.insert(face, found);
    return found;
}

QFont SkinFont::create(const StyleFont& style) {
    QFont font(resolveFamily(style.face));
    font.setStyleHint(QFont::SansSerif);
    // A size of 0 or below draws at 8 points.
    font.setPointSizeF(style.size > 0 ? qreal(style.size) : 8.0);
    font.setBold(style.weight & StyleWeightBold);
    font.setItalic(style.weight & StyleWeightItalic);
    font.setUnderline(style.weight & StyleWeightUnderline);
    font.setStrikeOut(style.weight & StyleWeightStrikeOut);
    font.setStyleStrategy(style.quality ? QFont::PreferAntialias : QFont::NoAntialias);
    return font;
}
