// Composing the desktop picture at 1920x1080 and 3840x2160 with the default skin and a busy month
// (10,000 events in the file), stage by stage: skin load, background, items, BMP compare and
// write; next to the floor of one memcpy of the frame and one write of the file. The first render
// of a fresh process is measured in child processes of this program. Prints figures and ratios.
#include "core/Clock.h"
#include "desktop/CDesktopWallpaper.h"
#include "desktop/DesktopPicture.h"
#include "events/CalendarEventProviderX.h"
#include "events/EventXml.h"
#include "platform/Folders.h"
#include "platform/wallpaper/WallpaperBackend.h"
#include "skin/BitmapFile.h"
#include "skin/CDayloomSkinX.h"
#include "xml/XmlDocument.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include "FigureReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>

namespace {

// Times the stages of composing the desktop picture at two screen sizes, with a fixed clock and
// generated events and wallpaper. It also times a floor of one memcpy plus one file write and a
// whole warm render. The first render is measured by starting this program again as a child with
// --first-render. All files live under a temporary root held in folder, HOME and the XDG folders
// point inside it, and Qt runs offscreen in parent and child alike. The child copies the parent's
// events and wallpaper, so only its render is cold.
QTemporaryDir* folder = nullptr;
const DateTime shownDay = DateTime::fromParts(2026, 12, 12, 9, 0, 0);
// Every render takes 12 December 2026 09:00 as the current time, so the month shown does not
// depend on when the benchmark runs. main installs this clock before anything renders.
FixedClock benchClock(shownDay);

// A backend that accepts any wallpaper and reports no current one, so composing never reaches the
// real desktop.
class NoDesktop : public WallpaperBackend {
public:
    QString name() const override { return QStringLiteral("bench"); }
    bool setWallpaper(const QString&) override { return true; }
    bool currentWallpaper(QString&, int*) override { return false; }
};

QString skinFolder() {
    return folder->filePath(QStringLiteral("skin"));
}

// A copy of the shipped default skin: the work-area step may write its style file.
QString defaultSkin() {
    // The copy is made once: when Default.ini already exists, the earlier copy is reused.
    const QString target = skinFolder() + QStringLiteral("/Default/Default.ini");
    if (QFile::exists(target))
        return target;
    const QString source = QStringLiteral(DAYLOOM_DATA_DIR "/skin/Default");
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // file.mid(source.size()) is the part after the source folder, such as /x/y.png, so the
        // tree keeps its layout under skin/Default.
        const QString copy = skinFolder() + QStringLiteral("/Default") + file.mid(source.size());
        QDir().mkpath(QFileInfo(copy).absolutePath());
        QFile::copy(file, copy);
    }
    return target;
}

// 10,000 events: a third of them in the month shown, the rest over the two years around it.
QString busyEvents() {
    const QString path = folder->filePath(QStringLiteral("calendar.xml"));
    if (QFile::exists(path))
        return path;
    xml::Document document;
    pugi::xml_node root = document.doc().append_child("CalendarEvents");
    std::mt19937 random(10000);
    const DateTime month = DateTime::fromParts(2026, 12, 1, 0);
    const DateTime spread = DateTime::fromParts(2025, 12, 1, 0);
    for (int i = 0; i < 10000; ++i) {
        CCalendarEvent e;
        e.UID = QString::asprintf("%08X-BENC-H000-0000-%012d", i * 2654435761u, i);
        e.Subject = QStringLiteral("Meeting number %1 about the quarterly plan").arg(i);
        e.Category = i % 5 == 0 ? QStringLiteral("Personal") : QStringLiteral("Business");
        // Every third event starts on one of the 2,976 quarter hours of December 2026 (31 × 24 ×
        // 4). The rest start on one of the 17,520 whole hours in the two years from December 2025.
        e.StartDateTime = i % 3 == 0 ? month.addSeconds(std::int64_t(random() % (31 * 24 * 4)) * 900)
                                     : spread.addSeconds(std::int64_t(random() % (2 * 365 * 24)) * 3600);
        e.EndDateTime = e.StartDateTime.addSeconds(3600);
        e.CreateTime = e.LastModifyTime = spread;
        e.Icon = i % 15 + 1;
        EventXml::fill(root.append_child("Event"), e);
    }
    if (!document.saveFile(path))
        std::abort();
    return path;
}

