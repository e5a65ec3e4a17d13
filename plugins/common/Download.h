#pragma once

#include <QByteArray>
#include <QString>

class PluginSettings;

namespace plugin {

// Result of a download: DownloadOk, an HTTP status other than 200, or one of the numbers below.
constexpr int DownloadOk = 1;
// No transfer could be set up (no client, no request sent).
constexpr int DownloadNotSent = 20;
// The transfer ended but no status could be read.
constexpr int DownloadNoStatus = 21;
// Errors of the HTTP layer (name not resolved, refused, timed out ...) are this plus libcurl's
// code, so they never read as success, as an HTTP status or as a plugin's own error number.
constexpr int HttpLayerErrorBase = 12000;

enum class BodyEncoding { Utf8, Gbk };

struct DownloadOptions {
    BodyEncoding encoding = BodyEncoding::Utf8;
    int connectTimeoutMs = 10000;
    int totalTimeoutMs = 30000;

    // Time-outs from "Network"/"ConnectTimeout" and "Network"/"Timeout" (milliseconds) of a
    // plugin's settings, the defaults above when absent or not positive.
    static DownloadOptions fromSettings(const PluginSettings& settings, BodyEncoding encoding);
};

// GET `url` (http or https; a URL without a scheme is taken as http). On DownloadOk, `body` holds
// the response body; on any other result it is left unchanged.
int DownloadBytes(const QString& url, QByteArray& body, const DownloadOptions& options = {});
// The same, decoding the whole body at once; zero bytes are dropped, nothing after them is lost.
int Download(const QString& url, QString& text, const DownloadOptions& options = {});

// The decoding Download uses.
QString decodeBody(const QByteArray& body, BodyEncoding encoding);
// False when this Qt has no GBK codec (built without ICU): GBK bodies then decode as Latin-1.
bool gbkSupported();

// Letters and digits as they are, white space as "+", every other byte as %XX (upper-case hex).
QByteArray percentEncode(const QByteArray& bytes);

} // namespace plugin
