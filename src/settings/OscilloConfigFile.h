#pragma once
#include "oscilloscope/model/Oscilloscope.h"
#include "core/ELM327_Info.h"

#include <cstdint>

namespace velkari {

// "os_conf.dat": the graph settings; the device model gives the header. Results as for "config.dat".
std::int32_t Read_OscilloConfigFile(const ELM327_Info& device, Oscilloscope& OscilloDB);
std::int32_t Write_OscilloConfigFile(const ELM327_Info& device, const Oscilloscope& OscilloDB, QString* failure = nullptr);

} // namespace velkari
