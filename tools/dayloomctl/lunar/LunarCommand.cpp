/*
 * Implements the lunar subcommand: validates --date, loads the lunar library named by the
 * Calendar/LunarPlugin setting through CLunar, asks it for that day and prints one tab-separated
 * line.
 */
#include "LunarCommand.h"

#include "core/DateTime.h"
#include "platform/Folders.h"
#include "platform/Settings.h"
#include "platform/SharedLibrary.h"
#include "plugin_host/CLunar.h"

#include <QRegularExpression>
#include <QTextStream>

int LunarCommand::run(const QStringList& arguments, CommandContext& context) {
    const auto options = parse(arguments, {QStringLiteral("date")}, {QStringLiteral("date")}, context);
    if (!options)
        return UsageError;
    const QString text = options->value(QStringLiteral("date"));
    // Only the exact four-two-two digit shape matches; parts that match but name no real day are
    // left for isValid on the result to reject.
    static const QRegularExpression shape(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch match = shape.match(text);
    const DateTime date = match.hasMatch() ? DateTime::fromParts(match.captured(1).toInt(), match.captured(2).toInt(),
                                                                 match.captured(3).toInt())
                                           : DateTime::invalid();
    if (!date.isValid())
        return usageError(context, QStringLiteral("--date takes a date as YYYY-MM-DD, not \"%1\"").arg(text));

    const QString file = settings::readString(QStringLiteral("Calendar"), QStringLiteral("LunarPlugin"));
    CLunar lunar;
    if (!lunar.SetPlugInFile(file)) {
        // The path in this message is rebuilt from the program folder for the user to read;
        // SetPlugInFile did the actual lookup.
        context.err << "The lunar library \"" << ProgramFolder() << "lunar/" << SharedLibrary::platformFileName(file)
                    << "\" could not be loaded.\n";
        context.err.flush();
        return Failure;
    }
    LunarDay day;
    if (!lunar.GetLunarDay(day, date)) {
        context.err << "The lunar library has no lunar date for " << text << ".\n";
        context.err.flush();
        return Failure;
    }
    const DayloomLunarDay* raw = day.raw();
    // The library gives a leap month as a negative month number.
    const int month = raw->values[1] < 0 ? -raw->values[1] : raw->values[1];
    // Columns: year, unsigned month, leap flag taken from the sign, day, festival, solar term; a
    // month value of -4 prints 4 and then 1.
    context.out << raw->values[0] << '\t' << month << '\t' << (raw->values[1] < 0 ? 1 : 0) << '\t' << raw->values[2]
                << '\t' << day.holiday() << '\t' << day.term() << '\n';
    return Success;
}
