// CPU cost of the system's blocking wait: a 200 ms Wait_ms with nothing happening.
#include "BenchSupport.h"
#include "core/Wait_ms.h"

#include <QCoreApplication>

namespace {
using velkari::bench::processCpuSeconds;
using velkari::bench::wallSeconds;

void BM_Wait_ms_200_Idle(benchmark::State& state)
{
    double cpu = 0, wall = 0;
    // The clock readings are summed over the iterations, so short waits are weighed together
    // rather than one by one.
    for (auto _ : state) {
        const double c0 = processCpuSeconds(), w0 = wallSeconds();
        velkari::Wait_ms(200);
        cpu += processCpuSeconds() - c0;
        wall += wallSeconds() - w0;
    }
    // With 0.01 s of CPU in 2 s of waiting this gives 0.5; the test avoids dividing by zero when
    // nothing was timed.
    state.counters["cpu_per_wall_percent"] = wall > 0 ? 100.0 * cpu / wall : 0.0;
}
BENCHMARK(BM_Wait_ms_200_Idle)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return velkari::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
