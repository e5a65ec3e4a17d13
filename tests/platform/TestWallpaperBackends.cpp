/*
 * Checks the wallpaper backends without a live desktop. A recording CommandRunner replaces process
 * launching, so each backend is judged by the exact program and argument lists it asks to run, and
 * by how it reads canned replies. Backend choice is tested as a pure function of a
 * DesktopEnvironment and an optional user command. The quoting helpers of the Plasma and GSettings
 * backends are tested on their own. The last test drives SystemWallpaper to show that a failing
 * backend hands over to the next one in its list.
 */
#include "platform/Settings.h"
#include "platform/wallpaper/CommandRunner.h"
#include "platform/wallpaper/CommandWallpaper.h"
#include "platform/wallpaper/DesktopEnvironment.h"
#include "platform/wallpaper/GSettingsWallpaper.h"
#include "platform/wallpaper/PlasmaWallpaper.h"
#include "platform/wallpaper/SwayWallpaper.h"
#include "platform/wallpaper/SystemWallpaper.h"
#include "platform/wallpaper/XfceWallpaper.h"
#include "support/TestMain.h"

#include <QGuiApplication>
#include <QtTest>

namespace {

// Records what a backend would run and answers with canned replies, so desktops that cannot run
// here (sway, Plasma) are checked by the exact commands they would get.
class RecordingRunner : public CommandRunner {
public:
    // A canned answer for one exact command line. exitCode defaults to 0, so a reply that sets
    // only output reads as success.
    struct Reply {
        int exitCode = 0;
        QByteArray output;
    };
    // Every invocation in order, program first, so tests can compare whole argument lists or index
    // into them, as with calls[1] or calls.last().
    QList<QStringList> calls;
    QHash<QString, Reply> replies; // by "program arg arg ..."
    // When set, every command without a canned reply exits with 1. A matching reply still
    // overrides it, so a test can fail everything except chosen commands.
    bool failAll = false;

    // Always reports the process as started, so backends react only to exit codes and output. The
    // exit code is 1 under failAll and 0 otherwise, unless a reply for the exact joined command
    // line replaces both the code and the output. Unmatched commands get empty output.
    CommandResult run(const QString& program, const QStringList& arguments) override {
        calls << (QStringList{program} + arguments);
        CommandResult r;
        r.started = true;
        r.exitCode = failAll ? 1 : 0;
        // Joined with single spaces, so the key cannot tell an argument that contains a space from
        // two arguments. For example, {"setbg", "/a.bmp"} matches the key "setbg /a.bmp".
        const QString key = (QStringList{program} + arguments).join(u' ');
        if (replies.contains(key)) {
            r.exitCode = replies[key].exitCode;
            r.output = replies[key].output;
        }
        return r;
    }
};

} // namespace

// Qt Test slots: each name_data() fills a table, and QTest runs the matching name() once per row.
class TestWallpaperBackends : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void choice_data();
    void choice();
    void userCommand_data();
    void userCommand();
    void swayCommands();
    void plasmaCommands();
    void plasmaScriptString_data();
    void plasmaScriptString();
    void gsettingsQuoting_data();
    void gsettingsQuoting();
    void gsettingsCommands();
    void xfceCommands();
    void failingBackendFallsThrough();
};

