#pragma once
// Least forms of neighbours' services that have not reached the main line yet, under the same
// signatures; each goes once the neighbour's own version lands.
#include "livedata/SpeechSystem.h"
#include "oscilloscope/model/Oscilloscope.h"
#include "shell/core/ELM327_Info.h"

#include <QString>
#include <cstdint>

namespace velkari::least_form {

// "config.dat" then "os_conf.dat"; the read-aloud file "sp_conf.dat" is not built here.
std::int32_t readSettingsFiles(ELM327_Info& device, SpeechSystem& SpeechDB, Oscilloscope& OscilloDB);
// The comment box becomes the log comment, then "config.dat" and "os_conf.dat" ("sp_conf.dat" not built).
void writeSettingsFiles(ELM327_Info& device, const SpeechSystem& SpeechDB, const Oscilloscope& OscilloDB,
                        const QString& logCommentBox);

} // namespace velkari::least_form
