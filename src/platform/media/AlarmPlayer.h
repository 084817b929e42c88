#pragma once
#include <QByteArray>

namespace velkari {

// The one looping alarm sound, played from the bytes of "alarm.wav" held in memory.
class AlarmPlayer {
public:
    // Starts the sound looping; false when it cannot be played (no device, not a WAVE file).
    static bool PlaySound(const QByteArray& wav);
    // Stops the sound (the system's play call with an empty one-byte sound).
    static void StopSound();
    // True between a start request and the next stop, even when no device could play it.
    static bool isRequested();
    // True while the device really plays it.
    static bool isAudible();
};

} // namespace velkari