// The first four columns feed DesktopEnvironment in this order: desktop name, session type, sway
// socket, display. expected lists backend names in order, joined by spaces, and an empty string
// means no backend at all.
void TestWallpaperBackends::choice_data() {
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("swaySocket");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("expected");

    // On Wayland GNOME gets only its own backend, while the X11 rows below expect the root-window
    // backend to follow the desktop one.
    QTest::newRow("GNOME on Wayland") << "GNOME"
                                      << "wayland"
                                      << ""
                                      << ":0"
                                      << ""
                                      << "gnome";
    // A colon-separated desktop list such as ubuntu:GNOME is still recognised as GNOME.
    QTest::newRow("Ubuntu's GNOME on X11") << "ubuntu:GNOME"
                                           << "x11"
                                           << ""
                                           << ":0"
                                           << ""
                                           << "gnome x11";
    QTest::newRow("Budgie") << "Budgie:GNOME"
                            << "x11"
                            << ""
                            << ":0"
                            << ""
                            << "gnome x11";
    QTest::newRow("Unity") << "Unity"
                           << "x11"
                           << ""
                           << ":0"
                           << ""
                           << "gnome x11";
    QTest::newRow("Cinnamon") << "X-Cinnamon"
                              << "x11"
                              << ""
                              << ":0"
                              << ""
                              << "cinnamon x11";
    QTest::newRow("MATE") << "MATE"
                          << "x11"
                          << ""
                          << ":0"
                          << ""
                          << "mate x11";
    QTest::newRow("XFCE, lower case") << "xfce"
                                      << "x11"
                                      << ""
                                      << ":0"
                                      << ""
                                      << "xfce x11";
    // With no display the x11 fallback is absent, so Plasma stands alone.
    QTest::newRow("Plasma on Wayland") << "KDE"
                                       << "wayland"
                                       << ""
                                       << ""
                                       << ""
                                       << "plasma";
    // The sway socket alone picks sway, even with an empty desktop name.
    QTest::newRow("sway by socket") << ""
                                    << "wayland"
                                    << "/run/sway.sock"
                                    << ""
                                    << ""
                                    << "sway";
    // A desktop named sway on a wayland session yields only sway, even with display :1 set.
    QTest::newRow("sway by name") << "sway"
                                  << "wayland"
                                  << ""
                                  << ":1"
                                  << ""
                                  << "sway";
    // An unrecognised desktop on X11 leaves only the root-window backend.
    QTest::newRow("openbox on X11") << ""
                                    << "x11"
                                    << ""
                                    << ":0"
                                    << ""
                                    << "x11";
    // An empty session type with a display set still falls back to x11.
    QTest::newRow("session type unknown") << ""
                                          << ""
                                          << ""
                                          << ":5"
                                          << ""
                                          << "x11";
    // No display and no known desktop give an empty list.
    QTest::newRow("no display at all") << ""
                                       << "tty"
                                       << ""
                                       << ""
                                       << ""
                                       << "";
    // An unrecognised Wayland compositor gets nothing, even with a display set.
    QTest::newRow("unknown Wayland") << "Hyprland"
                                     << "wayland"
                                     << ""
                                     << ":0"
                                     << ""
                                     << "";
    // A user command is tried first, ahead of the desktop backends.
    QTest::newRow("user command first") << "GNOME"
                                        << "x11"
                                        << ""
                                        << ":0"
                                        << "feh --bg-fill %f"
                                        << "command gnome x11";
    // A command of only spaces counts as no command.
    QTest::newRow("blank command ignored") << ""
                                           << "x11"
                                           << ""
                                           << ":0"
                                           << "   "
                                           << "x11";
}

// Maps each chosen kind to its name and joins the names, so the order of the backends is part of
// what is checked.
void TestWallpaperBackends::choice() {
    QFETCH(QString, desktop);
    QFETCH(QString, session);
    QFETCH(QString, swaySocket);
    QFETCH(QString, display);
    QFETCH(QString, command);
    QFETCH(QString, expected);
    QStringList names;
    for (const WallpaperBackendKind kind :
         chooseWallpaperBackends(DesktopEnvironment{desktop, session, swaySocket, display}, command))
        names << wallpaperBackendName(kind);
    QCOMPARE(names.join(u' '), expected);
}

// %f is replaced inside its argument after the command line has been split, so spaces and shell
// characters in the path never form new arguments. Double quotes group words. Without %f the path
// is appended, and an empty line yields no command.
void TestWallpaperBackends::userCommand_data() {
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("placeholder") << "feh --bg-fill %f"
                                 << "/p/a.bmp" << QStringList{"feh", "--bg-fill", "/p/a.bmp"};
    QTest::newRow("space in the path stays one argument")
        << "setbg %f"
        << "/my pics/a b.bmp" << QStringList{"setbg", "/my pics/a b.bmp"};
    QTest::newRow("shell text in the path is not run")
        << "setbg %f"
        << "/tmp/x;rm -rf ~.bmp" << QStringList{"setbg", "/tmp/x;rm -rf ~.bmp"};
    QTest::newRow("inside an argument") << "tool --file=%f"
                                        << "/a.bmp" << QStringList{"tool", "--file=/a.bmp"};
    QTest::newRow("quoted arguments") << "\"my tool\" -x \"a b\" %f"
                                      << "/a.bmp" << QStringList{"my tool", "-x", "a b", "/a.bmp"};
    QTest::newRow("no placeholder appends the file") << "setbg"
                                                     << "/a.bmp" << QStringList{"setbg", "/a.bmp"};
    QTest::newRow("empty command") << ""
                                   << "/a.bmp" << QStringList{};
}

