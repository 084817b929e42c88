// Connected polling through the real main window for 20 s, every live value switched on, with the
// simulated adapter answering each request after 30 ms: the program thread's CPU time over the
// wall time, and the ticks whose own work (the thread's CPU time in the tick) passed 100 ms.
#include "BenchSupport.h"
#include "Road.h"
#include "livedata/PidTable.h"
#include "platform/EventPump.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "settings/ConfigFile.h"
#include "core/ELM327_Info.h"
#include "shell/forms/Form1.h"
#include "sim/Elm327Sim.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int LatencyMs = 30;
constexpr qint64 PollingMs = 20000;
constexpr double TickBudgetSeconds = 0.100;

using velkari::bench::threadCpuSeconds;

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

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    velkari::sim::Elm327Sim sim;
    sim.configure([](velkari::sim::SimState& s) {
        velkari::sim::applyDemoVehicle(s);
        for (const velkari::PidRow& row : velkari::pidTable())
            if (!s.ecus[0].live.contains(row.pid) && !s.ecus[0].liveSource.contains(row.pid))
                s.ecus[0].live[row.pid] = QByteArray::fromHex("4080");
    });
    QString error;
    if (!velkari::drive::prepareFolder(folder.path(), QCoreApplication::applicationDirPath(), &error)) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 1;
    }
    const velkari::drive::ComLink link(folder.path(), sim.slavePath());
    if (!link.linked()) {
        std::fprintf(stderr, "%s\n", link.error().toUtf8().constData());
        return 1;
    }
    velkari::ProgramFolder::setOverride(folder.path());
    velkari::MessageBox::setScripted(true);
    storeAllValuesOn();

    velkari::Form1 form;
    velkari::drive::Road road(form);
    if (!road.startUp() || !road.connect()) {
        std::fprintf(stderr, "the connect did not succeed\n");
        return 1;
    }
    sim.setLatency(LatencyMs);

    int ticks = 0;
    int overruns = 0;
    double worstTick = 0;
    double lastCpu = threadCpuSeconds();
    // Runs after each tick: the CPU time since the previous tick's end is this tick's own work.
    QObject::connect(form.TimerBattRead, &QTimer::timeout, [&] {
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
    const double cpuStart = threadCpuSeconds();
    while (wall.elapsed() < PollingMs)
        velkari::EventPump::pass(static_cast<double>(PollingMs - wall.elapsed()));
    const double cpu = threadCpuSeconds() - cpuStart;
    const double seconds = static_cast<double>(wall.elapsed()) / 1000.0;
    const int exchanges = static_cast<int>(sim.received().size());

    road.disconnect();
    road.shutDown();
    std::printf("polling %.1f s with every live value on, adapter answering after %d ms\n", seconds, LatencyMs);
    std::printf("ticks: %d, commands answered: %d\n", ticks, exchanges);
    std::printf("program thread CPU / wall: %.4f (%.3f s of %.1f s)\n", cpu / seconds, cpu, seconds);
    std::printf("ticks whose own work overran 100 ms: %d (longest own work %.1f ms)\n", overruns, worstTick * 1000.0);
    return 0;
}
