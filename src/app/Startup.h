#pragma once

#include <QString>

// What start-up settles before the main window takes over.
struct StartupState {
    bool autoRun = false; // the autostart entry names this very program
};

namespace startup {
// Language and auto-start check, in that order; the single-instance check comes before it,
// outside, so that a second start touches nothing.
StartupState prepare(const QString& programPath);
} // namespace startup
