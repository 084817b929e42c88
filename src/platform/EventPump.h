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
};

} // namespace velkari
