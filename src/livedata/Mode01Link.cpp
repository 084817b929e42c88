/*
 * Wraps the adapter call in a closure; device and comm are captured by reference and must outlive
 * it, and DebugMode is read at each request.
 */
#include "livedata/Mode01Link.h"

#include "adapter/Mode01.h"
#include "core/ELM327_Info.h"

namespace velkari {

Mode01Request mode01Request(ELM327_Info& device, SerialControl& comm)
{
    return [&device, &comm](const QString& pidText) {
        return Request_ELM327_Mode01(device.DebugMode, pidText, device, comm);
    };
}

} // namespace velkari
