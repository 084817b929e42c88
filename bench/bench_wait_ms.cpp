// CPU cost of the system's blocking wait: a 200 ms Wait_ms with nothing happening.
#include "shell/core/Wait_ms.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <ctime>

namespace {
double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double wallSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

void BM_Wait_ms_200_Idle(benchmark::State& state)
{
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        const double c0 = cpuSeconds(), w0 = wallSeconds();
        velkari::Wait_ms(200);
        cpu += cpuSeconds() - c0;
        wall += wallSeconds() - w0;
    }
    state.counters["cpu_per_wall_percent"] = wall > 0 ? 100.0 * cpu / wall : 0.0;
}
BENCHMARK(BM_Wait_ms_200_Idle)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
