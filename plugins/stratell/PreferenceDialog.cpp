/*
 * Builds the feed plugin's preference dialog and writes its choices back. The constructor lays out
 * the location box with its lookup button, the hint label, the unit radio buttons and the icon-set
 * box. It fills the two boxes from the settings and from the plugin's weathericons folder, then
 * connects the signals. m_currentLocation holds the name the location box stands for. It is set
 * when fillLocations selects an entry, when the user picks one from the list and when lookup()
 * returns a location, and it is cleared as soon as the text is typed over. accept() runs a lookup
 * when it is empty, writes the unit, the icon set and any known city, and closes only if the save
 * works.
 */
#include "PreferenceDialog.h"

#include "LocationChooser.h"
#include "StratellFeed.h"
#include "common/PluginModule.h"
#include "common/PluginSettings.h"
#include "l10n/Localization.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString Section = QStringLiteral("Preference");
const QString Weather = QStringLiteral("Weather");

QString text(int id, const QString& english) {
    return plugin::DialogText(Section, id, english);
}

// Shared by the tooltip and the label, and put back by lookup() once a search ends.
QString hintText() {
    return text(1009, QStringLiteral("Click the lookup button to search your location"));
}

} // namespace

PreferenceDialog::PreferenceDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(text(0, QStringLiteral("Yahoo! Weather preference")));
    setWindowIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    // The localisation font is applied only when it has a name. A size of 0 or less keeps the
    // default point size.
    if (!l10n::FontName().isEmpty()) {
        QFont face(l10n::FontName());
        if (l10n::FontSize() > 0)
            face.setPointSize(l10n::FontSize());
        setFont(face);
    }

    m_location = new QComboBox(this);
    m_location->setObjectName(QStringLiteral("1010"));
    // Editable so a new place can be typed for lookup. NoInsert keeps typed text out of the list,
    // which holds only the saved names and possibly the default city.
    m_location->setEditable(true);
    m_location->setInsertPolicy(QComboBox::NoInsert);
    m_location->setMinimumWidth(240);
    m_lookup = new QPushButton(this);
    m_lookup->setObjectName(QStringLiteral("1114"));
    m_lookup->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_lookup->setToolTip(hintText());
    m_hint = new QLabel(hintText(), this);
    m_hint->setObjectName(QStringLiteral("1009"));
    m_iconSet = new QComboBox(this);
    m_iconSet->setObjectName(QStringLiteral("1005"));
    m_celsius = new QRadioButton(text(1093, QStringLiteral("Celsius")), this);
    m_celsius->setObjectName(QStringLiteral("1093"));
    m_fahrenheit = new QRadioButton(text(1092, QStringLiteral("Fahrenheit")), this);
    m_fahrenheit->setObjectName(QStringLiteral("1092"));

    auto* locationRow = new QHBoxLayout;
    locationRow->addWidget(m_location, 1);
    locationRow->addWidget(m_lookup);
    auto* units = new QHBoxLayout;
    units->addWidget(m_celsius);
    units->addWidget(m_fahrenheit);
    units->addStretch();

    auto* group = new QGroupBox(text(-1, QStringLiteral("Settings")), this);
    auto* form = new QFormLayout(group);
    form->addRow(locationRow);
    form->addRow(m_hint);
    form->addRow(text(-1, QStringLiteral("Temperatures mode:")), units);
    form->addRow(text(-1, QStringLiteral("Weather icon set:")), m_iconSet);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(text(1, QStringLiteral("&OK")), QDialogButtonBox::AcceptRole);
    buttons->addButton(text(2, QStringLiteral("&Cancel")), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &PreferenceDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PreferenceDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);

    fillLocations();
    fillIconSets();
    const PluginSettings settings(stratell::PluginName);
    // Anything but Fahrenheit reads as Celsius, as the feed does.
    const bool fahrenheit = settings.intValue(Weather, QStringLiteral("TemperatureMode"), 0) == 1;
    m_fahrenheit->setChecked(fahrenheit);
    m_celsius->setChecked(!fahrenheit);

    // activated fires only for a user pick and textEdited only for typing, so fillLocations and
    // setEditText do not touch m_currentLocation through these handlers.
    connect(m_location, &QComboBox::activated, this,
            [this](int index) { m_currentLocation = m_location->itemText(index); });
    // Any typed change leaves the name unconfirmed, and accept() then looks it up before saving.
    connect(m_location->lineEdit(), &QLineEdit::textEdited, this, [this] { m_currentLocation.clear(); });
    connect(m_lookup, &QPushButton::clicked, this, &PreferenceDialog::lookup);
}

