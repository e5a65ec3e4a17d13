#pragma once

#include <QString>

#include <functional>

// One event handled by an export or import run, for a progress display.
struct ExchangeStep {
    int number = 0; // 1 for the first event handled
    QString subject;
    bool done = false; // exported or imported; false when skipped or refused
};

using ExchangeProgress = std::function<void(const ExchangeStep&)>;
