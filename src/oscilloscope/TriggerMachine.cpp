/*
 * Steps one channel's trigger through its states and decides when an edge fires, when a capture is
 * full and when the channel may fire again. A firing records the channel, the ring slot and the
 * time in the shared model, and the later states measure elapsed time from it. Array_mem_now must
 * therefore already name the slot of NOW_VALUE when a step runs.
 */
#include "oscilloscope/TriggerMachine.h"

#include "oscilloscope/GraphMath.h"

namespace velkari {
namespace {

constexpr std::int32_t Rising = 0;
constexpr std::int32_t Falling = 1;
constexpr std::int32_t Both = 2;

// A step whose value was not read never fires, nor does a crossing from one that was not.
bool fires(std::int32_t type, double now, double old, double level)
{
    if (!Oscilloscope::holdsSample(now) || (type == Both && !Oscilloscope::holdsSample(old)))
        return false;
    switch (type) {
    case Rising:
        // Compares with the level alone, so an armed channel already above it fires at once; the
        // re-arm step keeps a steady high value from firing again.
        return now >= level;
    case Falling:
        return now <= level;
    default:
        // With level 50, 49 then 50 fires, but 50 then 51 does not, because the old value has to
        // lie strictly on one side.
        return (old < level && now >= level) || (old > level && now <= level);
    }
}

// A value not read is not back past the level.
bool rearms(std::int32_t type, double now, double level, double hysteresis)
{
    if (!Oscilloscope::holdsSample(now))
        return false;
    // With level 50 and hysteresis 2 this holds at 48 or less.
    const bool below = level > now && level - now >= hysteresis;
    const bool above = now > level && now - level >= hysteresis;
    switch (type) {
    case Rising:
        return below;
    case Falling:
        return above;
    default:
        return below || above;
    }
}

// Single mode counts its captures and stops at the allowed number; an unknown mode never fires.
bool modeAdmits(Oscilloscope& m, std::int32_t n)
{
    switch (m.ch_Triggermode(n)) {
    case 0:
        return true;
    case 1:
        if (m.trig_Single_Counter(n) >= m.ch_Single_Count(n))
            return false;
        m.set_trig_Single_Counter(n, m.trig_Single_Counter(n) + 1);
        return true;
    default:
        return false;
    }
}

} // namespace

void judgment_trigger(std::int32_t n, Oscilloscope& m, double NOW_VALUE, double OLD_VALUE, double vn_time,
                      LocalTimeValue& Graph_TimeStamp)
{
    if (m.ch_Enable(n) != 1 || m.ch_Trigger(n) != 1 || !graph::channelSampled(m, n))
        return;
    const std::int32_t type = m.ch_TriggerType(n);
    if (type < Rising || type > Both)
        return;
    const double level = m.PID_Trigger_Value(m.ch_PID(n));
    const double hysteresis = m.PID_Threshold_Value(m.ch_PID(n));
    const double elapsed = vn_time - m.trig_Time(n);
    switch (m.trig_State(n)) {
    case Oscilloscope::TriggerArmed:
        // modeAdmits comes last because it spends one of the single-mode captures when it agrees.
        if (m.Array_mem_old >= 0 && fires(type, NOW_VALUE, OLD_VALUE, level) && modeAdmits(m, n)) {
            m.set_trig_Time(n, vn_time);
            m.trig_mem_array = m.Array_mem_now;
            Graph_TimeStamp = LocalTime::now();
            m.trig_ch_now = n;
            m.set_trig_State(n, Oscilloscope::TriggerCapturing);
        }
        break;
    case Oscilloscope::TriggerCapturing:
        // On a 500 pixel plot with the trigger at 200, the capture completes once 300 pixels of
        // time have passed.
        if (graph::pixelsForSpan(m, elapsed) >= double(m.graph_width) - m.trig_x_V_Position)
            m.set_trig_State(n, Oscilloscope::TriggerComplete);
        break;
    case Oscilloscope::TriggerHoldOff:
        if (elapsed >= m.ch_Delay_time(n) && rearms(type, NOW_VALUE, level, hysteresis))
            m.set_trig_State(n, Oscilloscope::TriggerArmed);
        break;
    default:
        break;
    }
}

} // namespace velkari
