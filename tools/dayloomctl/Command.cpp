/*
 * Implements the parts every subcommand shares: the usage line, printing a usage error with that
 * line, and checking arguments against the options a command accepts.
 */
#include "Command.h"

#include <QHash>
#include <QTextStream>

QString Command::usage() const {
    return QStringLiteral("usage: dayloomctl [--events FILE] [--now YYYY-MM-DDTHH:MM:SS] [--lang ID] %1 %2\n  %3\n")
        .arg(name(), synopsis(), summary());
}

int Command::usageError(CommandContext& context, const QString& message) const {
    context.err << "dayloomctl: " << message << "\n" << usage();
    context.err.flush();
    return UsageError;
}

std::optional<Command::Options> Command::parse(const QStringList& arguments, const QStringList& accepted,
                                               const QStringList& required, CommandContext& context) const {
    Options options;
    // Every argument must be an option, and the only other word allowed is the value following a
    // value option. With accepted {"uid","all-day!"}, "--all-day --uid 7" gives all-day="" and
    // uid="7", while "--uid" alone fails with "--uid needs a value".
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!argument.startsWith(QStringLiteral("--"))) {
            usageError(context, QStringLiteral("unexpected argument \"%1\"").arg(argument));
            return std::nullopt;
        }
        const QString optionName = argument.mid(2);
        // A flag is stored with an empty value, so has() is true and value() is empty. A repeated
        // option overwrites its earlier value.
        if (accepted.contains(optionName + u'!')) {
            options.values.insert(optionName, QString());
        } else if (accepted.contains(optionName)) {
            if (i + 1 >= arguments.size()) {
                usageError(context, QStringLiteral("%1 needs a value").arg(argument));
                return std::nullopt;
            }
            // The next word is taken as the value even when it starts with "--", so "--uid --x"
            // sets uid to "--x".
            options.values.insert(optionName, arguments[++i]);
        } else {
            usageError(context, QStringLiteral("unknown option \"%1\"").arg(argument));
            return std::nullopt;
        }
    }
    // Required options are checked only after every argument has been read, so they may appear in
    // any order.
    for (const QString& name : required) {
        if (!options.has(name)) {
            usageError(context, QStringLiteral("--%1 is required").arg(name));
            return std::nullopt;
        }
    }
    return options;
}
