#pragma once
#include <cstdint>

namespace velkari {

class ELM327_Info;

// True when the vehicle supplies the mode 01 PID and the user has it polled.
bool suppliedAndPolled(const ELM327_Info& device, std::int32_t pid);

} // namespace velkari
