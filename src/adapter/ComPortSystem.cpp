#include "adapter/ComPortSystem.h"

#include "platform/PortMap.h"
#include "shell/core/Wait_ms.h"

namespace velkari {

std::int32_t ComPortSystem::OpenCOM_Port(std::int32_t COM_No)
{
    if (ComPort_HANDLE > 0) {
        CloseCOM_Port();
        if (ComPort_HANDLE > 0)
            return ComPort_HANDLE;
    }
    ComPort_HANDLE = handle_.open(PortMap::resolve(COM_No));
    return ComPort_HANDLE;
}

std::int32_t ComPortSystem::Get_COM_MaxBaud()
{
    return ComPort_HANDLE > 0 ? handle_.maxBaud() : 0;
}

void ComPortSystem::CloseCOM_Port()
{
    if (ComPort_HANDLE > 0 && handle_.close())
        ComPort_HANDLE = -1;
    Wait_ms(80);
}

} // namespace velkari
