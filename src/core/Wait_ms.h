#pragma once
#include <cstdint>

namespace velkari {

// Waits the given milliseconds on the companion library's clock, keeping the windows responsive.
// Throws CompanionLibrary::Unavailable when the clock cannot be read.
void Wait_ms(int32_t milliseconds);

} // namespace velkari
