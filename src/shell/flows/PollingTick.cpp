/*
 * Runs one pass of the polling work with the timer disarmed, re-arming it at the end unless a
 * disconnect was requested. Steps run in a wrapper that reports a failure and lets the pass go on.
 * The shared state is tested again before the guarded steps, so a disconnect requested in mid-pass
 * skips what is left of them.
 */
#include "shell/flows/PollingTick.h"

#include "oscilloscope/model/Oscilloscope.h"
#include "core/ELM327_Info.h"
#include "shell/flows/FlowStep.h"

#include <exception>

namespace velkari {

void runPollingTick(TickState& state, TickActions& actions)
{
    ELM327_Info& device = state.device;
    auto running = [&state] { return state.TimerBattRead_Active == TickActive::Running; };
    // A failed step is reported, frees the line it may have held, and the tick goes on.
    auto runTickStep = [&](const char* name, const auto& step) {
        try {
            step();
        } catch (...) {
            // owningTheLine clears the flag only when its step returns; after an exception this
            // line does it, or later battery readings would stay blocked.
            device.FunctionBusyFlag = 0;
            actions.reportFailure(stepFailureText(name, std::current_exception()));
        }
    };
    auto owningTheLine = [&](const auto& step) {
        device.FunctionBusyFlag = 1;
        step();
        device.FunctionBusyFlag = 0;
    };

    actions.disarmTimer();
    if (state.TimerBattRead_Active == TickActive::Idle)
        state.TimerBattRead_Active = TickActive::Running;
    double clock = 0;
    runTickStep("時計", [&] { clock = actions.readClock(); });
    device.t_nowtime = clock;

    if (device.FunctionBusyFlag == 0 && device.t_BATT_Check == 1 && running()
        && clock - device.BattVolt_lasttime >= device.BattVolt_cycle) {
        runTickStep("バッテリー電圧", [&] {
            owningTheLine([&] { actions.updateBattery(); });
        });
        // Outside the step, so a failed reading also waits a full cycle: last 10000 and cycle 5000
        // make the next one due at 15000.
        device.BattVolt_lasttime = clock;
    }

    runTickStep("車両情報", [&] { actions.runLiveData(clock, running); });

    struct Queued {
        std::int32_t bit;
        const char* name;
        std::function<void()> run;
    };
    auto serve = [&](const Queued& q) {
        if ((state.ModeEventON_Flag & q.bit) == 0 || !running())
            return;
        runTickStep(q.name, [&] { owningTheLine(q.run); });
        // Cleared after a failure too, so a request is not retried. With flags 5, serving bit 1
        // leaves 4 for the clearing step; a request met while the tick is not running keeps its
        // bit.
        state.ModeEventON_Flag &= ~q.bit;
        runTickStep(q.name, [&] { actions.enableRequestButtons(); });
    };
    serve({ModeEvent::StoredCodes, "異常ダイアグ", [&] { actions.readCodes(QStringLiteral("03")); }});
    serve({ModeEvent::PendingCodes, "保留ダイアグ", [&] { actions.readCodes(QStringLiteral("07")); }});
    serve({ModeEvent::ClearCodes, "ダイアグ消去", [&] { actions.clearCodes(); }});
    if (device.SpeechInstallCheck == 1 && running())
        runTickStep("読み上げ", [&] { actions.speak(); });
    serve({ModeEvent::InformationList, "情報一覧", [&] { actions.informationList(); }});
    if (device.t_LogSave_Enable == 1 && running())
        runTickStep("ログ出力", [&] { actions.logSample(clock); });

    runTickStep("オシロスコープ", [&] {
        if (actions.graphVisible() && clock - state.graph.t_sampling_timer_x >= state.graph.t_sampling_time) {
            actions.runGraph(clock);
            // Inside the step, unlike the battery's time: a failed graph run stays due at the next
            // tick.
            state.graph.t_sampling_timer_x = clock;
        }
    });

    if (state.TimerBattRead_Active == TickActive::Running) {
        // Back to Idle before arming, so the next tick can enter Running; the disconnect branch
        // leaves the timer off.
        state.TimerBattRead_Active = TickActive::Idle;
        actions.armTimer();
    } else if (state.TimerBattRead_Active == TickActive::DisconnectRequested) {
        runTickStep("切断", [&] { actions.disconnect(); });
    }
}

} // namespace velkari
