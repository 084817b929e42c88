#pragma once
#include <QString>

#include <cstdint>
#include <functional>

namespace velkari {

class ELM327_Info;
class Oscilloscope;

// Queued requests in ModeEventON_Flag.
namespace ModeEvent {
constexpr std::int32_t StoredCodes = 1;
constexpr std::int32_t PendingCodes = 2;
constexpr std::int32_t ClearCodes = 4;
constexpr std::int32_t InformationList = 8;
} // namespace ModeEvent

// States of TimerBattRead_Active.
namespace TickActive {
constexpr std::int32_t Idle = 0;
constexpr std::int32_t Running = 1;
constexpr std::int32_t DisconnectRequested = -1;
} // namespace TickActive

// What one polling tick does at each of its steps; the tick decides when.
class TickActions {
public:
    virtual ~TickActions() = default;
    virtual void disarmTimer() = 0;
    virtual void armTimer() = 0;
    virtual double readClock() = 0;
    virtual void updateBattery() = 0;
    virtual void runLiveData(double clock, const std::function<bool()>& tickRunning) = 0;
    virtual void readCodes(const QString& mode) = 0; // "03" or "07"
    virtual void clearCodes() = 0;
    virtual void informationList() = 0;
    virtual void enableRequestButtons() = 0;
    virtual void speak() = 0;
    virtual void logSample(double clock) = 0;
    virtual bool graphVisible() = 0;
    virtual void runGraph(double clock) = 0;
    virtual void disconnect() = 0;
    // A step failed at run time: the status line says so and the tick goes on.
    virtual void reportFailure(const QString& text) = 0;
};

// The state a tick reads and writes.
struct TickState {
    ELM327_Info& device;
    Oscilloscope& graph;
    std::int32_t& ModeEventON_Flag;
    std::int32_t& TimerBattRead_Active;
};

// One tick of TimerBattRead in its fixed order: battery, live data, stored codes, pending codes,
// clearing, read-aloud, information list, log sample (each only while the tick runs), then the
// graph sample whatever the state, and last the re-arm or the requested disconnect.
// A step that fails at run time is reported and the tick goes on with the next step.
void runPollingTick(TickState& state, TickActions& actions);

} // namespace velkari
