#pragma once

namespace velkari {

// One pass of the window event loop, as the system's waits use it between their clock reads.
class EventPump {
public:
    // Processes the pending events; when none is pending, blocks until one arrives
    // (a click, a timer, arriving port data) or until timeoutMs have passed. Never spins.
    static void pass(double timeoutMs);
    // Processes only what is pending, without blocking.
    static void drain();

    // Ends the waits under way at once (a closing, a termination signal, a disconnect): the waits
    // that heed it stop at their next look, and it wakes the blocking pass. It holds until resumeWaits.
    static void endWaits();
    static bool waitsEnded();
    static void resumeWaits();
};

} // namespace velkari