// The user's wallpaper: a photo-like gradient with noise, as a JPEG of the screen's size.
QString userWallpaper(QSize size) {
    // The file is keyed by width only. The two sizes used differ in width, and the child copies
    // the file under this same name.
    const QString path = folder->filePath(QStringLiteral("wallpaper-%1.jpg").arg(size.width()));
    if (QFile::exists(path))
        return path;
    QImage image(size, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (int y = 0; y < size.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Noise of 0 to 23 is added to all three channels over the gradients. The largest
            // values are 40 + 119 + 23 = 182 for red and 70 + 99 + 23 = 192 for green, so no
            // channel passes 255. The fixed seed gives the same image on every run.
            const int n = int(random() % 24);
            line[x] = qRgb(40 + x * 120 / size.width() + n, 70 + y * 100 / size.height() + n, 110 + n);
        }
    }
    image.save(path, "JPEG", 90);
    return path;
}

// There is one store per process, loaded on the first call; later calls return it as loaded, so
// only the first caller pays for reading the file.
CCalendarEventProviderX& store() {
    static CCalendarEventProviderX events;
    if (!events.IsLoaded())
        events.InitData(busyEvents());
    return events;
}

WallpaperOptions optionsFor(QSize size) {
    WallpaperOptions o;
    // The work area is the full screen less 48 pixels at the bottom, at a scale of 1.0.
    o.screen = ScreenGeometry{size, QRect(0, 0, size.width(), size.height() - 48), 1.0};
    o.manageFiles = false;
    o.creditText = QStringLiteral("Dayloom desktop calendar");
    return o;
}

QSize sizeOf(const benchmark::State& state) {
    return QSize(int(state.range(0)), int(state.range(1)));
}

// Each call loads the skin again and builds a new wallpaper object, so BM_WarmRender times that
// setup along with composing.
QImage composed(QSize size) {
    NoDesktop desktop;
    auto skin = CDayloomSkinX::LoadSkin(defaultSkin());
    CDesktopWallpaper wallpaper(desktop, optionsFor(size));
    return wallpaper.Compose(*skin, &store(), nullptr, nullptr, userWallpaper(size));
}

void BM_SkinLoad(benchmark::State& state) {
    const QString ini = defaultSkin();
    for (auto _ : state) {
        auto skin = CDayloomSkinX::LoadSkin(ini);
        benchmark::DoNotOptimize(skin.get());
    }
}

// Each pass creates a fresh black picture and draws the background into it; both steps are timed.
void BM_Background(benchmark::State& state) {
    const QSize size = sizeOf(state);
    const QString wallpaperPath = userWallpaper(size);
    NoDesktop desktop;
    auto skin = CDayloomSkinX::LoadSkin(defaultSkin());
    CDesktopWallpaper wallpaper(desktop, optionsFor(size));
    for (auto _ : state) {
        QImage picture = DesktopPicture::create(size, Qt::black);
        wallpaper.DrawBackground(picture, *skin, wallpaperPath, 2);
        benchmark::DoNotOptimize(picture.constBits());
    }
}

