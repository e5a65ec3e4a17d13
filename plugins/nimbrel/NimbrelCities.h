#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The city list (nimbrel.dat) and the geography file (nimbrel-geo.dat) shipped in the plugin's
// folder, both INI files keyed by the site's city code.
namespace nimbrel {

struct City {
    int code = 0;
    QString name;
};

struct Coordinates {
    double longitudeWest = -1; // degrees west of Greenwich, 0 to 360
    double latitude = -1;      // degrees, north positive
};

QString cityListPath(const QString& pluginDirectory);
QString geographyPath(const QString& pluginDirectory);

// Every city of section "CityList" in file order; entries whose key is not a code are skipped.
std::vector<City> readCityList(const QString& path);
// The name of `code`, empty when the list or the code is missing.
QString cityName(const QString& listPath, int code);
// Both numbers when the city has a value with a "," after its first character; -1 for what was
// not read.
Coordinates coordinates(const QString& geographyPath, int code);

// The city name as the site's query expects it: GBK (whole characters, at most 127 bytes),
// percent-encoded.
QByteArray encodeCityName(const QString& name);

// The cities whose name contains `text` (ignoring case), in list order.
std::vector<City> matchCities(const std::vector<City>& cities, const QString& text);

} // namespace nimbrel
