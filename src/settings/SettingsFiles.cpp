#include "settings/SettingsFiles.h"

#include "settings/ConfigFile.h"
#include "settings/OscilloConfigFile.h"
#include "settings/SpeechConfigFile.h"

namespace velkari {

std::int32_t readSettingsFiles(ELM327_Info& device, SpeechSystem& SpeechDB, Oscilloscope& OscilloDB)
{
    const std::int32_t configResult = Read_ConfigFile(device);
    Read_SpeechConfigFile(device, SpeechDB);
    Read_OscilloConfigFile(device, OscilloDB);
    return configResult;
}

void writeSettingsFiles(ELM327_Info& device, const SpeechSystem& SpeechDB, const Oscilloscope& OscilloDB,
                        const QString& logCommentBox)
{
    if (device.t_TERMS_OF_USE != 1)
        return;
    device.t_LogComment = logCommentBox;
    Write_ConfigFile(device);
    Write_SpeechConfigFile(device, SpeechDB);
    Write_OscilloConfigFile(device, OscilloDB);
}

} // namespace velkari
