#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class CCalendarEvent;

// The "how it repeats" and "valid from when to when" texts of a recurring event, for the exports.
// Every sentence goes through the language file as a whole, placeholders included; day and month
// names come from the locale.
class RecurrenceDescription {
public:
    // Reads the working days (Calendar\WorkDay) now.
    RecurrenceDescription();
    // With a given working-days mask; a negative one is read from the settings when first needed.
    explicit RecurrenceDescription(int workDays, const QLocale& locale = QLocale());

    // "Every 2 week(s) at Monday,Wednesday"; empty for an unknown type.
    QString patternText(const CCalendarEvent& event);
    // "day", "weekday", "weekend day" or the day names joined by ",".
    QString weekdayText(const CCalendarEvent& event);
    // "first" ... "last"; empty outside 1 to 5.
    QString ordinalText(const CCalendarEvent& event) const;
    // "2007-03-01 ~ 2007-03-31From 09:00 to 10:30".
    QString validDateText(const CCalendarEvent& event) const;

    // Fills a printf-style sentence: each %d, %ls or %s takes the next value in order, %% is a percent
    // sign. Missing values give nothing, so a translated sentence can never read past its values.
    static QString fill(const QString& sentence, const QStringList& values);

private:
    int workDays();
    QString monthName(int month) const;

    int m_workDays;
    QLocale m_locale;
};
