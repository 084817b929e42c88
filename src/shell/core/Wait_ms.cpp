#include "shell/core/Wait_ms.h"

#include "platform/CompanionLibrary.h"
#include "platform/EventPump.h"

#include <cmath>

namespace velkari {

void Wait_ms(int32_t milliseconds)
{
    // The start is kept as a double, so clock readings beyond 2^31 ms keep working.
    const double start = std::nearbyint(CompanionLibrary::vn_timeGetTime());
    for (;;) {
        const double elapsed = CompanionLibrary::vn_timeGetTime() - start;
        if (elapsed >= milliseconds)
            return;
        // Blocks until an event arrives or the rest of the wait has passed.
        EventPump::pass(milliseconds - elapsed);
    }
}

} // namespace velkari
