#pragma once
#include "core/ELM327_Info.h"

#include <QString>
#include <cstdint>

namespace velkari {

// "config.dat": the device model's common, acquisition, battery, log and protocol settings.
// Read: 0 loaded, -1 missing or unreadable, -2 unusable (other header, short or damaged; deleted).
// Write: 0 written, -1 not written (no program folder, or the write failed).
std::int32_t Read_ConfigFile(ELM327_Info& device);
// A failed write leaves its reason in `failure` when given.
std::int32_t Write_ConfigFile(const ELM327_Info& device, QString* failure = nullptr);

} // namespace velkari
