/*
 * Drives one process-wide output, created on first use, and records the request before trying to
 * play, so a failed start still counts as requested until StopSound.
 */
#include "AlarmPlayer.h"

#include "AudioOutput.h"

namespace velkari {
namespace {
struct Alarm {
    AudioOutput output;
    bool requested = false;
};

Alarm& alarm()
{
    static Alarm a;
    return a;
}
} // namespace

bool AlarmPlayer::PlaySound(const QByteArray& wav)
{
    alarm().requested = true;
    return alarm().output.playWav(wav, true);
}

void AlarmPlayer::StopSound()
{
    alarm().requested = false;
    alarm().output.stop();
}

bool AlarmPlayer::isRequested() { return alarm().requested; }
bool AlarmPlayer::isAudible() { return alarm().output.isPlaying(); }

} // namespace velkari
