/*
 * Implements the location picker. choose() builds the dialog and runs search(), then either shows
 * the list or calls accept() at once. search() clears the list and the result, asks
 * stratell::searchLocations for matches, reports failures through messageSink, and stores a lone
 * match directly in m_result. accept() takes the list's current entry when no result is set yet.
 * It keeps the result only if the result has a name and a code and both are saved under "CityCode"
 * in the plugin settings, and then closes the dialog. So a location that comes out of accept() has
 * been written to the settings.
 */
#include "LocationChooser.h"

#include "common/PluginModule.h"
#include "common/PluginSettings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Section = QStringLiteral("ChooseLocation");
} // namespace

// A function-local static, so a test can replace it once and every later message from this dialog
// and from PreferenceDialog goes there. By default it shows a warning box.
std::function<void(QWidget*, const QString&)>& LocationChooser::messageSink() {
    static std::function<void(QWidget*, const QString&)> sink = [](QWidget* parent, const QString& text) {
        QMessageBox::warning(parent, QStringLiteral("Dayloom"), text);
    };
    return sink;
}

LocationChooser::LocationChooser(const QString& query, QWidget* parent) : QDialog(parent), m_query(query) {
    setWindowTitle(plugin::DialogText(Section, 0, QStringLiteral("Please choose a location")));
    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("1002"));
    m_list->setMinimumWidth(280);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(plugin::DialogText(Section, 1, QStringLiteral("&OK")), QDialogButtonBox::AcceptRole);
    buttons->addButton(plugin::DialogText(Section, 2, QStringLiteral("&Cancel")), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &LocationChooser::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &LocationChooser::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

bool LocationChooser::search() {
    m_list->clear();
    // Reset together with the list, so a repeated search leaves nothing of the previous one
    // behind.
    m_result.reset();
    QList<stratell::Location> found;
    switch (stratell::searchLocations(m_query, found)) {
    case stratell::SearchStatus::ConnectionFailed:
        messageSink()(this, plugin::PluginString(
                                4, QStringLiteral("Connect to internet fail, make sure you can connect to internet.")));
        return false;
    case stratell::SearchStatus::NotFound:
        messageSink()(this, plugin::PluginString(3, QStringLiteral("Can't find any location match \"%1\"\nLocation or "
                                                                   "city name must eb english here."))
                                .arg(m_query));
        return false;
    case stratell::SearchStatus::Found:
        break;
    }
    // A single match needs no choice. It becomes the result, and false tells choose() to skip the
    // dialog.
    if (found.size() == 1) {
        m_result = found.constFirst();
        return false;
    }
    for (const stratell::Location& location : found)
        m_list->addItem(location.name, location.code);
    // No entry is preselected, so pressing OK without a pick is caught in accept().
    m_list->setCurrentIndex(-1);
    return true;
}

void LocationChooser::accept() {
    // The selection counts only when no single match was stored and the list has entries. An empty
    // list falls through to the else branch and ends with no result.
    if (!m_result && m_list->count() > 0) {
        const int index = m_list->currentIndex();
        if (index < 0) {
            messageSink()(this,
                          plugin::PluginString(2, QStringLiteral("Please select a location from the list to modify.")));
            return;
        }
        // The item data holds the code that search() stored with addItem.
        m_result = stratell::Location{m_list->itemText(index), m_list->itemData(index).toString()};
    }
    if (m_result && !m_result->name.isEmpty() && !m_result->code.isEmpty()) {
        // A location whose code cannot be kept could never be fetched: it is not a result.
        PluginSettings settings(stratell::PluginName);
        // A failed set or save drops the result, but the dialog still closes as accepted.
        if (!settings.setValue(QStringLiteral("CityCode"), m_result->name, m_result->code) || !settings.save())
            m_result.reset();
    } else {
        m_result.reset();
    }
    QDialog::accept();
}

std::optional<stratell::Location> LocationChooser::choose(const QString& query, QWidget* parent) {
    LocationChooser chooser(query, parent);
    if (chooser.search()) {
        if (chooser.exec() != QDialog::Accepted)
            return std::nullopt;
    } else {
        // accept() is called directly both for a single match, which it saves, and for a failed
        // search, where with neither a result nor list entries it just clears the result.
        chooser.accept();
    }
    return chooser.result();
}
