/*
 * Reads the Nimbrel plugin's city list and geography files from the plugin folder and prepares
 * city names for a query. readCityList turns the list's numbered entries into City values for
 * matchCities to filter by name; cityName and coordinates reload a file on every call to look up
 * one code. encodeCityName encodes a name for the site, cut to a byte budget, then percent-encodes
 * it.
 */
#include "NimbrelCities.h"

#include "common/Download.h"
#include "platform/IniFile.h"

#include <QStringEncoder>

namespace nimbrel {

namespace {

const QString CityListSection = QStringLiteral("CityList");
const QString GeographySection = QStringLiteral("Geography");
constexpr qsizetype MaxQueryBytes = 127;

// A code key is plain decimal, as written by the site; anything else is not a city.
std::optional<int> cityCode(const QString& key) {
    bool ok = false;
    const int code = key.toInt(&ok, 10);
    // "-3" and "+5" are rejected, the latter only by the explicit "+" check.
    if (!ok || code < 0 || key.startsWith(u'+'))
        return std::nullopt;
    return code;
}

} // namespace

QString cityListPath(const QString& pluginDirectory) {
    return pluginDirectory + QStringLiteral("nimbrel.dat");
}

QString geographyPath(const QString& pluginDirectory) {
    return pluginDirectory + QStringLiteral("nimbrel-geo.dat");
}

std::vector<City> readCityList(const QString& path) {
    const IniFile list = IniFile::load(path);
    std::vector<City> cities;
    for (const QString& key : list.keys(CityListSection)) {
        const std::optional<int> code = cityCode(key);
        const QString name = list.value(CityListSection, key);
        // Entries with a bad code or an empty name are skipped.
        if (code && !name.isEmpty())
            cities.push_back({*code, name});
    }
    return cities;
}

QString cityName(const QString& listPath, int code) {
    // Empty when the code is not listed.
    return IniFile::load(listPath).value(CityListSection, QString::number(code));
}

Coordinates coordinates(const QString& path, int code) {
    Coordinates where;
    const QString value = IniFile::load(path).value(GeographySection, QString::number(code));
    const qsizetype comma = value.indexOf(u',');
    // A value needs a comma after at least one character: "116.4, 39.9" gives longitudeWest 116.4
    // and latitude 39.9; anything else leaves Coordinates as constructed.
    if (comma < 1)
        return where;
    bool ok = false;
    const double longitude = value.left(comma).trimmed().toDouble(&ok);
    if (!ok)
        return where;
    where.longitudeWest = longitude;
    const double latitude = value.mid(comma + 1).trimmed().toDouble(&ok);
    // The latitude is set only when the longitude also parsed.
    if (ok)
        where.latitude = latitude;
    return where;
}

QByteArray encodeCityName(const QString& name) {
    QStringEncoder gbk("GBK");
    QByteArray bytes;
    // Character by character, so a long name is cut between characters, never inside one.
    for (qsizetype i = 0; i < name.size();) {
        // A surrogate pair moves as one piece; a lone high surrogate at the end goes alone.
        const qsizetype length = name[i].isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        const QByteArray piece =
            gbk.isValid() ? QByteArray(gbk.encode(QStringView(name).mid(i, length))) : name.mid(i, length).toUtf8();
        // E.g. with two bytes per GBK character, 63 characters fill 126 bytes and the 64th would
        // make 128, so it is dropped.
        if (bytes.size() + piece.size() > MaxQueryBytes)
            break;
        bytes += piece;
        i += length;
    }
    return plugin::percentEncode(bytes);
}

std::vector<City> matchCities(const std::vector<City>& cities, const QString& text) {
    std::vector<City> matches;
    // An empty search matches nothing rather than every city.
    if (text.isEmpty())
        return matches;
    for (const City& city : cities) {
        if (city.name.contains(text, Qt::CaseInsensitive))
            matches.push_back(city);
    }
    return matches;
}

} // namespace nimbrel
