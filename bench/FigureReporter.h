#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints the usual table and keeps every run's real time in milliseconds, by benchmark name, so a
// subclass can print ratios and targets when the runs are done.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            m_ms[run.benchmark_name()] = run.GetAdjustedRealTime() * toMs(run.time_unit);
            for (const auto& [name, counter] : run.counters)
                m_counters[run.benchmark_name() + "#" + name] = counter.value;
        }
    }

protected:
    double counter(const std::string& benchmark, const std::string& name) { return m_counters[benchmark + "#" + name]; }
    std::map<std::string, double> m_ms;

private:
    static double toMs(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1e-6;
        case benchmark::kMicrosecond:
            return 1e-3;
        case benchmark::kMillisecond:
            return 1;
        default:
            return 1000;
        }
    }
    std::map<std::string, double> m_counters;
};
