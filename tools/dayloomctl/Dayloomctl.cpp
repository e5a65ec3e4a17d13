/*
 * Builds the list of subcommands and runs one of them for a command line. run() first pulls the
 * global options (--events, --now, --lang, --help/-h) out of the arguments wherever they stand. It
 * then picks the first command whose name words begin the remaining arguments and hands it the
 * rest. Before the command runs, a fixed clock is installed if --now was given, and the UI
 * language is set from --lang or from the stored setting. The exit status comes from the command,
 * or is 2 for usage errors found here.
 */
#include "Dayloomctl.h"

#include "AreaCommands.h"
#include "Command.h"
#include "EventFields.h"
#include "EventsAddCommand.h"
#include "EventsDeleteCommand.h"
#include "EventsListCommand.h"
#include "EventsPathCommand.h"
#include "EventsShowCommand.h"
#include "core/Clock.h"
#include "l10n/Localization.h"
#include "platform/Settings.h"

#include <QTextStream>

#include <optional>

namespace {
// Restores the process clock when a pinned run ends.
class ClockPin {
public:
    // Installs the fixed clock on construction and sets the instance to nullptr on destruction, so
    // the pin lasts only while the command runs.
    explicit ClockPin(const DateTime& now) : m_clock(now) { Clock::setInstance(&m_clock); }
    ~ClockPin() { Clock::setInstance(nullptr); }

private:
    FixedClock m_clock;
};

const QString globalSynopsis = QStringLiteral("[--events FILE] [--now YYYY-MM-DDTHH:MM:SS] [--lang ID]");
} // namespace

// run() takes the first command whose words fit, so when one name begins another, this order
// decides which one is chosen. It is also the order of the overview.
Dayloomctl::Dayloomctl() {
    m_commands.push_back(std::make_unique<EventsListCommand>());
    m_commands.push_back(std::make_unique<EventsShowCommand>());
    m_commands.push_back(std::make_unique<EventsAddCommand>());
    m_commands.push_back(std::make_unique<EventsDeleteCommand>());
    m_commands.push_back(std::make_unique<EventsPathCommand>());
    addRecurrenceCommands(m_commands);
    addExchangeCommands(m_commands);
    addSkinCommands(m_commands);
    addLunarCommands(m_commands);
    addPluginCommands(m_commands);
}

Dayloomctl::~Dayloomctl() = default;

QString Dayloomctl::overview() const {
    QString text = QStringLiteral("usage: dayloomctl %1 <command> [options]\n\ncommands:\n").arg(globalSynopsis);
    for (const auto& command : m_commands)
        text += QStringLiteral("  %1 %2\n      %3\n").arg(command->name(), command->synopsis(), command->summary());
    text += QStringLiteral("\nExit status: 0 success, 1 not found or failed, 2 usage error.\n"
                           "Every command takes --help.\n");
    return text;
}

int Dayloomctl::run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    CommandContext context{out, err, {}};
    QStringList rest;
    std::optional<DateTime> now;
    std::optional<int> language;
    bool help = false;
    auto usageError = [&](const QString& message) {
        err << "dayloomctl: " << message << "\n" << overview();
        err.flush();
        return int(UsageError);
    };

    // Global options may stand anywhere, before or after the command's words.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // A value option given last, such as "events list --now", is a usage error instead of
        // being read past the end of the list.
        const bool takesValue = a == u"--events" || a == u"--now" || a == u"--lang";
        if (takesValue && i + 1 >= arguments.size())
            return usageError(QStringLiteral("%1 needs a value").arg(a));
        if (a == u"--events") {
            context.eventsPath = arguments[++i];
        } else if (a == u"--now") {
            const QString value = arguments[++i];
            now = EventFields::parseDateTime(value);
            // The length check rejects the short forms that parseDateTime also accepts: a date
            // alone is 10 characters and a time without seconds is 16, so only the full
            // 19-character form passes.
            if (!now->isValid() || value.size() != 19)
                return usageError(QStringLiteral("--now takes YYYY-MM-DDTHH:MM:SS, not \"%1\"").arg(value));
        } else if (a == u"--lang") {
            bool ok = false;
            // Base 0 lets toInt read hexadecimal as well as decimal, so "0x409" and "1033" give
            // the same identifier.
            language = arguments[++i].toInt(&ok, 0);
            if (!ok || *language < 0)
                return usageError(QStringLiteral("--lang takes a language identifier such as 1033 or 2052"));
        } else if (a == u"--help" || a == u"-h") {
            help = true;
        } else {
            rest << a;
        }
    }

    // The command whose words start the remaining arguments.
    Command* chosen = nullptr;
    for (const auto& command : m_commands) {
        const QStringList words = command->name().split(u' ');
        // mid() past the end returns only what is left, so a shorter rest never matches a longer
        // name: "events" alone does not match "events list".
        if (rest.mid(0, words.size()) == words) {
            chosen = command.get();
            rest = rest.mid(words.size());
            break;
        }
    }
    if (!chosen) {
        if (help) {
            // "dayloomctl events --help" shows the commands under "events".
            const QString prefix = rest.join(u' ');
            QString text;
            for (const auto& command : m_commands) {
                if (command->name().startsWith(prefix))
                    text += command->usage();
            }
            // Matching uses startsWith on the joined words, so "ev" also lists every "events"
            // command. An empty prefix (plain --help) or a prefix that matches nothing falls back
            // to the full overview.
            out << (text.isEmpty() || prefix.isEmpty() ? overview() : text);
            return Success;
        }
        return usageError(rest.isEmpty() ? QStringLiteral("no command given")
                                         : QStringLiteral("unknown command \"%1\"").arg(rest.join(u' ')));
    }
    if (help) {
        out << chosen->usage();
        return Success;
    }

    std::optional<ClockPin> pin;
    if (now)
        pin.emplace(*now);
    // The language is set and l10n started before the command runs, so the l10n::String messages
    // it prints use this language.
    setUiLanguage(language.value_or(settings::readInt(QStringLiteral("General"), QStringLiteral("Language"))));
    l10n::Start(UiLanguage());
    const int status = chosen->run(rest, context);
    // Both streams are flushed before returning, whatever the command left buffered.
    out.flush();
    err.flush();
    return status;
}
