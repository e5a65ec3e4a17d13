#include "EventsSession.h"

#include "Command.h"
#include "l10n/Localization.h"

#include <QFileInfo>
#include <QTextStream>

EventsSession::EventsSession(CommandContext& context, Mode mode) : m_context(context) {
    const QString path = context.eventsPath.isEmpty() ? CCalendarEventProviderX::defaultPath() : context.eventsPath;
    // The user's own file starts empty on first use, as in the program. A file named on the
    // command line is only created to add an event to it, so a mistyped name stays an error.
    m_store.setCreateMissingFile(mode == Mode::CreateIfMissing || context.eventsPath.isEmpty());
    m_ok = m_store.InitData(path);
    if (!m_ok) {
        const QString reason = QFileInfo::exists(path) ? m_store.lastError() : QStringLiteral("No such file");
        context.err << l10n::String(32803) << "\n" << path << ": " << reason << "\n";
        context.err.flush();
    }
}

EventsSession::~EventsSession() {
    if (m_ok)
        m_store.CleanUp();
}

int EventsSession::noSuchEvent(const QString& uid) {
    m_context.err << "There is no event with UID \"" << uid << "\".\n";
    return Failure;
}

bool EventsSession::save() {
    if (m_store.SaveFile())
        return true;
    m_context.err << l10n::String(32851) << "\n" << m_store.filePath() << ": " << m_store.lastError() << "\n";
    m_context.err.flush();
    return false;
}