// The provider, the renderer's skin and one background are set up before the loop. Each pass
// copies the background with the clock stopped, so the items always draw on a clean picture.
void BM_Items(benchmark::State& state) {
    const QSize size = sizeOf(state);
    NoDesktop desktop;
    auto skin = CDayloomSkinX::LoadSkin(defaultSkin());
    CDesktopWallpaper wallpaper(desktop, optionsFor(size));
    wallpaper.SetEventProvider(&store());
    wallpaper.GetRenderer().SetSkin(skin.get(), &wallpaper);
    QImage background = DesktopPicture::create(size, Qt::black);
    wallpaper.DrawBackground(background, *skin, userWallpaper(size), 2);
    for (auto _ : state) {
        state.PauseTiming();
        QImage picture = background.copy();
        state.ResumeTiming();
        // This runs in every timed pass, so its cost, including any style-file write the skin-copy
        // comment mentions, counts toward the items figure.
        wallpaper.KeepCalendarInWorkArea(*skin);
        wallpaper.DrawItems(picture, *skin, nullptr, nullptr);
        wallpaper.DrawCredit(picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
}

// The steady state: the file already holds this picture.
void BM_BmpCompare(benchmark::State& state) {
    const QImage picture = composed(sizeOf(state));
    const QString path = folder->filePath(QStringLiteral("compare.bmp"));
    SaveBitmapFile(picture, path);
    for (auto _ : state) {
        if (!SameAsBitmapFile(picture, path))
            state.SkipWithError("the file differs");
    }
}

void BM_BmpWrite(benchmark::State& state) {
    const QImage picture = composed(sizeOf(state));
    const QString path = folder->filePath(QStringLiteral("write.bmp"));
    for (auto _ : state) {
        if (!SaveBitmapFile(picture, path))
            state.SkipWithError("write failed");
    }
}

// The floor: the frame's bytes copied once and written once.
void BM_Floor(benchmark::State& state) {
    const QSize size = sizeOf(state);
    // The frame has width × height × 4 bytes, for example 1920 × 1080 × 4 = 8,294,400. It is
    // filled with a fixed byte so the copy has defined contents.
    const QByteArray frame(qsizetype(size.width()) * size.height() * 4, '\x5a');
    QByteArray copy(frame.size(), Qt::Uninitialized);
    const QString path = folder->filePath(QStringLiteral("floor.bin"));
    for (auto _ : state) {
        std::memcpy(copy.data(), frame.constData(), size_t(frame.size()));
        // The file closes in QFile's destructor at the end of each pass, so the close is timed as
        // well.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(copy) != copy.size())
            state.SkipWithError("write failed");
    }
}

// A whole render in a warm process: load the skin, compose, compare with the file shown and
// write the changed picture.
void BM_WarmRender(benchmark::State& state) {
    const QSize size = sizeOf(state);
    const QString path = folder->filePath(QStringLiteral("warm.bmp"));
    // This untimed compose loads fonts, images and events, so the passes that follow measure a
    // warm process.
    composed(size); // fonts, images and events in memory
    for (auto _ : state) {
        const QImage picture = composed(size);
        // SaveBitmapFile runs only when the compare reports a difference, and the error fires only
        // when that save fails.
        if (!SameAsBitmapFile(picture, path) && !SaveBitmapFile(picture, path))
            state.SkipWithError("write failed");
        QFile::remove(path); // so every pass writes
    }
}

// SIZES adds (width, height) argument pairs, which sizeOf reads back. They give names such as
// BM_Items/1920/1080, which RatioReporter uses as keys.
#define SIZES ->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond)
// This has no arguments, so its key is plain BM_SkinLoad.
BENCHMARK(BM_SkinLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Background) SIZES;
BENCHMARK(BM_Items) SIZES;
BENCHMARK(BM_BmpCompare) SIZES;
BENCHMARK(BM_BmpWrite) SIZES;
BENCHMARK(BM_Floor) SIZES;
BENCHMARK(BM_WarmRender) SIZES;

// One render from a cold start of this process: everything from loading the skin to the written
// file. The events file is loaded first and timed apart; its own benchmark covers it.
int firstRender(QSize size) {
    defaultSkin();
    QElapsedTimer timer;
    timer.start();
    store();
    const double events = timer.nsecsElapsed() / 1e6;
    timer.restart();
    const QImage picture = composed(size);
    const QString path = folder->filePath(QStringLiteral("first.bmp"));
    const bool ok = !SameAsBitmapFile(picture, path) && SaveBitmapFile(picture, path);
    std::printf("%.2f %.2f\n", timer.nsecsElapsed() / 1e6, events);
    return ok ? 0 : 1;
}

// {render ms, events-file load ms} of a fresh child process.
std::pair<double, double> measureFirstRender(const QString& program, QSize size) {
    QProcess child;
    child.start(program, {QStringLiteral("--first-render"), QString::number(size.width()),
                          QString::number(size.height()), folder->path()});
    child.waitForFinished(120000);
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (child.exitCode() != 0 || figures.size() != 2)
        return {-1, -1};
    return {figures[0].toDouble(), figures[1].toDouble()};
}

class RatioReporter : public FigureReporter {
public:
    explicit RatioReporter(QString program) : m_program(std::move(program)) {}
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nstages, ratios and targets (default skin, 10,000 events)\n");
        std::printf("  skin load %.2f ms\n", m_ms["BM_SkinLoad"]);
        // args must match the suffix that SIZES gives the benchmark names; warm and first are the
        // target times in ms.
        struct Target {
            const char* args;
            QSize size;
            double warm, first;
        };
        for (const Target& t :
             {Target{"1920/1080", QSize(1920, 1080), 40, 80}, Target{"3840/2160", QSize(3840, 2160), 120, 250}}) {
            const std::string a = t.args;
            const double floor = m_ms["BM_Floor/" + a];
            const double compare = m_ms["BM_BmpCompare/" + a];
            const double write = m_ms["BM_BmpWrite/" + a];
            const double warm = m_ms["BM_WarmRender/" + a];
            // A child is started here for each size, after all benchmarks have finished, so
            // Finalize also lasts through two cold renders and their process start-up.
            const auto [first, events] = measureFirstRender(m_program, t.size);
            std::printf("  %s: background %.2f ms, items %.2f ms, BMP compare %.2f ms, BMP write %.2f ms\n", t.args,
                        m_ms["BM_Background/" + a], m_ms["BM_Items/" + a], compare, write);
            std::printf("  %s: floor (memcpy + write) %.2f ms; BMP write = %.2f x floor, compare = %.2f x floor "
                        "(target <= 1.5)\n",
                        t.args, floor, write / floor, compare / floor);
            std::printf("  %s: warm render %.2f ms (target %.0f ms, %.2f of it); first render in a fresh process "
                        "%.2f ms (target %.0f ms, %.2f of it), after loading the events file in %.2f ms\n",
                        t.args, warm, t.warm, warm / t.warm, first, t.first, first / t.first, events);
        }
    }

private:
    QString m_program;
};

} // namespace

