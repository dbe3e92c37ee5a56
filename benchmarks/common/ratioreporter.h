// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_BENCHMARK_RATIOREPORTER_H
#define ZANTH_BENCHMARK_RATIOREPORTER_H

#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>
#include <vector>

// Prints the usual table and remembers each benchmark's throughput, so that
// ratios against the peers can be printed after the run. With
// --benchmark_repetitions the median stands for the benchmark.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            const auto it = run.counters.find("bytes_per_second");
            if (it == run.counters.end()) {
                continue;
            }
            // Rows with arguments are found as "function/argument".
            const std::string name = run.run_name.args.empty() ? run.run_name.function_name
                                                               : run.run_name.function_name + "/" + run.run_name.args;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                m_bytesPerSecond[name] = it->second;
                m_medians.insert(name);
            } else if (run.run_type == Run::RT_Iteration && !m_medians.count(name)) {
                m_bytesPerSecond[name] = it->second;
            }
        }
    }

    // Bytes per second of the benchmark @p name, a function or
    // "function/argument"; 0 if it did not run.
    double bytesPerSecond(const std::string &name) const
    {
        const auto it = m_bytesPerSecond.find(name);
        return it == m_bytesPerSecond.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> m_bytesPerSecond;
    std::set<std::string> m_medians;
};

#endif
