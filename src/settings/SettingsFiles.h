#pragma once
#include "livedata/SpeechSystem.h"
#include "oscilloscope/model/Oscilloscope.h"
#include "core/ELM327_Info.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace velkari {

// Start-up, after the three models were reset: "config.dat", "sp_conf.dat", then "os_conf.dat"
// over the factory values. Only the result of "config.dat" counts (0: the settings were loaded).
std::int32_t readSettingsFiles(ELM327_Info& device, SpeechSystem& SpeechDB, Oscilloscope& OscilloDB);

// Exit, after the main view was kept: only with the terms of use accepted, the comment box's
// text becomes the log comment and the three files are written in the same order.
// Returns one line, "name：reason", for each file that could not be written.
QStringList writeSettingsFiles(ELM327_Info& device, const SpeechSystem& SpeechDB, const Oscilloscope& OscilloDB,
                               const QString& logCommentBox);

} // namespace velkari
