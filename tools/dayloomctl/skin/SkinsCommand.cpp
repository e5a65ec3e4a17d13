/*
 * Implements skins: lists every skin file CDayloomSkinX::ListSkins returns, with a short name
 * beside its full path.
 */
#include "skin/SkinsCommand.h"

#include "platform/Folders.h"
#include "skin/CDayloomSkinX.h"

#include <QDir>
#include <QTextStream>

int SkinsCommand::run(const QStringList& arguments, CommandContext& context) {
    if (!parse(arguments, {}, {}, context))
        return UsageError;
    const QDir root(ProgramFolder() + QStringLiteral("skin"));
    for (const QString& path : CDayloomSkinX::ListSkins()) {
        // The name render --skin takes: the file below skin/ without ".ini".
        QString name = root.relativeFilePath(path);
        // A file at skin/Midnight/Midnight.ini below the program folder is listed as
        // Midnight/Midnight; the suffix is matched without regard to case.
        if (name.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
            name.chop(4);
        context.out << name << '\t' << path << '\n';
    }
    return Success;
}