void TestWallpaperBackends::userCommand() {
    QFETCH(QString, commandLine);
    QFETCH(QString, path);
    QFETCH(QStringList, expected);
    QCOMPARE(CommandWallpaper::commandFor(commandLine, path), expected);

    RecordingRunner runner;
    CommandWallpaper backend(commandLine, runner);
    // setWallpaper succeeds exactly when commandFor gave a non-empty list, and then runs that list
    // once.
    QCOMPARE(backend.setWallpaper(path), !expected.isEmpty());
    if (!expected.isEmpty())
        QCOMPARE(runner.calls, QList<QStringList>{expected});
    // A command has no way to clear the wallpaper: that is left to the next backend.
    QVERIFY(!backend.setWallpaper(QString()));
}

void TestWallpaperBackends::swayCommands() {
    RecordingRunner runner;
    SwayWallpaper sway(QStringLiteral("/run/user/1/sway.sock"), runner);
    QString path;
    QVERIFY2(!sway.currentWallpaper(path, nullptr), "nothing set yet, so nothing known");

    // Double quotes in the path are backslash-escaped inside a quoted bg argument. The whole sway
    // command goes as a single argument after -s and the socket.
    QVERIFY(sway.setWallpaper(QStringLiteral("/home/u/my \"pics\"/Dayloom-Dec.bmp")));
    QCOMPARE(runner.calls.last(), (QStringList{"swaymsg", "-s", "/run/user/1/sway.sock",
                                               "output * bg \"/home/u/my \\\"pics\\\"/Dayloom-Dec.bmp\" fill"}));
    // After a successful set, the path is remembered and reported with the stretched style, which
    // matches the fill mode that was sent.
    int style = -1;
    QVERIFY(sway.currentWallpaper(path, &style));
    QCOMPARE(path, QStringLiteral("/home/u/my \"pics\"/Dayloom-Dec.bmp"));
    QCOMPARE(style, int(WallpaperStretched));

    // An empty path clears the background to solid black and counts as success.
    QVERIFY(sway.setWallpaper(QString()));
    QCOMPARE(runner.calls.last(),
             (QStringList{"swaymsg", "-s", "/run/user/1/sway.sock", "output * bg #000000 solid_color"}));

    // With every command failing, the set reports false, and the remembered path stays the empty
    // one from the clear.
    runner.failAll = true;
    QVERIFY(!sway.setWallpaper(QStringLiteral("/a.bmp")));
    QVERIFY(sway.currentWallpaper(path, nullptr));
    QCOMPARE(path, QString()); // still what was set last
}

void TestWallpaperBackends::plasmaCommands() {
    RecordingRunner runner;
    PlasmaWallpaper plasma(runner);
    // The path becomes a file URI with the space percent-encoded. That URI is embedded in the
    // script passed as the eighth dbus-send argument, behind a string: prefix.
    QVERIFY(plasma.setWallpaper(QStringLiteral("/home/u/a b.bmp")));
    const QStringList call = runner.calls.last();
    QCOMPARE(call.mid(0, 7), (QStringList{"dbus-send", "--session", "--dest=org.kde.plasmashell", "--type=method_call",
                                          "--print-reply", "/PlasmaShell", "org.kde.PlasmaShell.evaluateScript"}));
    QVERIFY(call[7].startsWith(QLatin1String("string:")));
    QVERIFY2(call[7].contains(QLatin1String("d.writeConfig(\"Image\", \"file:///home/u/a%20b.bmp\")")),
             qPrintable(call[7]));

    QString path;
    int style = -1;
    // The return value is ignored here. The call only records the exact read command, whose joined
    // form becomes the reply key.
    plasma.currentWallpaper(path, &style); // learns the read call, to give it a reply below
    const QString key = runner.calls.last().join(u' ');
    // The reply as dbus-send prints it.
    runner.replies[key] = {0, "method return time=1.2 sender=:1.5 -> destination=:1.9 serial=7 reply_serial=2\n"
                              "   string \"3\nfile:///usr/share/wallpapers/Next.png\"\n"};
    // From this reply the test expects the file URI to come back as a plain path, and the style as
    // tiled.
    QVERIFY(plasma.currentWallpaper(path, &style));
    QCOMPARE(path, QStringLiteral("/usr/share/wallpapers/Next.png"));
    QCOMPARE(style, int(WallpaperTiled));

    // A non-zero exit from the read makes currentWallpaper report failure.
    runner.replies[key] = {1, ""};
    QVERIFY(!plasma.currentWallpaper(path, &style));
}

