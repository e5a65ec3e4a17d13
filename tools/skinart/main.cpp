#include "SkinArt.h"

#include <QGuiApplication>

#include <cstdio>

// Usage: dayloom_skinart PROGRAM_FOLDER
int main(int argc, char** argv) {
    // Fonts need a GUI application; there is no screen at build time.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: dayloom_skinart PROGRAM_FOLDER\n");
        return 2;
    }
    QString error;
    if (!skinart::writeAll(QString::fromLocal8Bit(argv[1]), error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
