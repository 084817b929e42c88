/*
 * Passes the settings to and from two files, leaving the speech argument unused; reading returns
 * the first file's result alone.
 */
#include "shell/flows/NeighbourLeastForms.h"

#include "settings/ConfigFile.h"
#include "settings/OscilloConfigFile.h"

namespace velkari::least_form {

std::int32_t readSettingsFiles(ELM327_Info& device, SpeechSystem&, Oscilloscope& OscilloDB)
{
    const std::int32_t result = Read_ConfigFile(device);
    Read_OscilloConfigFile(device, OscilloDB);
    return result;
}

void writeSettingsFiles(ELM327_Info& device, const SpeechSystem&, const Oscilloscope& OscilloDB,
                        const QString& logCommentBox)
{
    // Until the flag is 1, nothing is written and the log comment stays unchanged.
    if (device.t_TERMS_OF_USE != 1)
        return;
    // Stored first, because Write_ConfigFile receives only the device.
    device.t_LogComment = logCommentBox;
    Write_ConfigFile(device);
    Write_OscilloConfigFile(device, OscilloDB);
}

} // namespace velkari::least_form
