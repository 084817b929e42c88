/*
 * Hands one source's alarm state to the model and carries out the answer at the view; Keep touches
 * nothing, so a playing loop is not restarted.
 */
#include "livedata/AlarmSound.h"

#include "livedata/LiveDataView.h"
#include "core/ELM327_Info.h"

namespace velkari {

void reportAlarm(ELM327_Info& device, LiveDataView& view, std::int32_t source, bool outOfRange,
                 const QByteArray& AlarmFile)
{
    switch (device.Report_Alarm(source, outOfRange)) {
    case AlarmSources::Sound::Start:
        view.startAlarmSound(AlarmFile);
        break;
    case AlarmSources::Sound::Stop:
        view.stopAlarmSound();
        break;
    case AlarmSources::Sound::Keep:
        break;
    }
}

} // namespace velkari
