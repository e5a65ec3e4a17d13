/*
 * Parses a YYYY-MM-DD option value: the pattern fixes the digit counts, and DateTime::fromParts
 * decides whether the parts form a real day.
 */
#include "DayOption.h"

#include <QRegularExpression>

DateTime parseDayOption(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return DateTime::invalid();
    return DateTime::fromParts(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
}