void PreferenceDialog::fillLocations() {
    m_location->clear();
    const PluginSettings settings(stratell::PluginName);
    const QString city = stratell::currentCity(settings);
    const QString section = QStringLiteral("CityCode");
    // Each key of the "CityCode" section is a saved location name and its value is the code. The
    // name becomes the item text and the code the item data.
    for (const QString& name : settings.ini().keys(section))
        m_location->addItem(name, settings.value(section, name));
    // This is an exact, case-sensitive match on the current city. If City=Paris has no Paris key,
    // "San Jose, CA" is appended as the last item and selected.
    int selected = m_location->findText(city, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (selected < 0) {
        m_location->addItem(stratell::DefaultCity, stratell::DefaultCityCode);
        selected = m_location->count() - 1;
    }
    m_location->setCurrentIndex(selected);
    m_currentLocation = m_location->itemText(selected);
}

void PreferenceDialog::fillIconSets() {
    m_iconSet->clear();
    const QDir folder(plugin::PluginDirectory() + QStringLiteral("weathericons"));
    // Each subfolder of weathericons counts as an icon set, listed in name order.
    const QStringList sets = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    m_iconSet->addItems(sets);
    const QString chosen = PluginSettings(stratell::PluginName).iconSet();
    for (int i = 0; i < sets.size(); ++i) {
        // The first set whose name starts with the saved one, ignoring case, is selected.
        if (sets[i].startsWith(chosen, Qt::CaseInsensitive)) {
            m_iconSet->setCurrentIndex(i);
            break;
        }
    }
}

void PreferenceDialog::lookup() {
    // The edit text is the query, whether it was typed or taken from the list. Empty text does
    // nothing.
    const QString query = m_location->currentText();
    if (query.isEmpty())
        return;
    // The button is disabled and the hint changed for the duration, because choose() blocks
    // through the download and any list dialog.
    m_lookup->setEnabled(false);
    m_hint->setText(text(-1, QStringLiteral("Please wait while quering...")));
    const std::optional<stratell::Location> found = LocationChooser::choose(query, this);
    // With no result, the box and m_currentLocation stay as they were, so a typed name remains
    // unconfirmed.
    if (found) {
        m_location->setEditText(found->name);
        m_location->lineEdit()->selectAll();
        m_location->setFocus();
        m_currentLocation = found->name;
    }
    m_lookup->setEnabled(true);
    m_hint->setText(hintText());
}

void PreferenceDialog::accept() {
    const bool fahrenheit = m_fahrenheit->isChecked();
    // Typed text that was never confirmed is looked up first. If that still yields nothing, City
    // is not written and the stored city stays.
    if (m_currentLocation.isEmpty())
        lookup();
    PluginSettings settings(stratell::PluginName);
    if (!m_currentLocation.isEmpty())
        settings.setValue(Weather, QStringLiteral("City"), m_currentLocation);
    // Stored as "1" for Fahrenheit and "0" otherwise, matching the == 1 test used when it is read.
    settings.setValue(Weather, QStringLiteral("TemperatureMode"),
                      fahrenheit ? QStringLiteral("1") : QStringLiteral("0"));
    // When no icon set was found, Skin is left unchanged.
    if (m_iconSet->currentIndex() >= 0 && !m_iconSet->currentText().isEmpty())
        settings.setValue(Weather, QStringLiteral("Skin"), m_iconSet->currentText());
    QString error;
    // On a failed save the error is shown and the dialog stays open, so the user can try again or
    // cancel.
    if (!settings.save(&error)) {
        LocationChooser::messageSink()(this,
                                       l10n::Text(QStringLiteral("The settings could not be saved: %1")).arg(error));
        return;
    }
    QDialog::accept();
}
