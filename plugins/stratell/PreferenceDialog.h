/*
 * Declares the preference dialog. The accessors hand out its child widgets and the confirmed
 * location so that callers and tests can drive it. lookup() is the lookup button's slot, and
 * accept() saves before closing.
 */
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

// Location, temperature unit and icon set of the feed plugin. Writes stratell.ini only on OK.
class PreferenceDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreferenceDialog(QWidget* parent = nullptr);

    QString currentLocation() const { return m_currentLocation; }
    QComboBox* locationBox() const { return m_location; }
    QComboBox* iconSetBox() const { return m_iconSet; }
    QRadioButton* celsiusButton() const { return m_celsius; }
    QRadioButton* fahrenheitButton() const { return m_fahrenheit; }
    QLabel* hint() const { return m_hint; }

public Q_SLOTS:
    void lookup();
    void accept() override;

private:
    void fillLocations();
    void fillIconSets();

    QComboBox* m_location = nullptr;
    QPushButton* m_lookup = nullptr;
    QLabel* m_hint = nullptr;
    QComboBox* m_iconSet = nullptr;
    QRadioButton* m_celsius = nullptr;
    QRadioButton* m_fahrenheit = nullptr;
    // Empty means the box text is not a confirmed location.
    QString m_currentLocation;
};
