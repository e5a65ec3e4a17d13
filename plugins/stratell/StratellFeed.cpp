/*
 * Implements the data side of the feed plugin. URLs are built from the "Weather" section of the
 * plugin settings. Base addresses have built-in defaults and always end in a slash, and codes and
 * queries are percent-encoded as UTF-8. fetchContent reads the current city and its code,
 * downloads the forecast feed and passes it to buildContent. buildContent turns the XML into a
 * content string of '|'-separated day sections made of ';'-separated KEY=value pairs.
 * searchLocations serves LocationChooser. dialect(), conditionIcon() and showsSunOrMoon() tell the
 * shared tag and icon code how to read that string.
 */
#include "StratellFeed.h"

#include "common/Download.h"
#include "common/PluginSettings.h"
#include "l10n/Localization.h"
#include "platform/Trace.h"
#include "xml/XmlDocument.h"

#include <array>

namespace stratell {

namespace {

const QString Weather = QStringLiteral("Weather");
const QString CityCodes = QStringLiteral("CityCode");

QString withSlash(QString base) {
    if (!base.endsWith(u'/'))
        base += u'/';
    return base;
}

// The content string has no quoting: a separator inside a value would split the day apart.
QString cleanValue(QString value) {
    // For example, "Rain | Wind; cold" becomes "Rain   Wind, cold".
    value.replace(u'|', u' ');
    value.replace(u';', u',');
    return value;
}

void appendPairs(QString& content, const pugi::xml_node& element) {
    static constexpr std::array<std::pair<const char*, const char*>, 5> Pairs{{
        {"low", ";L="},
        {"high", ";H="},
        {"text", ";TX="},
        {"code", ";C1="},
        {"temp", ";TN="},
    }};
    // Attributes are written in this fixed order and missing ones are skipped. A forecast with
    // low="10" high="18" text="Sunny" becomes ";L=10;H=18;TX=Sunny".
    for (const auto& [attribute, key] : Pairs) {
        const pugi::xml_attribute value = element.attribute(attribute);
        if (value)
            content += QLatin1String(key) + cleanValue(xml::toQString(value.value()));
    }
}

} // namespace

// Used both by GetStringByTAG and by the final expansion in buildContent, so both read pairs split
// at ';'.
content::Dialect dialect() {
    content::Dialect d;
    d.pairSeparator = u';';
    d.cutSelectorAtComma = true;
    return d;
}

QString conditionIcon(int code) {
    static const std::array<const char*, 49> Icons{
        "Thunderstorms", "Thunderstorms", "Thunderstorms", "Thunderstorms", "Thunderstorms", // 0-4
        "Hail",          "Hail",          "Hail",          "Showers",       "Showers",       // 5-9
        "Rain",          "Showers",       "Rain",          "Flurries",      "Snow",          // 10-14
        "Ice",           "Snow",          "Thunderstorms", "Hail",          "Haze",          // 15-19
        "Fog",           "Haze",          "Haze",          "Wind",          "Wind",          // 20-24
        "Ice",           "Many Clouds",   "Many Clouds",   "Many Clouds",   "Clouds",        // 25-29
        "Clouds",        "Earth",         "None",          "Few Clouds",    "Few Clouds",    // 30-34
        "Thunderstorms", "None",          "Thunderstorms", "Thunderstorms", "Showers",       // 35-39
        "Rain",          "Snow",          "Snow",          "Snow",          "Few Clouds",    // 40-44
        "Showers",       "Snow",          "Thunderstorms", "Rain",                           // 45-48
    };
    // Codes outside 0..48, such as the feed's 3200, give an empty name.
    if (code < 0 || code >= static_cast<int>(Icons.size()))
        return QString();
    return QString::fromLatin1(Icons[static_cast<size_t>(code)]);
}

bool showsSunOrMoon(int code) {
    return code == 19 || code == 21 || code == 22 || (code >= 27 && code <= 34) || (code >= 36 && code <= 39) ||
           code == 44 || code == 45 || code == 47 || code == 48;
}

// Bundles the dialect and the two code tables for weathericon::iconName in GetImage.
weathericon::Rules iconRules() {
    weathericon::Rules rules;
    rules.dialect = dialect();
    rules.iconName = conditionIcon;
    rules.showsSunOrMoon = showsSunOrMoon;
    rules.otherSkyUsesTableIcon = false;
    rules.day0FallsBackToDay1 = true;
    return rules;
}

QString currentCity(const PluginSettings& settings) {
    return settings.value(Weather, QStringLiteral("City"), DefaultCity);
}

QString cityCode(const PluginSettings& settings, const QString& city) {
    // Only the default location has a code without being chosen through the search.
    const QString fallback = city == DefaultCity ? DefaultCityCode : QString();
    // "San Jose, CA" with no CityCode entry still gets DIZO0993. Any other city without an entry
    // gets an empty code, and fetchContent then stops with NoLocationCode.
    return settings.value(CityCodes, city, fallback);
}

QString feedBase(const PluginSettings& settings) {
    return withSlash(
        settings.value(Weather, QStringLiteral("FeedBase"), QStringLiteral("http://weather.yahooapis.com/")));
}

QString searchBase(const PluginSettings& settings) {
    return withSlash(settings.value(Weather, QStringLiteral("SearchBase"), QStringLiteral("http://xoap.weather.com/")));
}

QString feedUrl(const PluginSettings& settings, const QString& code) {
    // TemperatureMode 1 picks the _f feed and anything else picks _c. For example, code X in mode
    // 1 gives <base>forecastrss/X_f.xml.
    const bool fahrenheit = settings.intValue(Weather, QStringLiteral("TemperatureMode"), 0) == 1;
    return feedBase(settings) + QStringLiteral("forecastrss/") +
           QString::fromLatin1(plugin::percentEncode(code.toUtf8())) +
           (fahrenheit ? QStringLiteral("_f.xml") : QStringLiteral("_c.xml"));
}

QString searchUrl(const PluginSettings& settings, const QString& query) {
    return searchBase(settings) + QStringLiteral("search/search?where=") +
           QString::fromLatin1(plugin::percentEncode(query.toUtf8()));
}

QString displayName(const QString& city) {
    // Only a comma after the first character cuts the name. ",CA", or a name with no comma, stays
    // whole.
    const qsizetype comma = city.indexOf(u',');
    return comma >= 1 ? city.left(comma).trimmed() : city;
}

int buildContent(const QByteArray& feed, const QString& city, QString& content) {
    QByteArray bytes = feed;
    // Bytes 0x01 are dropped before the XML parser sees them, as in searchLocations.
    bytes.replace('\x01', QByteArray());
    xml::Document document;
    if (!document.loadBytes(bytes).ok)
        return FeedNotXml;
    const pugi::xml_node top = document.doc();

    // The city section comes first: the display name, passed through l10n::Text and cleaned,
    // inside double quotes, for example CT="San Jose".
    QString result = QStringLiteral("CT=\"") + cleanValue(l10n::Text(displayName(city))) + u'"';
    const pugi::xml_node astronomy = xml::selectNode(top, "//rss/channel/yweather:astronomy");
    // A feed without an astronomy element is refused, though sunrise or sunset alone may be
    // missing from it.
    if (!astronomy)
        return NoAstronomy;
    if (const pugi::xml_attribute sunrise = astronomy.attribute("sunrise"))
        result += QStringLiteral(";SR=") + cleanValue(xml::toQString(sunrise.value()));
    if (const pugi::xml_attribute sunset = astronomy.attribute("sunset"))
        result += QStringLiteral(";SS=") + cleanValue(xml::toQString(sunset.value()));

    // A feed without forecast days is still a feed: day 0 then simply has no low and high.
    int day = 0;
    // Forecast days are numbered from 1 in feed order, each as its own |TP=n section.
    for (const pugi::xpath_node& forecast : xml::select(top, "//rss/channel/item/yweather:forecast")) {
        result += QStringLiteral("|TP=%1").arg(++day);
        appendPairs(result, forecast.node());
    }

    const pugi::xml_node condition = xml::selectNode(top, "//rss/channel/item/yweather:condition");
    if (!condition)
        return NoCondition;
    // The current condition comes last, as day 0, after the forecast days.
    result += QStringLiteral("|TP=0");
    appendPairs(result, condition);
    // expandTags reads ";L=%L;H=%H" with selector "1" against the string built so far. Its output
    // is appended to the day 0 section, so day 0 takes day 1's low and high.
    result += content::expandTags(result, QStringLiteral(";L=%L;H=%H"), QString(), QStringLiteral("1"), dialect());

    // content is written only after every required element was found.
    content = result;
    return 0;
}

int fetchContent(QString& content) {
    const PluginSettings settings(PluginName);
    const QString city = currentCity(settings);
    const QString code = cityCode(settings, city);
    // Checked before any download, because a city without a stored code cannot be fetched.
    if (code.isEmpty())
        return NoLocationCode;
    QByteArray feed;
    const int downloaded = plugin::DownloadBytes(
        feedUrl(settings, code), feed, plugin::DownloadOptions::fromSettings(settings, plugin::BodyEncoding::Utf8));
    if (downloaded != plugin::DownloadOk) {
        trace("stratell::GetContent-->download failed: %d", downloaded);
        // Every download failure maps to DownloadFailed. The exact status goes only to the trace.
        return DownloadFailed;
    }
    return buildContent(feed, city, content);
}

SearchStatus searchLocations(const QString& query, QList<Location>& found) {
    found.clear();
    const PluginSettings settings(PluginName);
    QByteArray page;
    if (plugin::DownloadBytes(searchUrl(settings, query), page,
                              plugin::DownloadOptions::fromSettings(settings, plugin::BodyEncoding::Utf8)) !=
        plugin::DownloadOk)
        return SearchStatus::ConnectionFailed;
    page.replace('\x01', QByteArray());
    xml::Document document;
    // Download failures and unparsable replies are both reported as ConnectionFailed.
    if (!document.loadBytes(page).ok)
        return SearchStatus::ConnectionFailed;
    for (const pugi::xpath_node& loc : xml::select(document.doc(), "//search/loc")) {
        const QString code = xml::attribute(loc.node(), "id");
        const QString name = xml::text(loc.node());
        // Entries missing an id or a text are skipped, so NotFound also covers a reply whose
        // entries are all incomplete.
        if (!code.isEmpty() && !name.isEmpty())
            found.append({name, code});
    }
    return found.isEmpty() ? SearchStatus::NotFound : SearchStatus::Found;
}

} // namespace stratell
