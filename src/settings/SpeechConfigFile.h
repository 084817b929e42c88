#pragma once
#include "livedata/SpeechSystem.h"
#include "core/ELM327_Info.h"

#include <cstdint>

namespace velkari {

// "sp_conf.dat": the read-aloud settings; the device model gives the header. Results as for "config.dat".
std::int32_t Read_SpeechConfigFile(const ELM327_Info& device, SpeechSystem& SpeechDB);
std::int32_t Write_SpeechConfigFile(const ELM327_Info& device, const SpeechSystem& SpeechDB, QString* failure = nullptr);

} // namespace velkari
