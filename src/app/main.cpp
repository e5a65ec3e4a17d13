#include "app/Startup.h"
#include "platform/SingleInstance.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    // A second start ends here, silently, before anything else is set up.
    SingleInstance instance;
    if (!instance.acquire())
        return 0;
    QCoreApplication app(argc, argv);
    startup::prepare(QCoreApplication::applicationFilePath());
    // The tray and the main window take over from here.
    return app.exec();
}