void TestWallpaperBackends::plasmaScriptString_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("literal");
    QTest::newRow("plain") << "file:///a.bmp"
                           << "\"file:///a.bmp\"";
    QTest::newRow("quote and backslash") << "a\"b\\c"
                                         << "\"a\\\"b\\\\c\"";
    QTest::newRow("script injection stays text") << "\"); evil(); (\""
                                                 << "\"\\\"); evil(); (\\\"\"";
    QTest::newRow("newline") << "a\nb"
                             << "\"a\\u000ab\"";
}

void TestWallpaperBackends::plasmaScriptString() {
    QFETCH(QString, text);
    QFETCH(QString, literal);
    QCOMPARE(PlasmaWallpaper::scriptString(text), literal);
}

// quote wraps text in single quotes and backslash-escapes apostrophes and backslashes. For
// example, it's becomes 'it\'s', and empty text becomes ''.
void TestWallpaperBackends::gsettingsQuoting_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("uri") << "file:///a/b.bmp"
                         << "'file:///a/b.bmp'";
    QTest::newRow("apostrophe") << "file:///it's.bmp"
                                << "'file:///it\\'s.bmp'";
    QTest::newRow("backslash") << "a\\b"
                               << "'a\\\\b'";
    QTest::newRow("empty") << ""
                           << "''";
}

void TestWallpaperBackends::gsettingsQuoting() {
    QFETCH(QString, text);
    QFETCH(QString, quoted);
    QCOMPARE(GSettingsWallpaper::quote(text), quoted);
    QString back;
    // unquote must accept gsettings output with its trailing newline and give back the original
    // text.
    QVERIFY(GSettingsWallpaper::unquote(quoted + u'\n', back));
    QCOMPARE(back, text);
    // The typed empty-string form @s '' also unquotes to empty, while text that is not a quoted
    // string, such as an error message, is rejected.
    QVERIFY(GSettingsWallpaper::unquote(QStringLiteral("@s ''"), back));
    QCOMPARE(back, QString());
    QVERIFY(!GSettingsWallpaper::unquote(QStringLiteral("No such key"), back));
}

void TestWallpaperBackends::gsettingsCommands() {
    RecordingRunner runner;
    // The MATE flavour writes the plain quoted path to org.mate.background picture-filename, not a
    // URI.
    GSettingsWallpaper mate(GSettingsWallpaper::Flavour::Mate, runner);
    QVERIFY(mate.setWallpaper(QStringLiteral("/home/u/Dayloom-Dec.bmp")));
    QCOMPARE(runner.calls.first(),
             (QStringList{"gsettings", "set", "org.mate.background", "picture-filename", "'/home/u/Dayloom-Dec.bmp'"}));
    runner.replies["gsettings get org.mate.background picture-filename"] = {0, "'/usr/share/bg.jpg'\n"};
    runner.replies["gsettings get org.mate.background picture-options"] = {0, "'wallpaper'\n"};
    QString path;
    int style = -1;
    // The picture-options reply 'wallpaper' is expected to map to the tiled style.
    QVERIFY(mate.currentWallpaper(path, &style));
    QCOMPARE(path, QStringLiteral("/usr/share/bg.jpg"));
    QCOMPARE(style, int(WallpaperTiled));

    // Calls are cleared so that calls.first() is the Cinnamon write. That flavour uses picture-uri
    // with a percent-encoded file URI.
    runner.calls.clear();
    GSettingsWallpaper cinnamon(GSettingsWallpaper::Flavour::Cinnamon, runner);
    QVERIFY(cinnamon.setWallpaper(QStringLiteral("/a b.bmp")));
    QCOMPARE(runner.calls.first(), (QStringList{"gsettings", "set", "org.cinnamon.desktop.background", "picture-uri",
                                                "'file:///a%20b.bmp'"}));
}

