/*
 * Builds the content string of the regional weather plugin. fetchContent reads the city code and
 * site base from the "Weather" settings, looks the city's name up in the plugin's city list,
 * downloads that city's detail page as GBK text and hands it to scrapePage. scrapePage turns the
 * site's notice that the city does not exist into CityNotFound, and otherwise runs the HTML
 * through NimbrelScraper to collect the day sections. When the geography file gives the city a
 * position with both values at or above zero and sun times can be computed, a CT/SR/SS header is
 * put in front of the days. Download errors are passed on unchanged, and `content` is written only
 * on success.
 */
#include "NimbrelWeather.h"

#include "HtmlReader.h"
#include "NimbrelCities.h"
#include "NimbrelScraper.h"
#include "NimbrelSun.h"
#include "common/Download.h"
#include "common/PluginSettings.h"
#include "core/DateTime.h"
#include "platform/Trace.h"

namespace nimbrel {

QString defaultSiteBase() {
    return QStringLiteral("http://www.weather.com.cn/tianqi/");
}

QString pageUrl(const QString& siteBase, const QString& cityName) {
    // A base typed without its final "/" still names the folder of the pages.
    const QString folder = siteBase.endsWith(u'/') ? siteBase : siteBase + u'/';
    // The encoded name is read as Latin-1, so each byte of it becomes one character of the query
    // value.
    return folder + QStringLiteral("detail.php?city=") + QString::fromLatin1(encodeCityName(cityName));
}

int scrapePage(QString page, QString& days) {
    // QChar(1) is removed first, so neither the not-found check nor the parser sees it.
    page.remove(QChar(1));
    if (page.contains(u"对不起，您所查的城市不存在"))
        return CityNotFound;
    NimbrelScraper scraper;
    HtmlReader reader(scraper);
    // A parse result of 0 counts as an unreadable page. It is kept apart from a page that parsed
    // but gave the scraper no content.
    if (reader.parse(page) == 0)
        return PageNotReadable;
    if (scraper.content().isEmpty())
        return NoWeatherData;
    days = scraper.content();
    return 0;
}

int fetchContent(const QString& pluginDirectory, const PluginSettings& settings, const DateTime& now, int zoneHoursWest,
                 QString& content) {
    const int code = settings.intValue(QStringLiteral("Weather"), QStringLiteral("City"), DefaultCity);
    const QString name = cityName(cityListPath(pluginDirectory), code);
    const QString siteBase = settings.value(QStringLiteral("Weather"), QStringLiteral("SiteBase"), defaultSiteBase());

    QString page;
    const int downloaded = plugin::Download(pageUrl(siteBase, name), page,
                                            plugin::DownloadOptions::fromSettings(settings, plugin::BodyEncoding::Gbk));
    // Any status other than DownloadOk is returned as it is, so callers see the download's own
    // numbers next to 5 to 7 from scrapePage.
    if (downloaded != plugin::DownloadOk) {
        trace("nimbrel::GetContent->Download of city %d failed: %d.", code, downloaded);
        return downloaded;
    }
    QString days;
    if (const int scraped = scrapePage(page, days); scraped != 0) {
        trace("nimbrel::GetContent->Page of city %d unusable: %d.", code, scraped);
        return scraped;
    }
    const Coordinates where = coordinates(geographyPath(pluginDirectory), code);
    if (where.longitudeWest >= 0 && where.latitude >= 0) {
        // A name edited into the city list must not split the header.
        QString shown = name;
        shown.replace(u',', u'，').replace(u'|', u'｜');
        // The header is one section ending in '|', with ',' between its pairs. When sunTimes gives
        // nothing, the whole header is left out, the name included.
        if (const std::optional<SunTimes> sun = sunTimes(where.longitudeWest, where.latitude, now, zoneHoursWest))
            days = QStringLiteral("CT=%1,SR=%2,SS=%3|").arg(shown, sun->sunrise, sun->sunset) + days;
    }
    content = days;
    return 0;
}

} // namespace nimbrel
