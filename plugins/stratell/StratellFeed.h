#pragma once

#include "common/ContentString.h"
#include "common/WeatherIcon.h"

#include <QByteArray>
#include <QList>
#include <QString>

class PluginSettings;

// The worldwide weather feed: settings, URLs, the content string built from a feed, the icon table.
namespace stratell {

// GetContent results besides 0.
enum Error {
    NoLocationCode = 4,
    DownloadFailed = 7,
    FeedNotXml = 8,
    NoAstronomy = 9,
    NoForecast = 10,
    NoCondition = 11,
};

inline const QString PluginName = QStringLiteral("stratell");
inline const QString LanguageSection = QStringLiteral("Stratell");
inline const QString DefaultCity = QStringLiteral("San Jose, CA");
inline const QString DefaultCityCode = QStringLiteral("DIZO0993");

content::Dialect dialect();
weathericon::Rules iconRules();
// codes 0..48; empty for any other (3200 = not available).
QString conditionIcon(int code);
bool showsSunOrMoon(int code);

// Settings of stratell.ini.
QString currentCity(const PluginSettings& settings);
QString cityCode(const PluginSettings& settings, const QString& city);
QString feedBase(const PluginSettings& settings);
QString searchBase(const PluginSettings& settings);
QString feedUrl(const PluginSettings& settings, const QString& code);
// The search accepts English names; other characters go as UTF-8 bytes.
QString searchUrl(const PluginSettings& settings, const QString& query);

// "San Jose, CA" is shown as "San Jose".
QString displayName(const QString& city);

// The content string of a downloaded feed for `city`, or one of the errors above.
int buildContent(const QByteArray& feed, const QString& city, QString& content);
// GetContent: reads the settings, downloads the feed and builds the content.
int fetchContent(QString& content);

struct Location {
    QString name;
    QString code;
};
// Outcome of a location search.
enum class SearchStatus { Found, NotFound, ConnectionFailed };
SearchStatus searchLocations(const QString& query, QList<Location>& found);

} // namespace stratell
