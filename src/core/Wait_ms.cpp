#include "core/Wait_ms.h"

#include "platform/CompanionLibrary.h"
#include "platform/EventPump.h"


namespace velkari {

void Wait_ms(int32_t milliseconds)
{
    // The start is kept whole as a double: readings beyond 2^31 ms keep working, and a rounded-up
    // start could make a zero wait see a negative elapsed time and process events.
    const double start = CompanionLibrary::vn_timeGetTime();
    for (;;) {
        const double elapsed = CompanionLibrary::vn_timeGetTime() - start;
        if (elapsed >= milliseconds)
            return;
        // Blocks until an event arrives or the rest of the wait has passed.
        EventPump::pass(milliseconds - elapsed);
    }
}

} // namespace velkari
