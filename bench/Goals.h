// Speed goals checked against a reference measured in the same run: each benchmark's median
// time per iteration (wall clock) over its repetitions, and one PASS or OVER line per goal.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct Goal
{
    std::string what;
    std::string measured;  // benchmark name
    std::string reference; // benchmark name
    double limit;          // measured / reference at most
};

// Keeps every run while the console shows them as usual.
class GoalReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_times[name].push_back(run.real_accumulated_time / double(run.iterations));
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_medians[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }

    // Median seconds per iteration; negative when the benchmark did not run.
    double median(const std::string &name) const
    {
        const auto it = m_times.find(name);
        if (it != m_times.end() && !it->second.empty()) {
            std::vector<double> t = it->second;
            std::sort(t.begin(), t.end());
            const size_t n = t.size();
            return n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
        }
        const auto m = m_medians.find(name);
        return m != m_medians.end() ? m->second : -1;
    }

    // Prints one line per goal; the number of goals missed (a goal not measured counts).
    int judge(const std::vector<Goal> &goals) const
    {
        int over = 0;
        std::printf("\nGoals (median wall time per iteration, measured in this run):\n");
        for (const Goal &g : goals) {
            const double m = median(g.measured);
            const double r = median(g.reference);
            if (m < 0 || r <= 0) {
                std::printf("NOT RUN  %s (%s or %s missing)\n", g.what.c_str(), g.measured.c_str(), g.reference.c_str());
                ++over;
                continue;
            }
            const double ratio = m / r;
            const bool pass = ratio <= g.limit;
            over += pass ? 0 : 1;
            std::printf("%-4s  %s: %.3f ms / %.3f ms = %.2fx (limit %.2fx)   [%s / %s]\n", pass ? "PASS" : "OVER",
                        g.what.c_str(), m * 1e3, r * 1e3, ratio, g.limit, g.measured.c_str(), g.reference.c_str());
        }
        std::fflush(stdout);
        return over;
    }

private:
    std::map<std::string, std::vector<double>> m_times;
    std::map<std::string, double> m_medians;
};

// Repetitions run interleaved in random order, so that load from other work on the machine falls
// on every benchmark alike; both can be changed on the command line.
inline std::vector<char *> withDefaults(int argc, char **argv)
{
    static char repetitions[] = "--benchmark_repetitions=7";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char *> args(argv, argv + argc);
    const auto given = [&](const char *flag) {
        return std::any_of(args.begin(), args.end(), [&](const char *a) { return std::strncmp(a, flag, std::strlen(flag)) == 0; });
    };
    if (!given("--benchmark_repetitions"))
        args.push_back(repetitions);
    if (!given("--benchmark_enable_random_interleaving"))
        args.push_back(interleave);
    args.push_back(nullptr);
    return args;
}

// Runs the benchmarks and judges the goals; the program's exit code.
inline int runAndJudge(int argc, char **argv, const std::vector<Goal> &goals)
{
    std::vector<char *> args = withDefaults(argc, argv);
    int n = int(args.size()) - 1;
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data()))
        return 1;
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const int over = reporter.judge(goals);
    benchmark::Shutdown();
    return over == 0 ? 0 : 2;
}

} // namespace bench
