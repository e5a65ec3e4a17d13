/*
 * Lets the user pick a weather icon set, chosen from the subfolders of "weathericons", and a city,
 * chosen either from an editable box of predefined cities or from a list of the cities whose name
 * contains the typed text. The city list is read once in the constructor, and every widget works
 * from that one list. Picking an entry in the box or in the list stores its code in m_chosen,
 * while any edit of the text sets m_chosen back to -1. On OK, accept turns typed text into a code
 * when none was picked, writes "City" and "Skin" to the "Weather" section, and closes the dialog
 * only if saving succeeds.
 */
#include "NimbrelPreferenceDialog.h"

#include "NimbrelConditions.h"
#include "NimbrelWeather.h"
#include "common/PluginSettings.h"
#include "l10n/Localization.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString DialogSection = QStringLiteral("Preference");
const QString Weather = QStringLiteral("Weather");
// Both the city box and the match list keep each city's code under this role.
constexpr int CodeRole = Qt::UserRole;

// A control's text from the language file's dialog section, by control number or English wording.
QString dialogText(int controlId, const QString& english) {
    // The value -1 means the English wording itself is the key; otherwise the key is the number,
    // so dialogText(1, "&OK") looks up "1" and falls back to the translated English text.
    const QString key = controlId == -1 ? english : QString::number(controlId);
    return l10n::DialogItemText(DialogSection, key).value_or(l10n::Text(english));
}

QString chosenText(const QString& name, int code) {
    // Pads the code to five digits, so the name X with code 92 shows as "X [00092]".
    return QStringLiteral("%1 [%2]").arg(name).arg(code, 5, 10, QLatin1Char('0'));
}

} // namespace

