// Writes the Dashboard weather icons: every condition both plugins name, "Sun", and the 28 moon phases.
#include "WeatherIconPainter.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

// Creates the output folder, with any missing parents, then writes one 128-pixel PNG per table
// name and per moon phase 0 to 27, each file named after its icon, so "None" gives a fully
// transparent None.png. The first failed save stops the run with exit code 1, and a wrong argument
// count returns 2.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: weathericons OUTPUT-FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "weathericons: cannot create %s\n", argv[1]);
        return 1;
    }
    QStringList names = weathericons::conditionNames();
    for (int phase = 0; phase < 28; ++phase)
        names << QString::number(phase);
    for (const QString& name : names) {
        const QString path = folder + u'/' + name + QStringLiteral(".png");
        if (!weathericons::draw(name, 128).save(path, "PNG")) {
            std::fprintf(stderr, "weathericons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
