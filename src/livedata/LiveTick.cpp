/*
 * Runs the live-data steps of one polling tick, choosing them from two tables of functions with
 * the same signature. In the tab table the position is the tab number.
 */
#include "livedata/LiveTick.h"

#include "livedata/DerivedValues.h"
#include "livedata/LiveContext.h"
#include "livedata/PidTasks.h"
#include "core/ELM327_Info.h"

#include <array>

namespace velkari {
namespace {

using Step = void (*)(LiveContext&, double, const QByteArray&);

// The derived values come last so that they work on speed and pressure from the steps before them.
constexpr std::array<Step, 4> allTimeSteps{Timer_PID01_Read, Timer_PID_Meter_Read, Timer_PID_E2Meter_Read,
                                           Timer_BD_Meter_Calc};

// The tab's own group first, then the stored-code count, which every tab keeps fresh.
constexpr std::array<Step, 4> tabSteps{nullptr, Timer_PID_Meter_Read, Timer_PID_E2Meter_Read, Timer_BD_Meter_Calc};

} // namespace

void Run_Live_Data(LiveContext& ctx, double clock, const QByteArray& AlarmFile, int visibleTab,
                   const std::function<bool()>& tickRunning)
{
    if (ctx.device.t_all_time_ECU_Acccess == 1) {
        // Asking before each step lets a stop during one step keep the later ones from starting.
        for (Step step : allTimeSteps)
            if (tickRunning())
                step(ctx, clock, AlarmFile);
        return;
    }
    // An unknown tab runs nothing, not even the PID 01 task.
    if (visibleTab < 0 || visibleTab >= static_cast<int>(tabSteps.size()) || !tickRunning())
        return;
    if (Step own = tabSteps[static_cast<std::size_t>(visibleTab)])
        own(ctx, clock, AlarmFile);
    Timer_PID01_Read(ctx, clock, AlarmFile);
}

} // namespace velkari