int main(int argc, char** argv) {
    // Never the user's files: a private home, and no display.
    const bool child = argc == 5 && std::strcmp(argv[1], "--first-render") == 0;
    QTemporaryDir own;
    // A child works under the parent's root, passed as argv[4]; the parent uses its own temporary
    // directory.
    const QString root = child ? QString::fromLocal8Bit(argv[4]) : own.path();
    const QByteArray home = (root + QStringLiteral("/home")).toLocal8Bit();
    // These variables are set before the QGuiApplication below is built, because it reads
    // QT_QPA_PLATFORM to pick the offscreen platform. The last argument, 1, overwrites any value
    // already set.
    setenv("HOME", home.constData(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").constData(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    // The fixed clock is installed in both the parent and the child before any render.
    Clock::setInstance(&benchClock);

    if (child) {
        // The child's files go into a new directory under the parent's root, so they do not
        // collide with the parent's. It is heap-allocated and deleted before returning, which
        // removes it.
        QTemporaryDir* shared = new QTemporaryDir(root + QStringLiteral("/child-XXXXXX"));
        // Reuse the parent's generated files; only the render itself is cold.
        folder = shared;
        QFile::copy(root + QStringLiteral("/calendar.xml"), shared->filePath(QStringLiteral("calendar.xml")));
        // The wallpaper is copied under the width in argv[2], matching userWallpaper's naming, so
        // composing in the child finds it and does not generate it inside the timing.
        QFile::copy(root + QStringLiteral("/wallpaper-%1.jpg").arg(argv[2]),
                    shared->filePath(QStringLiteral("wallpaper-%1.jpg").arg(argv[2])));
        const int status = firstRender(QSize(std::atoi(argv[2]), std::atoi(argv[3])));
        delete shared;
        return status;
    }

    folder = &own;
    // Generated once, before any timing.
    busyEvents();
    // Both sizes' wallpapers must exist before any child runs, since a child only copies them.
    userWallpaper(QSize(1920, 1080));
    userWallpaper(QSize(3840, 2160));
    // This copy serves the parent; a child copies the skin into its own folder from the data
    // directory.
    defaultSkin();

    benchmark::Initialize(&argc, argv);
    // The report needs this program's path to start the children.
    RatioReporter reporter(QCoreApplication::applicationFilePath());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
