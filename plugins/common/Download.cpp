/*
 * Fetches a URL with libcurl into a memory buffer capped at 16 MiB and reports the outcome as one
 * int. That int is DownloadOk, an HTTP status, or a libcurl error offset by HttpLayerErrorBase.
 * `Download` wraps `DownloadBytes` and decodes the body as UTF-8 or GBK. The time-outs come from
 * `DownloadOptions::fromSettings`, and `percentEncode` prepares bytes for a URL.
 */
#include "common/Download.h"

#include "common/PluginSettings.h"
#include "platform/Trace.h"

#include <QStringDecoder>

#include <curl/curl.h>

#include <mutex>

namespace plugin {

namespace {

// A weather page is a few kilobytes; anything far larger is not what we asked for.
constexpr qsizetype MaximumBody = 16 * 1024 * 1024;

struct Sink {
    QByteArray body;
    bool tooLarge = false;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    // Returning fewer bytes than handed over makes libcurl abort the transfer with a write error,
    // which DownloadBytes then reports through HttpLayerErrorBase.
    if (sink->body.size() + static_cast<qsizetype>(bytes) > MaximumBody) {
        sink->tooLarge = true;
        return 0;
    }
    sink->body.append(data, static_cast<qsizetype>(bytes));
    return bytes;
}

struct EasyHandle {
    // The handle is created in the initialiser and cleaned up by the destructor on every return
    // path of DownloadBytes.
    CURL* handle = curl_easy_init();
    ~EasyHandle() {
        if (handle)
            curl_easy_cleanup(handle);
    }
};

QByteArray withScheme(const QString& url) {
    const QString trimmed = url.trimmed();
    if (trimmed.contains(QStringLiteral("://")))
        return trimmed.toUtf8();
    return "http://" + trimmed.toUtf8();
}

} // namespace

DownloadOptions DownloadOptions::fromSettings(const PluginSettings& settings, BodyEncoding encoding) {
    DownloadOptions options;
    options.encoding = encoding;
    const int connect = settings.intValue(QStringLiteral("Network"), QStringLiteral("ConnectTimeout"), 0);
    const int total = settings.intValue(QStringLiteral("Network"), QStringLiteral("Timeout"), 0);
    // A missing key reads as 0, so absent or non-positive values keep the defaults: Timeout=-5
    // leaves 30000 ms.
    if (connect > 0)
        options.connectTimeoutMs = connect;
    if (total > 0)
        options.totalTimeoutMs = total;
    return options;
}

int DownloadBytes(const QString& url, QByteArray& body, const DownloadOptions& options) {
    static std::once_flag globalInit;
    // The once_flag runs libcurl's global setup a single time per process, even when several
    // threads download at once.
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    EasyHandle easy;
    if (!easy.handle)
        return DownloadNotSent;
    const QByteArray address = withScheme(url);
    Sink sink;
    CURL* h = easy.handle;
    curl_easy_setopt(h, CURLOPT_URL, address.constData());
    // Only the web: a URL from a settings file must not reach local files or other protocols.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    // The render and the tray wait for this call: a dead server must not hold them for ever.
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutMs));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeoutMs));
    // Without signals libcurl does not use a process alarm for its time-outs, which matters when
    // calls come from several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Dayloom/" DAYLOOM_VERSION);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);

    const CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) {
        trace("plugin::Download-->%s: %s", address.constData(), curl_easy_strerror(code));
        // A time-out, libcurl code 28, is returned as 12028.
        return HttpLayerErrorBase + static_cast<int>(code);
    }
    long status = 0;
    // A completed transfer that reports no status (0 or a failed query) is DownloadNoStatus rather
    // than a status.
    if (curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status <= 0)
        return DownloadNoStatus;
    if (status != 200) {
        trace("plugin::Download-->%s: status %ld", address.constData(), status);
        // Any status other than 200, e.g. 404, is returned as that number and the body is
        // discarded.
        return static_cast<int>(status);
    }
    // The caller's body is touched only here, on success.
    body = std::move(sink.body);
    return DownloadOk;
}

int Download(const QString& url, QString& text, const DownloadOptions& options) {
    QByteArray body;
    const int result = DownloadBytes(url, body, options);
    if (result == DownloadOk)
        text = decodeBody(body, options.encoding);
    return result;
}

bool gbkSupported() {
    return QStringDecoder("GBK").isValid();
}

QString decodeBody(const QByteArray& body, BodyEncoding encoding) {
    QString text;
    if (encoding == BodyEncoding::Gbk) {
        QStringDecoder decoder("GBK");
        // Without a GBK codec the bytes map one to one onto Latin-1 characters, so nothing is
        // dropped but Chinese text is garbled.
        text = decoder.isValid() ? decoder.decode(body) : QString::fromLatin1(body);
    } else {
        text = QString::fromUtf8(body);
    }
    // A stray zero byte ends nothing here: it is simply not text.
    text.remove(QChar(u'\0'));
    return text;
}

QByteArray percentEncode(const QByteArray& bytes) {
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')) {
            out.append(c);
        } else if (u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\v' || u == '\f') {
            // Only ASCII letters and digits pass through; "a b/" becomes "a+b%2F", and each UTF-8
            // byte of a Chinese character becomes its own %XX.
            out.append('+');
        } else {
            out.append('%');
            out.append(hex[u >> 4]);
            out.append(hex[u & 15]);
        }
    }
    return out;
}

} // namespace plugin
