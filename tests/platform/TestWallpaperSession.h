#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <memory>

namespace testsupport {

// A real, private desktop for wallpaper tests: an Xvfb display with openbox on it, and a session
// bus of our own with dconf behind GSettings. Started by the test, stopped by the ids it saved;
// each part reports why it is missing instead of failing.
class WallpaperSession {
public:
    ~WallpaperSession() { stop(); }

    // Empty when the display is up, else the reason it is not.
    QString startDisplay(QSize size = QSize(640, 480)) {
        const QString x = missing({"Xvfb", "openbox", "xdpyinfo", "xprop", "xwd", "convert"});
        if (!x.isEmpty())
            return QStringLiteral("%1 is not installed, so there is no test display").arg(x);
        // Xvfb picks a free display itself and reports it, so tests running side by side never share one.
        m_xvfb = std::make_unique<QProcess>();
        m_xvfb->start(QStringLiteral("Xvfb"),
                      {"-displayfd", "1", "-screen", "0",
                       QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()), "-nolisten", "tcp"});
        QByteArray number;
        for (int i = 0; i < 100 && !number.endsWith('\n'); ++i) {
            m_xvfb->waitForReadyRead(100);
            number += m_xvfb->readAllStandardOutput();
        }
        if (number.trimmed().isEmpty())
            return QStringLiteral("Xvfb did not report a display");
        m_display = QStringLiteral(":%1").arg(QString::fromLatin1(number.trimmed()));
        int code = -1;
        for (int i = 0; i < 100 && code != 0; ++i) {
            QTest::qWait(100);
            run(QStringLiteral("xdpyinfo"), {QStringLiteral("-display"), m_display}, &code);
        }
        if (code != 0)
            return QStringLiteral("Xvfb did not come up on %1").arg(m_display);
        // A long-lived client must exist, or the server resets and forgets the background.
        m_openbox = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        m_openbox->setProcessEnvironment(env);
        m_openbox->start(QStringLiteral("openbox"), {});
        for (int i = 0; i < 100; ++i) {
            QTest::qWait(100);
            if (run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains(QLatin1String("window id")))
                break;
        }
        return {};
    }

    // Empty when the bus is up and the GNOME background schema answers, else the reason.
    QString startBus() {
        const QString b = missing({"dbus-daemon", "gsettings"});
        if (!b.isEmpty())
            return QStringLiteral("%1 is not installed, so there is no private session bus").arg(b);
        m_bus = std::make_unique<QProcess>();
        m_bus->start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
        QByteArray address;
        for (int i = 0; i < 100 && !address.contains('\n'); ++i) {
            m_bus->waitForReadyRead(100);
            address += m_bus->readAllStandardOutput();
        }
        address = address.trimmed();
        if (address.isEmpty())
            return QStringLiteral("dbus-daemon did not start");
        // gsettings and the dconf service it activates inherit these.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        qunsetenv("GSETTINGS_BACKEND");
        int code = -1;
        run(QStringLiteral("gsettings"), {"get", "org.gnome.desktop.background", "picture-uri"}, &code);
        return code == 0 ? QString() : QStringLiteral("the GNOME background schema is not installed");
    }

    void stop() {
        for (auto* p : {&m_openbox, &m_xvfb, &m_bus}) {
            if (*p) {
                (*p)->terminate();
                if (!(*p)->waitForFinished(3000)) {
                    (*p)->kill();
                    (*p)->waitForFinished(3000);
                }
                p->reset();
            }
        }
    }

    QString display() const { return m_display; }

    QString run(const QString& program, const QStringList& arguments, int* exitCode = nullptr) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!m_display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), m_display);
        p.setProcessEnvironment(env);
        p.start(program, arguments);
        p.waitForFinished(20000);
        if (exitCode)
            *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // The root window as the screen shows it.
    QImage screenshot() const {
        // xwd into a file first: piped, it comes out black.
        const QString xwd =
            QDir::temp().filePath(QStringLiteral("dayloom-root-%1.xwd").arg(QCoreApplication::applicationPid()));
        const QString png = xwd + QStringLiteral(".png");
        run(QStringLiteral("xwd"), {"-root", "-silent", "-display", m_display, "-out", xwd});
        run(QStringLiteral("convert"), {xwd, png});
        QImage image(png);
        QFile::remove(xwd);
        QFile::remove(png);
        return image;
    }

private:
    static QString missing(const QStringList& programs) {
        for (const QString& p : programs) {
            if (QStandardPaths::findExecutable(p).isEmpty())
                return p;
        }
        return {};
    }

    QString m_display;
    std::unique_ptr<QProcess> m_xvfb;
    std::unique_ptr<QProcess> m_openbox;
    std::unique_ptr<QProcess> m_bus;
};

} // namespace testsupport
