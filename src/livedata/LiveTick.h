#pragma once
#include <QByteArray>

#include <functional>

namespace velkari {

struct LiveContext;

// The live-data step of one polling tick. With all-time polling (t_all_time_ECU_Acccess 1)
// the PID 01 task, the engine group, the sensor group and the derived values run in this
// order, each only while tickRunning() still holds; otherwise, when tickRunning() holds,
// the tab on show decides: 0 the PID 01 task alone, 1 engine then PID 01, 2 sensors then
// PID 01, 3 derived values then PID 01.
void Run_Live_Data(LiveContext& ctx, double clock, const QByteArray& AlarmFile, int visibleTab,
                   const std::function<bool()>& tickRunning);

} // namespace velkari
