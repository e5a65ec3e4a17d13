/*
 * Declares the preference dialog, which holds a reference to the caller's settings, the city list
 * read once at construction, the code of the picked city and the widgets. The accessors expose the
 * widgets and the picked code so that tests can drive the dialog.
 */
#pragma once

#include "NimbrelCities.h"

#include <QDialog>

#include <vector>

class PluginSettings;
class QComboBox;
class QLabel;
class QListWidget;
class QToolButton;

// The icon set and the city of the regional weather plugin. Settings are written only on OK.
class NimbrelPreferenceDialog : public QDialog {
    Q_OBJECT
public:
    NimbrelPreferenceDialog(const QString& pluginDirectory, PluginSettings& settings, QWidget* parent = nullptr);

    // For the tests.
    QComboBox* iconSetBox() const { return m_iconSets; }
    QComboBox* cityBox() const { return m_cities; }
    QListWidget* matchList() const { return m_matches; }
    QLabel* cityLabel() const { return m_chosenLabel; }
    QToolButton* searchButton() const { return m_search; }
    int chosenCode() const { return m_chosen; }

public Q_SLOTS:
    void accept() override;

private:
    void fillIconSets();
    void fillCities();
    void refreshMatches();
    void showChosen(const QString& name, int code);
    void cityBoxChosen(int index);
    void cityTyped();
    void matchChosen();

    QString m_pluginDirectory;
    // The settings object belongs to the caller and must outlive the dialog.
    PluginSettings& m_settings;
    std::vector<nimbrel::City> m_cityList;
    // -1 means nothing was picked or the text was edited since, 0 means the extra entry for a city
    // that is not predefined, and a value above 0 is a code from the list.
    int m_chosen = -1;

    // These widgets are children of the dialog, so Qt deletes them along with it.
    QComboBox* m_iconSets = nullptr;
    QComboBox* m_cities = nullptr;
    QToolButton* m_search = nullptr;
    QListWidget* m_matches = nullptr;
    QLabel* m_chosenLabel = nullptr;
};
