/*
 * Sets and reads the X11 root window background the way classic root setters do. The picture is
 * stretched to the screen and drawn into a pixmap that outlives the connection, and its id is
 * published in _XROOTPMAP_ID and ESETROOT_PMAP_ID. Each operation opens its own short Connection,
 * which swaps in an error handler that counts protocol errors instead of letting Xlib end the
 * program. Private root properties record the pixmap made here and its file, so currentWallpaper
 * can answer with a path. A pixmap set by another program is read back into a PNG once and
 * remembered by its id.
 */
#include "platform/wallpaper/X11RootWallpaper.h"

#include "platform/Folders.h"
#include "platform/Trace.h"

#include <QDir>
#include <QSaveFile>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <memory>

namespace {

// Xlib reports protocol errors through one process-wide handler; while we talk to the server
// a stale pixmap id must fail the call, not end the program.
int g_errors = 0;
// Returning 0 lets Xlib carry on; Connection::clean checks the count and resets it.
int countError(Display*, XErrorEvent*) {
    ++g_errors;
    return 0;
}

class Connection {
public:
    // An empty name opens the default display that DISPLAY names.
    explicit Connection(const QString& name) {
        const QByteArray n = name.toLocal8Bit();
        m_display = XOpenDisplay(name.isEmpty() ? nullptr : n.constData());
        if (m_display) {
            // The handler is process-wide, so the previous one is kept and restored on close, and
            // the counter starts at zero for this connection.
            m_previous = XSetErrorHandler(countError);
            g_errors = 0;
        }
    }
    ~Connection() {
        if (m_display) {
            // Flushes pending requests while the counting handler is still installed, so their
            // errors are counted, not fatal.
            XSync(m_display, False);
            XCloseDisplay(m_display);
            XSetErrorHandler(m_previous);
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* get() const { return m_display; }
    explicit operator bool() const { return m_display != nullptr; }
    // True when no request since the last call failed.
    bool clean() {
        // XSync waits until the server has handled every request, so their errors have reached the
        // handler before the count is read.
        XSync(m_display, False);
        const bool ok = g_errors == 0;
        g_errors = 0;
        return ok;
    }

private:
    Display* m_display = nullptr;
    XErrorHandler m_previous = nullptr;
};

Window rootOf(Display* d) {
    return RootWindow(d, DefaultScreen(d));
}

Pixmap pixmapProperty(Display* d, const char* name) {
    // With only_if_exists set, a property never created has no atom, and reading creates none.
    const Atom atom = XInternAtom(d, name, True);
    if (atom == None)
        return None;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Pixmap result = None;
    // Asks for one 32-bit item; only a PIXMAP property with exactly one value is taken, and
    // anything else gives None.
    if (XGetWindowProperty(d, rootOf(d), atom, 0, 1, False, AnyPropertyType, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        if (type == XA_PIXMAP && format == 32 && count == 1)
            result = *reinterpret_cast<Pixmap*>(data);
        XFree(data);
    }
    return result;
}

QString stringProperty(Display* d, const char* name) {
    const Atom atom = XInternAtom(d, name, True);
    if (atom == None)
        return {};
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QString result;
    // Length is counted in 32-bit units, so up to 16 KiB; only 8-bit data is kept, decoded as
    // UTF-8.
    if (XGetWindowProperty(d, rootOf(d), atom, 0, 4096, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        if (format == 8)
            result = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
        XFree(data);
    }
    return result;
}

// XDestroyImage is a macro, so it cannot be handed to a smart pointer by name.
struct ImageDeleter {
    void operator()(XImage* image) const { XDestroyImage(image); }
};
using ImagePtr = std::unique_ptr<XImage, ImageDeleter>;

// Our marks: which pixmap we set and from which file, so reading back needs no pixels.
constexpr const char* ownPixmap = "_DAYLOOM_PMAP_ID";
constexpr const char* ownPath = "_DAYLOOM_WALLPAPER";
// The other setter's pixmap last read back into the captured file, so it is read only once.
constexpr const char* capturedPixmap = "_DAYLOOM_CAPTURED_PMAP";

// The last shift and width of a channel mask.
void maskShape(unsigned long mask, int& shift, int& bits) {
    // Example: mask 0xff00 gives shift 8 and bits 8; 0xf800, a 5-bit red, gives shift 11 and bits
    // 5.
    shift = 0;
    bits = 0;
    // A zero mask would never end the first loop.
    if (!mask)
        return;
    while (!(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    while (mask & 1) {
        mask >>= 1;
        ++bits;
    }
}

unsigned long channelToPixel(int value, unsigned long mask) {
    int shift, bits;
    maskShape(mask, shift, bits);
    if (!bits)
        return 0;
    // Keeps the top bits of the 8-bit value: with mask 0xf800, 200 becomes (200 >> 3) << 11, that
    // is 25 << 11.
    return (static_cast<unsigned long>(value) >> (8 - std::min(bits, 8))) << shift & mask;
}

int pixelToChannel(unsigned long pixel, unsigned long mask) {
    int shift, bits;
    maskShape(mask, shift, bits);
    if (!bits)
        return 0;
    const unsigned long v = (pixel & mask) >> shift;
    const unsigned long max = (1ul << bits) - 1;
    // Scales back to 0..255: a 5-bit value of 25 becomes 25 * 255 / 31 = 205.
    return static_cast<int>(v * 255 / max);
}

XImage* toXImage(Display* d, const QImage& rgb) {
    const int screen = DefaultScreen(d);
    Visual* visual = DefaultVisual(d, screen);
    const int depth = DefaultDepth(d, screen);
    // No data is passed at creation, so Xlib works out a bytes_per_line padded to 32 bits, and the
    // buffer is sized from it. XDestroyImage later frees this buffer along with the image.
    XImage* image = XCreateImage(d, visual, depth, ZPixmap, 0, nullptr, rgb.width(), rgb.height(), 32, 0);
    if (!image)
        return nullptr;
    image->data = static_cast<char*>(std::malloc(static_cast<size_t>(image->bytes_per_line) * rgb.height()));
    if (!image->data) {
        XDestroyImage(image);
        return nullptr;
    }
    // When the server's pixel layout matches Format_RGB32 byte for byte, whole rows are copied;
    // otherwise each pixel is packed through the visual's masks.
    const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst && visual->red_mask == 0xff0000 &&
                        visual->green_mask == 0xff00 && visual->blue_mask == 0xff;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        if (direct) {
            std::memcpy(image->data + static_cast<size_t>(y) * image->bytes_per_line, line, rgb.width() * 4);
            continue;
        }
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = line[x];
            XPutPixel(image, x, y,
                      channelToPixel(qRed(p), visual->red_mask) | channelToPixel(qGreen(p), visual->green_mask) |
                          channelToPixel(qBlue(p), visual->blue_mask));
        }
    }
    return image;
}

// Frees the resources of the client that made a retained pixmap, as every root setter does,
// but only when both properties agree that it was left for the next setter to free.
void releaseOldPixmap(Display* d) {
    const Pixmap root = pixmapProperty(d, "_XROOTPMAP_ID");
    const Pixmap esetroot = pixmapProperty(d, "ESETROOT_PMAP_ID");
    // XKillClient on a resource id ends the client that made it; with that client's resources kept
    // by RetainPermanent, this frees the old pixmap.
    if (root != None && root == esetroot)
        XKillClient(d, root);
}

void setProperty(Display* d, const char* name, Atom type, int format, const void* data, int count) {
    // PropModeReplace overwrites the whole value, and unlike the readers this creates the atom
    // when needed.
    XChangeProperty(d, rootOf(d), XInternAtom(d, name, False), type, format, PropModeReplace,
                    static_cast<const unsigned char*>(data), count);
}

} // namespace

QString X11RootWallpaper::capturedPath() {
    // The PNG that holds another program's root pixmap, so currentWallpaper can name a file for
    // it.
    return AppDataFolder() + QStringLiteral("Dayloom/desktop-background.png");
}

bool X11RootWallpaper::setWallpaper(const QString& path) {
    // An empty path clears the background by passing a null image.
    if (path.isEmpty())
        return setImage(QImage(), path);
    QImage image(path);
    // A file QImage cannot decode fails here, before the server is touched.
    if (image.isNull()) {
        trace("X11RootWallpaper::setWallpaper->Cannot read %s.", qPrintable(path));
        return false;
    }
    return setImage(image, path);
}

bool X11RootWallpaper::setImage(const QImage& source, const QString& path) {
    // A connection of its own: its close-down mode keeps the pixmap, and nothing else of it.
    Connection c(m_display);
    if (!c)
        return false;
    Display* d = c.get();
    const int screen = DefaultScreen(d);
    const Window root = rootOf(d);

    // The grab keeps other clients from acting on the root between freeing the old pixmap and
    // publishing the new one.
    XGrabServer(d);
    releaseOldPixmap(d);
    // Errors from XKillClient are cleared here so they do not fail the final check.
    c.clean(); // the old client may be gone already
    if (source.isNull()) {
        // Removing the properties leaves no retained pixmap id for the next setter to release.
        for (const char* name : {"_XROOTPMAP_ID", "ESETROOT_PMAP_ID", ownPixmap, ownPath}) {
            const Atom atom = XInternAtom(d, name, True);
            if (atom != None)
                XDeleteProperty(d, root, atom);
        }
        XSetWindowBackground(d, root, BlackPixel(d, screen));
        XClearWindow(d, root);
        XUngrabServer(d);
        // The close-down mode is left at its default on this path, so nothing of the connection
        // outlives it.
        return c.clean();
    }

    const int width = DisplayWidth(d, screen);
    const int height = DisplayHeight(d, screen);
    // Stretched to the screen without keeping the aspect ratio, which matches the style
    // currentWallpaper reports.
    QImage rgb = source.size() == QSize(width, height)
                     ? source
                     : source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // RGB32 gives four bytes per pixel, which the whole-row copy in toXImage relies on.
    rgb = rgb.convertToFormat(QImage::Format_RGB32);
    ImagePtr image(toXImage(d, rgb));
    if (!image) {
        // The server grab is released on every return path.
        XUngrabServer(d);
        return false;
    }
    // The pixmap takes the default depth, the same depth the XImage was built for.
    const Pixmap pixmap = XCreatePixmap(d, root, width, height, DefaultDepth(d, screen));
    GC gc = XCreateGC(d, pixmap, 0, nullptr);
    XPutImage(d, pixmap, gc, image.get(), 0, 0, 0, 0, width, height);
    XFreeGC(d, gc);

    // All four properties are written while the server is grabbed, so other clients see them
    // change together.
    setProperty(d, "_XROOTPMAP_ID", XA_PIXMAP, 32, &pixmap, 1);
    setProperty(d, "ESETROOT_PMAP_ID", XA_PIXMAP, 32, &pixmap, 1);
    setProperty(d, ownPixmap, XA_PIXMAP, 32, &pixmap, 1);
    const QByteArray utf8 = path.toUtf8();
    setProperty(d, ownPath, XInternAtom(d, "UTF8_STRING", False), 8, utf8.constData(), static_cast<int>(utf8.size()));
    XSetWindowBackgroundPixmap(d, root, pixmap);
    XClearWindow(d, root);
    XUngrabServer(d);
    // RetainPermanent keeps the pixmap after the connection closes; a later setter frees it
    // through releaseOldPixmap.
    XSetCloseDownMode(d, RetainPermanent);
    // This sync also surfaces errors from any earlier request, such as a failed pixmap creation.
    if (!c.clean()) {
        trace("X11RootWallpaper::setImage->The X server refused the background.");
        return false;
    }
    return true;
}

// Any X error along the way, including a stale pixmap id, yields a null image.
QImage X11RootWallpaper::rootPixmapImage() {
    Connection c(m_display);
    if (!c)
        return {};
    Display* d = c.get();
    const Pixmap pixmap = pixmapProperty(d, "_XROOTPMAP_ID");
    if (pixmap == None)
        return {};
    Window rootReturn;
    int x, y;
    unsigned int width = 0, height = 0, border, depth;
    // A zero width or height is refused.
    if (!XGetGeometry(d, pixmap, &rootReturn, &x, &y, &width, &height, &border, &depth) || !c.clean() || !width ||
        !height)
        return {};
    // AllPlanes with ZPixmap returns whole pixel values that the default visual's masks can
    // decode.
    XImage* raw = XGetImage(d, pixmap, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!raw || !c.clean()) {
        if (raw)
            XDestroyImage(raw);
        return {};
    }
    ImagePtr image(raw);
    Visual* visual = DefaultVisual(d, DefaultScreen(d));
    // A null result means allocation failed, e.g. for a very large pixmap.
    QImage result(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    if (result.isNull())
        return {};
    for (int row = 0; row < static_cast<int>(height); ++row) {
        QRgb* line = reinterpret_cast<QRgb*>(result.scanLine(row));
        for (int col = 0; col < static_cast<int>(width); ++col) {
            // XGetPixel handles any depth and byte order, one pixel at a time.
            const unsigned long p = XGetPixel(image.get(), col, row);
            line[col] = qRgb(pixelToChannel(p, visual->red_mask), pixelToChannel(p, visual->green_mask),
                             pixelToChannel(p, visual->blue_mask));
        }
    }
    return result;
}

bool X11RootWallpaper::currentWallpaper(QString& path, int* style) {
    // Tries the cheapest answer first: no pixmap means no wallpaper, our own pixmap gives its
    // file, and an already captured pixmap gives the PNG. Only otherwise are pixels read back and
    // saved.
    Pixmap shown = None;
    Pixmap ours = None;
    Pixmap captured = None;
    QString ownFile;
    {
        // The scope closes this connection before rootPixmapImage opens its own.
        Connection c(m_display);
        if (!c)
            return false;
        shown = pixmapProperty(c.get(), "_XROOTPMAP_ID");
        ours = pixmapProperty(c.get(), ownPixmap);
        captured = pixmapProperty(c.get(), capturedPixmap);
        ownFile = stringProperty(c.get(), ownPath);
    }
    if (style)
        *style = WallpaperStretched;
    if (shown == None) {
        path.clear(); // a bare root window: no wallpaper
        return true;
    }
    // A matching id alone is not enough; the path must have been stored as well.
    if (shown == ours && !ownFile.isEmpty()) {
        path = ownFile;
        return true;
    }
    const QString file = capturedPath();
    // A captured id whose PNG has been removed is read back again.
    if (shown == captured && QFileInfo::exists(file)) {
        path = file;
        return true;
    }
    const QImage image = rootPixmapImage();
    if (image.isNull())
        return false;
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile out(file);
    // QSaveFile replaces the PNG only on commit, so a failed save leaves the previous capture as
    // it was.
    if (!out.open(QIODevice::WriteOnly) || !image.save(&out, "PNG") || !out.commit())
        return false;
    Connection c(m_display);
    // The id is recorded only after the PNG is saved; if this connection fails, the next call
    // captures again.
    if (c)
        setProperty(c.get(), capturedPixmap, XA_PIXMAP, 32, &shown, 1);
    path = file;
    return true;
}

// Falls back to the whole screen as the work area when the window manager publishes none.
bool X11RootWallpaper::screenGeometry(const QString& display, QSize& size, QRect& workArea) {
    Connection c(display);
    if (!c)
        return false;
    Display* d = c.get();
    const int screen = DefaultScreen(d);
    size = QSize(DisplayWidth(d, screen), DisplayHeight(d, screen));
    workArea = QRect(QPoint(0, 0), size);

    long desktop = 0;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // _NET_CURRENT_DESKTOP picks which per-desktop work area applies; when it is missing, desktop
    // 0 is used.
    const Atom current = XInternAtom(d, "_NET_CURRENT_DESKTOP", True);
    if (current != None &&
        XGetWindowProperty(d, rootOf(d), current, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        if (format == 32 && count == 1)
            desktop = *reinterpret_cast<long*>(data);
        XFree(data);
        data = nullptr;
    }
    const Atom area = XInternAtom(d, "_NET_WORKAREA", True);
    if (area != None &&
        XGetWindowProperty(d, rootOf(d), area, 0, 4096, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        // Format-32 properties arrive as longs, four per desktop.
        const long* values = reinterpret_cast<const long*>(data);
        // Falls back to entry 0 when the current desktop has none; desktop 2, for example, needs
        // count >= 12.
        const unsigned long index = desktop >= 0 && static_cast<unsigned long>(desktop + 1) * 4 <= count ? desktop : 0;
        if (format == 32 && count >= 4) {
            const QRect r(static_cast<int>(values[index * 4]), static_cast<int>(values[index * 4 + 1]),
                          static_cast<int>(values[index * 4 + 2]), static_cast<int>(values[index * 4 + 3]));
            // Cut to the screen, so a work area larger than the screen cannot extend past it.
            if (r.isValid())
                workArea = r.intersected(QRect(QPoint(0, 0), size));
        }
        XFree(data);
    }
    return true;
}
