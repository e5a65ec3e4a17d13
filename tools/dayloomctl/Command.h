#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;

// What every command gets: its streams and the global options.
struct CommandContext {
    QTextStream& out;
    QTextStream& err;
    QString eventsPath; // empty: the user's events file
};

enum ExitCode { Success = 0, Failure = 1, UsageError = 2 };

// One subcommand of dayloomctl. Options are "--name value" or "--flag".
class Command {
public:
    virtual ~Command() = default;
    // The words that select it, e.g. "events list".
    virtual QString name() const = 0;
    virtual QString summary() const = 0;
    // The option part of the usage line.
    virtual QString synopsis() const = 0;
    virtual int run(const QStringList& arguments, CommandContext& context) = 0;

    QString usage() const;

protected:
    // Parses `arguments` against the options this command takes (names without "--"; a trailing
    // "!" marks a flag). On an error, prints it with the usage and returns nothing.
    struct Options {
        QHash<QString, QString> values;
        bool has(const QString& name) const { return values.contains(name); }
        QString value(const QString& name) const { return values.value(name); }
    };
    std::optional<Options> parse(const QStringList& arguments, const QStringList& accepted, const QStringList& required,
                                 CommandContext& context) const;
    int usageError(CommandContext& context, const QString& message) const;
};
