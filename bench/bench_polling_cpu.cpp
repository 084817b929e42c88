// Connected polling through the real main window for 20 s, every live value switched on, with the
// simulated adapter answering each request after 30 ms: the CPU time of every thread of the
// program over the wall time (the simulator's own thread left out), the commands the polling
// sent (the connect's left out), and the ticks whose own work passed 100 ms.
#include "BenchSupport.h"
#include "Road.h"
#include "core/ELM327_Info.h"
#include "livedata/PidTable.h"
#include "platform/EventPump.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "settings/ConfigFile.h"
#include "shell/forms/Form1.h"
#include "sim/Elm327Sim.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr int LatencyMs = 30;
constexpr qint64 PollingMs = 20000;
constexpr double TickBudgetSeconds = 0.100;

using velkari::bench::processCpuSeconds;
using velkari::bench::threadCpuSeconds;

std::string& summary()
{
    static std::string text;
    return text;
}

void storeAllValuesOn()
{
    velkari::ELM327_Info d;
    d.Param_ALL_Clear();
    d.t_TERMS_OF_USE = 1;
    d.t_No_Warning = 1;
    d.Select_ELM327_COM = 1;
    for (const velkari::PidRow& row : velkari::pidTable())
        d.set_PID_Receive_Enabled(row.pid, 1);
    for (std::int32_t k = 0; k <= velkari::ELM327_Info::DerivedIndexMax; ++k)
        d.set_OP_Enabled(k, 1);
    velkari::Write_ConfigFile(d);
}

// A program folder with the simulated adapter on COM1, every value on, the vehicle answering all.
struct Bench {
    QTemporaryDir folder;
    velkari::sim::Elm327Sim sim;
    QString error;

    Bench()
    {
        sim.configure([](velkari::sim::SimState& s) {
            velkari::sim::applyDemoVehicle(s);
            for (const velkari::PidRow& row : velkari::pidTable())
                if (!s.ecus[0].live.contains(row.pid) && !s.ecus[0].liveSource.contains(row.pid))
                    s.ecus[0].live[row.pid] = QByteArray::fromHex("4080");
        });
        if (!velkari::drive::prepareFolder(folder.path(), QCoreApplication::applicationDirPath(), &error))
            return;
        velkari::ProgramFolder::setOverride(folder.path());
        velkari::MessageBox::setScripted(true);
        storeAllValuesOn();
    }
};

void BM_ConnectedPolling(benchmark::State& state)
{
    Bench bench;
    if (!bench.error.isEmpty()) {
        state.SkipWithError(bench.error.toStdString().c_str());
        return;
    }
    const velkari::drive::ComLink link(bench.folder.path(), bench.sim.slavePath());
    if (!link.linked()) {
        state.SkipWithError(link.error().toStdString().c_str());
        return;
    }
    velkari::Form1 form;
    velkari::drive::Road road(form);
    if (!road.startUp() || !road.connect()) {
        state.SkipWithError("the connect did not succeed");
        return;
    }
    bench.sim.setLatency(LatencyMs);

    int ticks = 0, overruns = 0;
    double worstTick = 0, cpu = 0, seconds = 0;
    int commands = 0;
    for (auto _ : state) {
        bench.sim.clearReceived(); // what the connect sent is not polling
        double lastCpu = threadCpuSeconds();
        // Runs after each tick: the window thread's CPU time since the previous tick's end is this tick's own work.
        const QMetaObject::Connection watch = QObject::connect(form.TimerBattRead, &QTimer::timeout, [&] {
            const double now = threadCpuSeconds();
            const double work = now - lastCpu;
            lastCpu = now;
            ++ticks;
            worstTick = std::max(worstTick, work);
            if (work > TickBudgetSeconds)
                ++overruns;
        });
        QElapsedTimer wall;
        wall.start();
        const double cpuStart = processCpuSeconds() - bench.sim.cpuSeconds();
        while (wall.elapsed() < PollingMs)
            velkari::EventPump::pass(static_cast<double>(PollingMs - wall.elapsed()));
        cpu += processCpuSeconds() - bench.sim.cpuSeconds() - cpuStart;
        seconds += static_cast<double>(wall.elapsed()) / 1000.0;
        commands += static_cast<int>(bench.sim.received().size());
        QObject::disconnect(watch);
        state.SetIterationTime(static_cast<double>(wall.elapsed()) / 1000.0);
    }
    road.disconnect();
    road.shutDown();

    state.counters["cpu_per_wall"] = cpu / seconds;
    state.counters["ticks"] = ticks;
    state.counters["commands"] = commands;
    state.counters["commands_per_s"] = commands / seconds;
    state.counters["overruns"] = overruns;
    state.counters["longest_tick_ms"] = worstTick * 1000.0;
    char text[600];
    std::snprintf(text, sizeof text,
                  "polling %.1f s with every live value on, adapter answering after %d ms\n"
                  "ticks: %d, commands answered while polling: %d (%.1f/s)\n"
                  "CPU of the program's threads / wall: %.4f (%.3f s of %.1f s)\n"
                  "ticks whose own work overran 100 ms: %d (longest own work %.1f ms)\n",
                  seconds, LatencyMs, ticks, commands, commands / seconds, cpu / seconds, cpu, seconds, overruns,
                  worstTick * 1000.0);
    summary() = text;
}
BENCHMARK(BM_ConnectedPolling)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    return velkari::bench::runBenchmarks<QApplication>(argc, argv, {}, [] { std::fputs(summary().c_str(), stderr); });
}
