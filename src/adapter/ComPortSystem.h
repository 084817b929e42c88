#pragma once
#include "platform/PortHandle.h"

#include <cstdint>

namespace velkari {

// Tests that a COM port exists and can be had for exclusive use, and reads its top speed.
// No adapter traffic passes through it.
class ComPortSystem {
public:
    // 0 before the first open; above 0 while open; -1 after a close or a failed open.
    std::int32_t ComPort_HANDLE = 0;

    void ParamAllClear() { ComPort_HANDLE = -1; }
    // Closes an open handle first; returns the new handle, -1 when the port is absent or held elsewhere.
    std::int32_t OpenCOM_Port(std::int32_t COM_No);
    // The highest standard speed the open device accepts; 0 when none (or no port is open).
    std::int32_t Get_COM_MaxBaud();
    // Closes the handle when one is open; always waits 80 ms.
    void CloseCOM_Port();

private:
    PortHandle handle_;
};

} // namespace velkari
