#pragma once

#include <QString>

#include <cstdint>

// The part of the refresh scheduler a render drives: plugin items ask for their content to be
// refreshed, and categories no longer drawn stop being refreshed.
class RefreshSchedule {
public:
    static constexpr std::uint32_t PluginEntry = 2;

    virtual ~RefreshSchedule() = default;
    virtual void Add(std::uint32_t type, const QString& name, std::uint32_t interval) = 0;
    virtual void MarkRemoved(std::uint32_t type) = 0;
    virtual void Purge() = 0;
};
