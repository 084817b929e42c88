#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <functional>

namespace velkari::bench {

// Seconds on one of the system's clocks.
inline double clockSeconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

inline double threadCpuSeconds() { return clockSeconds(CLOCK_THREAD_CPUTIME_ID); }
inline double processCpuSeconds() { return clockSeconds(CLOCK_PROCESS_CPUTIME_ID); }
inline double wallSeconds() { return clockSeconds(CLOCK_MONOTONIC); }

// A benchmark program's main under a Qt application of the given kind; beforeRun runs after the
// arguments are read and before the first benchmark, afterRun once Google Benchmark's output is
// complete. Summaries go to the error stream, so the output of --benchmark_format=json stays JSON.
template <typename Application>
int runBenchmarks(int argc, char** argv, const std::function<void()>& beforeRun = {},
                  const std::function<void()>& afterRun = {})
{
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (beforeRun)
        beforeRun();
    benchmark::RunSpecifiedBenchmarks();
    std::fflush(stdout);
    if (afterRun)
        afterRun();
    benchmark::Shutdown();
    return 0;
}

// "met" or "NOT met", for the summary lines that set a figure beside its goal.
inline const char* verdict(bool met) { return met ? "met" : "NOT met"; }

} // namespace velkari::bench
