#pragma once

#include "Dayloomctl.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace testsupport {

// One in-process run of dayloomctl with its streams captured.
struct ToolResult {
    int status;
    QString out;
    QString err;
};

inline ToolResult runDayloomctl(const QStringList& arguments) {
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    Dayloomctl tool;
    const int status = tool.run(arguments, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {status, out, err};
}

} // namespace testsupport
