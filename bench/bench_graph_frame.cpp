// Cost of one graph step inside the 100 ms tick: a roll-mode frame with six channels on full
// rings, and a trigger-mode frame while a capture runs.
#include "BenchSupport.h"
#include "oscilloscope/GraphCanvas.h"
#include "oscilloscope/GraphSampling.h"
#include "oscilloscope/model/Oscilloscope.h"
#include "core/ELM327_Info.h"

#include <QFont>
#include <QGuiApplication>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using velkari::ELM327_Info;
using velkari::GraphCanvas;
using velkari::Oscilloscope;

struct Graph {
    std::unique_ptr<Oscilloscope> model = std::make_unique<Oscilloscope>();
    ELM327_Info device;
    GraphCanvas canvas;
    double clock = 100000;

    // Six channels on, the ring full of moving values; a time base at which all 3001 samples
    // lie on the plot, so every frame draws 3001 points per channel. The ring is filled by
    // sampling alone, without drawing a frame for each sample; the trigger then runs a few steps
    // of its own so that a capture is under way.
    explicit Graph(bool trigger)
    {
        model->Param_ALL_Clear();
        device.Param_ALL_Clear();
        model->sch_time_div = 86'400'000;
        model->set_ch_Trigger(1, trigger ? 1 : 0);
        canvas.draw_Graph_zero(*model, device);
        for (int k = 0; k < Oscilloscope::RingIndexMax - ArmingSteps; ++k) {
            moveValues();
            velkari::sampling_Graph(*model, device, clock);
            velkari::advanceRing(*model);
            clock += 100;
        }
        for (int k = 0; k < ArmingSteps; ++k)
            step();
    }

    void moveValues()
    {
        const double phase = clock / 1000.0;
        device.BattVoltMaked = 12 + std::sin(phase);
        device.set_PID_Receive_MakedData(13, 60 + 50 * std::sin(phase / 3));
        device.set_PID_Receive_MakedData(11, 50 + 40 * std::cos(phase));
        device.set_PID_Receive_MakedData(14, 20 * std::sin(phase * 2));
        device.set_OP_MakeData(0, std::cos(phase / 2));
        device.set_PID_Receive_MakedData(20, 0.45 + 0.4 * std::sin(phase * 5));
    }

    void step()
    {
        moveValues();
        if (model->Oscillo_mode == 0)
            canvas.draw_Graph(*model, device, clock);
        else
            canvas.draw_trig_Graph(*model, device, clock);
        clock += 100;
    }

    static constexpr int ArmingSteps = 100;
};

// The set-up's own time beside the frames: it has to stay small next to the measurement.
double setUpSeconds(const std::function<void()>& setUp)
{
    const double t0 = velkari::bench::wallSeconds();
    setUp();
    return velkari::bench::wallSeconds() - t0;
}

void BM_GraphRollFrameSixFullChannels(benchmark::State& state)
{
    std::unique_ptr<Graph> graph;
    const double setUp = setUpSeconds([&] { graph = std::make_unique<Graph>(false); });
    for (auto _ : state)
        graph->step();
    state.counters["setup_s"] = setUp;
}
BENCHMARK(BM_GraphRollFrameSixFullChannels)->Unit(benchmark::kMillisecond);

void BM_GraphTriggerFrameWhileCapturing(benchmark::State& state)
{
    std::unique_ptr<Graph> graph;
    const double setUp = setUpSeconds([&] { graph = std::make_unique<Graph>(true); });
    for (auto _ : state)
        graph->step();
    state.counters["capturing"] = graph->model->trig_State(1) == Oscilloscope::TriggerCapturing ? 1 : 0;
    state.counters["setup_s"] = setUp;
}
BENCHMARK(BM_GraphTriggerFrameWhileCapturing)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return velkari::bench::runBenchmarks<QGuiApplication>(argc, argv, [] {
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    });
}
