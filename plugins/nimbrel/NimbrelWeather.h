#pragma once

#include <QString>

class DateTime;
class PluginSettings;

// GetContent of the regional weather plugin: the current city's detail page, scraped into the
// content string, with sunrise and sunset in front when the city's position is known.
namespace nimbrel {

// Error numbers of GetContent besides those of the download.
constexpr int CityNotFound = 5;
constexpr int PageNotReadable = 6;
constexpr int NoWeatherData = 7;

constexpr int DefaultCity = 92;
constexpr int DefaultInterval = 180;
// Where the city pages live unless "Weather"/"SiteBase" says otherwise.
QString defaultSiteBase();

// The address of a city's detail page.
QString pageUrl(const QString& siteBase, const QString& cityName);

// The day sections of `page`, or CityNotFound, PageNotReadable or NoWeatherData.
int scrapePage(QString page, QString& days);

// 0 and the content, or the error number; `content` is left alone on failure.
int fetchContent(const QString& pluginDirectory, const PluginSettings& settings, const DateTime& now, int zoneHoursWest,
                 QString& content);

} // namespace nimbrel
