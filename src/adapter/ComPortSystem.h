#pragma once
#include "platform/PortHandle.h"

#include <QString>

#include <cstdint>

namespace velkari {

class ELM327_Info;

// Tests that a COM port exists and can be had for exclusive use, and reads its top speed; it can
// also ask the port once whether an adapter answers, which the program's own flows do not use.
class ComPortSystem {
public:
    // The search's outcomes.
    static constexpr std::int32_t SearchNoPort = 0;
    static constexpr std::int32_t SearchFound = 1;
    static constexpr std::int32_t SearchFailed = -1;
    static constexpr std::int32_t SearchError = -2;
    static constexpr std::int32_t SearchUnknownCommand = -4;
    static constexpr std::int32_t SearchTimedOut = -5;
    static constexpr std::int32_t TxNoPort = -10;
    static constexpr double SearchTimeoutMs = 1500;

    // 0 before the first open; above 0 while open; -1 after a close or a failed open.
    std::int32_t ComPort_HANDLE = 0;

    void ParamAllClear() { ComPort_HANDLE = -1; }
    // Closes an open handle first; returns the new handle, -1 when the port is absent or held elsewhere.
    std::int32_t OpenCOM_Port(std::int32_t COM_No);
    // When open: 38400 bit/s, 8 data bits, no parity, one stop bit, no flow control, DTR off;
    // then the time-outs in any case.
    void Set_COM_Setting();
    // When open: the read time-out the driver can hold.
    void Set_COM_Setting_TimeOut();
    // The highest standard speed the open device accepts; 0 when none (or no port is open).
    std::int32_t Get_COM_MaxBaud();
    // Sends "AT I" and a carriage return (the text is not used); -10 when no port is open, else 1.
    std::int32_t Tx_COM_Port(const QString& unused);
    // Up to 100 bytes that have arrived, without waiting; "" when closed or the read fails.
    QString Rx_COM_Port();
    // The number of bytes waiting as decimal text; "0" when closed or the driver cannot tell.
    QString Get_RxBuff_COM_Port();
    // Closes the handle when one is open; always waits 80 ms.
    void CloseCOM_Port();
    // Asks the open port for the adapter's identification: 1 (and COM_Port_Enable(count_i) 1) for an
    // ELM327, -2 ERROR, -4 "?", -5 nothing within 1500 ms, -1 (COM_Port_Enable 0) on a failure,
    // 0 with no open port.
    std::int32_t COM_Search_ELM327(std::int32_t DebugMode, std::int32_t count_i, ELM327_Info& device);

private:
    bool isOpen() const { return ComPort_HANDLE > 0; }

    PortHandle handle_;
};

} // namespace velkari
