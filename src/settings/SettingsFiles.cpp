/*
 * Loads and saves the settings of the device, speech and oscilloscope models, one file for each.
 * Both directions handle the device file first, and the device model is also passed to the other
 * two readers and writers.
 */
#include "settings/SettingsFiles.h"

#include "settings/ConfigFile.h"
#include "settings/OscilloConfigFile.h"
#include "settings/SpeechConfigFile.h"

namespace velkari {

std::int32_t readSettingsFiles(ELM327_Info& device, SpeechSystem& SpeechDB, Oscilloscope& OscilloDB)
{
    // Must come first: the two readers below take the device model as this call leaves it.
    const std::int32_t configResult = Read_ConfigFile(device);
    Read_SpeechConfigFile(device, SpeechDB);
    Read_OscilloConfigFile(device, OscilloDB);
    return configResult;
}

QStringList writeSettingsFiles(ELM327_Info& device, const SpeechSystem& SpeechDB, const Oscilloscope& OscilloDB,
                               const QString& logCommentBox)
{
    // The empty list returned here looks the same to the caller as a complete success.
    if (device.t_TERMS_OF_USE != 1)
        return {};
    device.t_LogComment = logCommentBox;
    QStringList failures;
    auto write = [&](const char* name, const auto& writer) {
        QString reason;
        // A failure is only noted, so the remaining files are still written.
        if (writer(&reason) != 0)
            failures << QString::fromLatin1(name) + QStringLiteral("：") + reason;
    };
    write("config.dat", [&](QString* reason) { return Write_ConfigFile(device, reason); });
    write("sp_conf.dat", [&](QString* reason) { return Write_SpeechConfigFile(device, SpeechDB, reason); });
    write("os_conf.dat", [&](QString* reason) { return Write_OscilloConfigFile(device, OscilloDB, reason); });
    return failures;
}

} // namespace velkari
