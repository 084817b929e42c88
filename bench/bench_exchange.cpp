// Exchanges per second against the simulator with no added latency, next to a bare write and read
// round trip on the same pseudo-terminal, and the program thread's CPU time per exchange.
#include "BenchSupport.h"
#include "adapter/COM_Event1.h"
#include "platform/CompanionLibrary.h"
#include "platform/EventPump.h"
#include "platform/ProgramFolder.h"
#include "platform/SerialControl.h"
#include "core/ELM327_Info.h"
#include "sim/Elm327Sim.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {
using velkari::bench::threadCpuSeconds;
using velkari::bench::wallSeconds;

struct Rig {
    QTemporaryDir folder;
    velkari::sim::Elm327Sim sim;
    velkari::ELM327_Info device;
    velkari::SerialControl comm;

    Rig()
    {
        const QString lib = QString::fromLatin1(velkari::CompanionLibrary::FileName);
        QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(lib), QDir(folder.path()).filePath(lib));
        velkari::ProgramFolder::setOverride(folder.path());
        device.Param_ALL_Clear();
        sim.linkComPort(1, folder.path());
        comm.set_CommPort(1);
        comm.set_Settings(QStringLiteral("38400,n,8,1"));
        comm.set_PortOpen(true);
    }
};

Rig& rig()
{
    static Rig r;
    return r;
}

bool exchange()
{
    return velkari::COM_Event1::Get_ELM327_Version(0, rig().device, rig().comm) == 0;
}

// The same bytes without the skeleton: write, then wake on arriving data until the prompt.
bool bareRoundTrip()
{
    velkari::SerialControl& comm = rig().comm;
    comm.Output(QStringLiteral("AT I\r"));
    QString text;
    while (!text.contains(QLatin1Char('>'))) {
        if (comm.InBufferCount() == 0)
            velkari::EventPump::pass(2000);
        text += comm.Input();
    }
    return true;
}

struct Measure {
    double perSecond;
    double cpuMicros;
};

Measure measure(bool (*once)(), int count)
{
    const double c0 = threadCpuSeconds(), w0 = wallSeconds();
    for (int i = 0; i < count; ++i)
        once();
    const double wall = wallSeconds() - w0, cpu = threadCpuSeconds() - c0;
    return {count / wall, cpu / count * 1e6};
}

void run(benchmark::State& state, bool (*once)())
{
    double cpu = 0;
    for (auto _ : state) {
        const double c0 = threadCpuSeconds();
        benchmark::DoNotOptimize(once());
        cpu += threadCpuSeconds() - c0;
    }
    state.counters["per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cpu_us_each"] = cpu / static_cast<double>(state.iterations()) * 1e6;
}

void BM_Exchange_GetVersion(benchmark::State& state)
{
    run(state, exchange);
}
void BM_Exchange_BareRoundTrip(benchmark::State& state)
{
    run(state, bareRoundTrip);
}
BENCHMARK(BM_Exchange_GetVersion)->Iterations(500)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Exchange_BareRoundTrip)->Iterations(500)->UseRealTime()->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return velkari::bench::runBenchmarks<QCoreApplication>(argc, argv, [] {
        rig();
        measure(exchange, 50); // warm up both paths
        measure(bareRoundTrip, 50);
        const Measure bare = measure(bareRoundTrip, 1000);
        const Measure engine = measure(exchange, 1000);
        std::printf("exchange: %.0f/s, %.1f us CPU each; bare round trip: %.0f/s, %.1f us CPU each; ratio %.3f\n",
                    engine.perSecond, engine.cpuMicros, bare.perSecond, bare.cpuMicros,
                    engine.perSecond / bare.perSecond);
    });
}
