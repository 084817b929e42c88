#pragma once
#include "SimState.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QThread;

namespace velkari::sim {

class SimWorker;

// An ELM327 adapter with a vehicle behind it, on a pseudo-terminal of its own, running on its
// own thread. The program under test opens slavePath() (or ports/COMn after linkComPort) as it
// would open a real adapter. Every setter takes effect from the next command the adapter reads.
class Elm327Sim {
public:
    Elm327Sim();
    ~Elm327Sim();
    Elm327Sim(const Elm327Sim&) = delete;
    Elm327Sim& operator=(const Elm327Sim&) = delete;

    // Device path of the program's end, for example /dev/pts/3 (empty when the terminal failed).
    QString slavePath() const;
    // Points the link ports/COMn of the folder (default: the program's folder) at slavePath().
    bool linkComPort(int n, const QString& folder = QString()) const;

    // Changes anything of the adapter or vehicle under the lock, for example
    //   sim.configure([](SimState& s) { s.vehicleProtocol = 3; s.ecus[0].stored = {0x0133}; });
    void configure(const std::function<void(SimState&)>& change);
    // A copy of the state (what the vehicle holds after a clear, which protocol is set, ...).
    SimState state() const;

    // Common settings in one call each.
    void setVehicleProtocol(int protocol);    // the vehicle's bus; 0 no vehicle answers
    void setAdapterProtocol(int protocol);    // what AT SP last set (0 automatic)
    void setLatency(int ms);                  // pause before the first byte of every reply
    void setChunking(int bytes, int gapMs);   // replies written in pieces of that many bytes
    void setSilent(bool silent);              // the adapter answers nothing at all
    // The exact bytes for a command (compared without blanks, any case), written segment by segment.
    void script(const QString& command, const QStringList& segments, int gapMs = 30, bool once = false);
    // When the command arrives, the text is written and then the port vanishes.
    void vanishOn(const QString& command, const QString& textBefore = QString());
    // The port vanishes now.
    void vanish();
    // At that arrival of the command (1 the next one) the adapter falls silent, that command unanswered.
    void fallSilentOn(const QString& command, int arrival = 1);
    // At that arrival of the command a voltage dip restarts the adapter: it answers "LV RESET" and its
    // banner instead, and is back at its power-up settings (echo on, headers off, no protocol found yet).
    void lowVoltageResetOn(const QString& command, int arrival = 1);

    // Blocks until every reply asked for so far has been written whole (a split reply's later
    // segments included); false when that takes longer than the timeout.
    bool waitUntilWritten(int timeoutMs = 5000) const;

    // The latest command lines received (as sent, without the carriage return), at most
    // SimState::ReceivedKept of them, and how many arrived in all.
    QStringList received() const;
    qint64 receivedCount() const;
    void clearReceived();

    // CPU time the simulator's thread has used, so a measurement of its host can leave it out.
    double cpuSeconds() const;

private:
    std::unique_ptr<SimWorker> worker_;
    std::unique_ptr<QThread> thread_;
};

// A demonstration vehicle: one engine unit on CAN 11-bit with moving live values, two stored
// codes and one pending code; used by tools/elm327-sim and by end-to-end runs.
void applyDemoVehicle(SimState& state);
// The demonstration vehicle's transmission as a second unit (7E9 on CAN 11-bit), supporting PIDs
// 01, 04, 05, 0C, 0D, 11, 1C and the next bitmap; the values it shares with the engine are the engine's.
void addDemoTransmission(SimState& state);

} // namespace velkari::sim
