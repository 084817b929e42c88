/*
 * Decides at each call whether a picture or frame is due, by comparing the clock with the
 * reference kept in the model. Both lie within one cycle of 2^32 ms, so a wrapped clock still
 * gives the right distance. An idle step leaves the reference as it is.
 */
#include "oscilloscope/model/RecorderPacing.h"

#include "oscilloscope/model/Oscilloscope.h"
#include "core/Rounding.h"

#include <cmath>
#include <cstdint>

namespace velkari {
namespace {

constexpr double ClockCycle = 4294967296.0; // 2^32 ms

double onCycle(double ms)
{
    const double m = std::fmod(ms, ClockCycle);
    return m < 0 ? m + ClockCycle : m;
}

std::int32_t referenceField(double ms)
{
    // Rounding can reach the end of the cycle, 4294967295.7 becoming 2^32, so the result is
    // wrapped again, here to 0, before the cast.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(onCycle(roundHalfEven(onCycle(ms)))));
}

double referenceValue(std::int32_t field)
{
    return static_cast<double>(static_cast<std::uint32_t>(field));
}

} // namespace

RecorderStep paceRecorder(Oscilloscope& graph, double vn_time)
{
    if ((graph.t_Recorder != 1 && graph.t_Recorder != 2) || !std::isfinite(vn_time))
        return RecorderStep::Idle;
    const double period = graph.t_Recorder_timer_MAX;
    if (period <= 0)
        return RecorderStep::Idle; // no period was set: never one picture per step
    const double reference = referenceValue(graph.t_Recorder_timer);
    // With reference 4294967000 and a clock that wrapped to 200, the difference is negative and
    // the added cycle makes it 496.
    double elapsed = onCycle(vn_time) - reference;
    if (elapsed < 0)
        elapsed += ClockCycle;
    if (elapsed < period)
        return RecorderStep::Idle;
    if (graph.t_Recorder_timer == 0) {
        graph.t_Recorder_timer = referenceField(vn_time);
        return RecorderStep::Started;
    }
    // With period 100, an elapsed 130 moves the reference on by 100, while 200 restarts it at the
    // clock.
    const bool stalled = elapsed - period >= period;
    graph.t_Recorder_timer = stalled ? referenceField(vn_time) : referenceField(reference + period);
    return RecorderStep::Due;
}

} // namespace velkari
