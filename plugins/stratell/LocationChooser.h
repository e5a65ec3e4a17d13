#pragma once

#include "StratellFeed.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;

// Searches the feed's locations for a query and lets the user pick one. A single match is taken
// at once; a failed search says why and ends without a result.
class LocationChooser : public QDialog {
    Q_OBJECT
public:
    explicit LocationChooser(const QString& query, QWidget* parent = nullptr);

    // Runs the search; true when the user still has to choose from the list.
    bool search();
    // The chosen location, written to the known locations on OK.
    std::optional<stratell::Location> result() const { return m_result; }
    QComboBox* list() const { return m_list; }

    // Search and, when there is a choice to make, the dialog; the chosen location or nothing.
    static std::optional<stratell::Location> choose(const QString& query, QWidget* parent);

    // How messages reach the user; tests catch them here.
    static std::function<void(QWidget* parent, const QString& text)>& messageSink();

public Q_SLOTS:
    void accept() override;

private:
    QString m_query;
    QComboBox* m_list = nullptr;
    std::optional<stratell::Location> m_result;
};