void TestWallpaperBackends::xfceCommands() {
    RecordingRunner runner;
    XfceWallpaper xfce(runner);
    // The -l listing of the channel is answered under this exact key.
    const QString list = QStringLiteral("xfconf-query -c xfce4-desktop -l");
    runner.replies[list] = {0, "/backdrop/screen0/monitorVirtual1/workspace0/color-style\n"
                               "/backdrop/screen0/monitorVirtual1/workspace0/last-image\n"
                               "/backdrop/screen0/monitorVirtual1/workspace1/last-image\n"};
    // Only the last-image properties from the listing are written, one call each after the listing
    // call, which makes three calls. The color-style entry is left alone.
    QVERIFY(xfce.setWallpaper(QStringLiteral("/d/Dayloom-Dec.bmp")));
    QCOMPARE(runner.calls.size(), 3);
    QCOMPARE(runner.calls[1],
             (QStringList{"xfconf-query", "-c", "xfce4-desktop", "-p",
                          "/backdrop/screen0/monitorVirtual1/workspace0/last-image", "-s", "/d/Dayloom-Dec.bmp"}));
    QCOMPARE(runner.calls[2][4], QStringLiteral("/backdrop/screen0/monitorVirtual1/workspace1/last-image"));

    // Reads use the first listed monitor's workspace0 last-image and image-style. The style reply
    // 1 is expected to map to centred.
    runner.replies["xfconf-query -c xfce4-desktop -p /backdrop/screen0/monitorVirtual1/workspace0/last-image"] = {
        0, "/usr/share/backgrounds/xfce/blue.png\n"};
    runner.replies["xfconf-query -c xfce4-desktop -p /backdrop/screen0/monitorVirtual1/workspace0/image-style"] = {
        0, "1\n"};
    QString path;
    int style = -1;
    QVERIFY(xfce.currentWallpaper(path, &style));
    QCOMPARE(path, QStringLiteral("/usr/share/backgrounds/xfce/blue.png"));
    QCOMPARE(style, int(WallpaperCentred));

    // A desktop that never had a picture gets the first monitor's property made.
    runner.calls.clear();
    // An empty listing makes the backend create monitor0/workspace0/last-image with -n -t string.
    runner.replies[list] = {0, ""};
    QVERIFY(xfce.setWallpaper(QStringLiteral("/d/x.bmp")));
    QCOMPARE(runner.calls.last(),
             (QStringList{"xfconf-query", "-c", "xfce4-desktop", "-p",
                          "/backdrop/screen0/monitor0/workspace0/last-image", "-n", "-t", "string", "-s", "/d/x.bmp"}));
    // With the listing still empty, currentWallpaper reports failure.
    QVERIFY(!xfce.currentWallpaper(path, &style));
}

void TestWallpaperBackends::failingBackendFallsThrough() {
    RecordingRunner runner;
    const QString command = QStringLiteral("setbg %f");
    // The user command exits with 3, so SystemWallpaper moves on to the sway backend, which
    // succeeds. That makes two calls in all, with sway as the last backend.
    runner.replies["setbg /a.bmp"] = {3, ""};
    // Passing the command by pointer sets it directly, and sway is chosen by the desktop name
    // alone.
    SystemWallpaper wallpaper(DesktopEnvironment{QStringLiteral("sway"), QStringLiteral("wayland"), {}, {}}, &runner,
                              &command);
    QCOMPARE(wallpaper.backendNames(), (QStringList{"command", "swaymsg (sway)"}));
    QVERIFY(wallpaper.setWallpaper(QStringLiteral("/a.bmp")));
    QCOMPARE(wallpaper.lastBackend(), QStringLiteral("swaymsg (sway)"));
    QCOMPARE(runner.calls.size(), 2);

    // The command comes from Desktop\WallpaperCommand when not given.
    settings::writeString(QStringLiteral("Desktop"), QStringLiteral("WallpaperCommand"), QStringLiteral("x %f"));
    // A Wayland session with no desktop name yields only the command backend. Once every command
    // fails, nothing takes over and the set fails.
    SystemWallpaper fromSettings(DesktopEnvironment{{}, QStringLiteral("wayland"), {}, {}}, &runner);
    QCOMPARE(fromSettings.backendNames(), QStringList{"command"});
    runner.failAll = true;
    QVERIFY(!fromSettings.setWallpaper(QStringLiteral("/a.bmp")));
}

// Runs the suite under a QGuiApplication.
DAYLOOM_TEST_MAIN_WITH(QGuiApplication, TestWallpaperBackends)
#include "TestWallpaperBackends.moc"