NimbrelPreferenceDialog::NimbrelPreferenceDialog(const QString& pluginDirectory, PluginSettings& settings,
                                                 QWidget* parent)
    : QDialog(parent), m_pluginDirectory(pluginDirectory), m_settings(settings),
      m_cityList(nimbrel::readCityList(nimbrel::cityListPath(pluginDirectory))) {
    setWindowTitle(dialogText(0, QStringLiteral("China weather forecast preference")));
    // The directory is joined without a separator, so pluginDirectory must already end with one.
    const QString ownIcon = pluginDirectory + QStringLiteral("weathericons/Dashboard/Few Clouds.png");
    if (QFileInfo::exists(ownIcon))
        setWindowIcon(QIcon(ownIcon));

    auto* group = new QGroupBox(dialogText(-1, QStringLiteral("Settings")), this);
    m_iconSets = new QComboBox(group);
    m_cities = new QComboBox(group);
    m_cities->setEditable(true);
    // NoInsert keeps typed text from becoming a new item, so the box only ever holds the entries
    // that fillCities adds.
    m_cities->setInsertPolicy(QComboBox::NoInsert);
    m_cities->setMinimumContentsLength(16);
    m_search = new QToolButton(group);
    m_search->setIcon(
        QIcon::fromTheme(QStringLiteral("edit-find"), style()->standardIcon(QStyle::SP_FileDialogContentsView)));
    m_search->setToolTip(l10n::Text(QStringLiteral("Search")));
    m_matches = new QListWidget(group);
    m_chosenLabel = new QLabel(group);
    m_chosenLabel->setWordWrap(true);

    auto* cityRow = new QHBoxLayout;
    cityRow->addWidget(m_cities, 1);
    cityRow->addWidget(m_search);
    auto* form = new QFormLayout;
    form->addRow(dialogText(-1, QStringLiteral("Weather icon set:")), m_iconSets);
    form->addRow(dialogText(-1, QStringLiteral("City / Location:")), cityRow);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(form);
    groupLayout->addWidget(m_matches, 1);
    groupLayout->addWidget(m_chosenLabel);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(dialogText(1, QStringLiteral("&OK")));
    buttons->button(QDialogButtonBox::Cancel)->setText(dialogText(2, QStringLiteral("&Cancel")));
    connect(buttons, &QDialogButtonBox::accepted, this, &NimbrelPreferenceDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &NimbrelPreferenceDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addWidget(buttons);

    // This prompt stays in place until showChosen replaces it.
    m_chosenLabel->setText(dialogText(1004, QStringLiteral("Select or input your location (In Chinese)")));
    fillIconSets();
    fillCities();
    // refreshMatches filters on the box's current text, so it must run after fillCities has put
    // the stored city in the box.
    refreshMatches();

    // The signals are connected only after the box and the list are filled, so the setup cannot
    // change m_chosen, which starts at -1.
    connect(m_cities, qOverload<int>(&QComboBox::activated), this, &NimbrelPreferenceDialog::cityBoxChosen);
    connect(m_cities, &QComboBox::editTextChanged, this, &NimbrelPreferenceDialog::cityTyped);
    connect(m_search, &QToolButton::clicked, this, &NimbrelPreferenceDialog::refreshMatches);
    connect(m_matches, &QListWidget::itemSelectionChanged, this, &NimbrelPreferenceDialog::matchChosen);
    // The single click before a double-click has already set m_chosen through matchChosen, so
    // accept receives the clicked city.
    connect(m_matches, &QListWidget::itemDoubleClicked, this, &NimbrelPreferenceDialog::accept);
}

void NimbrelPreferenceDialog::fillIconSets() {
    const QDir folder(m_pluginDirectory + QStringLiteral("weathericons"));
    const QStringList sets = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    m_iconSets->addItems(sets);
    const QString current = m_settings.iconSet();
    // An exact name match wins, then the first case-insensitive prefix match, and then the first
    // set; for example, a stored "Dash" among "Classic" and "Dashboard" selects index 1. With no
    // folders at all the index stays -1 and the box is empty.
    int index = sets.indexOf(current);
    if (index < 0) {
        for (int i = 0; i < sets.size() && index < 0; ++i) {
            if (sets[i].startsWith(current, Qt::CaseInsensitive))
                index = i;
        }
    }
    m_iconSets->setCurrentIndex(index < 0 && !sets.isEmpty() ? 0 : index);
}

void NimbrelPreferenceDialog::fillCities() {
    // Blocked so that adding items and setting the index do not reach cityTyped.
    QSignalBlocker blocker(m_cities);
    const int current = m_settings.intValue(Weather, QStringLiteral("City"), nimbrel::DefaultCity);
    int selected = -1;
    // The predefined codes are taken in their own order, and only those found in the city list are
    // added.
    for (const int code : nimbrel::predefinedCities()) {
        const auto it = std::find_if(m_cityList.begin(), m_cityList.end(),
                                     [code](const nimbrel::City& city) { return city.code == code; });
        if (it == m_cityList.end())
            continue;
        if (code == current)
            selected = m_cities->count();
        m_cities->addItem(it->name, code);
    }
    // When the stored city is not among the offered entries, one more item is added with its name
    // (empty if the code is not in the list) and code 0. Picking that item sets m_chosen to 0,
    // which accept treats as nothing picked, so the code is found again from the text.
    if (selected < 0) {
        const auto it = std::find_if(m_cityList.begin(), m_cityList.end(),
                                     [current](const nimbrel::City& city) { return city.code == current; });
        const QString name = it == m_cityList.end() ? QString() : it->name;
        m_cities->addItem(name, 0);
        selected = m_cities->count() - 1;
    }
    m_cities->setCurrentIndex(selected);
}

void NimbrelPreferenceDialog::refreshMatches() {
    // Blocked so that clearing the list does not fire itemSelectionChanged into matchChosen.
    QSignalBlocker blocker(m_matches);
    m_matches->clear();
    for (const nimbrel::City& city : nimbrel::matchCities(m_cityList, m_cities->currentText().trimmed())) {
        auto* item = new QListWidgetItem(city.name, m_matches);
        item->setData(CodeRole, city.code);
    }
}

void NimbrelPreferenceDialog::showChosen(const QString& name, int code) {
    m_chosenLabel->setText(chosenText(name, code));
}

void NimbrelPreferenceDialog::cityBoxChosen(int index) {
    if (index < 0)
        return;
    m_chosen = m_cities->itemData(index, CodeRole).toInt();
    const QString name = m_cities->itemText(index);
    {
        // Without the blocker, setEditText would reach cityTyped and wipe the code that was just
        // stored.
        QSignalBlocker blocker(m_cities);
        m_cities->setEditText(name);
    }
    showChosen(name, m_chosen);
    // Refilled so the list shows the cities that match the name just picked.
    refreshMatches();
}

void NimbrelPreferenceDialog::cityTyped() {
    // Any edit drops the picked code, so accept has to resolve the text.
    if (m_chosen >= 0)
        m_chosen = -1;
    refreshMatches();
}

void NimbrelPreferenceDialog::matchChosen() {
    const QList<QListWidgetItem*> selected = m_matches->selectedItems();
    if (selected.isEmpty())
        return;
    // Only the first selected item counts.
    m_chosen = selected.front()->data(CodeRole).toInt();
    const QString name = selected.front()->text();
    {
        QSignalBlocker blocker(m_cities);
        // The list is not refilled here, so the item the user clicked stays selected.
        m_cities->setEditText(name);
    }
    showChosen(name, m_chosen);
}

void NimbrelPreferenceDialog::accept() {
    const QString typed = m_cities->currentText().trimmed();
    int code = m_chosen;
    // A code of 0 or less covers both -1, meaning text was edited, and 0, meaning the extra entry
    // from fillCities was picked.
    if (code <= 0 && !typed.isEmpty()) {
        refreshMatches();
        if (m_matches->count() == 0) {
            const QString message =
                l10n::FindString(3).value_or(QStringLiteral("Location \"%2\" is not supported by this plugin."));
            // The "%2" in the message is replaced literally with the trimmed text, and the dialog
            // stays open.
            QMessageBox::warning(this, windowTitle(), QString(message).replace(QStringLiteral("%2"), typed));
            return;
        }
        // The city the user typed in full wins over one that merely contains it.
        code = m_matches->item(0)->data(CodeRole).toInt();
        // When no entry matches the text exactly, the first match in list order is used.
        for (int i = 0; i < m_matches->count(); ++i) {
            if (m_matches->item(i)->text() == typed) {
                code = m_matches->item(i)->data(CodeRole).toInt();
                break;
            }
        }
    }
    // With nothing chosen and nothing typed the city stays as it was rather than becoming none.
    if (code > 0)
        m_settings.setValue(Weather, QStringLiteral("City"), QString::number(code));
    const QString iconSet = m_iconSets->currentText();
    // With no icon folders the combo text is empty and "Skin" keeps its old value.
    if (!iconSet.isEmpty())
        m_settings.setValue(Weather, QStringLiteral("Skin"), iconSet);
    QString error;
    // When saving fails the dialog stays open and shows the error, while the values already set
    // remain in m_settings.
    if (!m_settings.save(&error)) {
        QMessageBox::warning(this, windowTitle(),
                             l10n::Text(QStringLiteral("The settings could not be saved.")) + u'\n' + error);
        return;
    }
    QDialog::accept();
}
