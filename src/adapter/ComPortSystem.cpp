#include "adapter/ComPortSystem.h"

#include "platform/CompanionLibrary.h"
#include "platform/EventPump.h"
#include "platform/PortMap.h"
#include "core/ELM327_Info.h"
#include "core/Wait_ms.h"

#include <exception>
#include <optional>

namespace velkari {

namespace {
constexpr int LineSpeed = 38400;
constexpr int RxChunkBytes = 100;
// The read interval of 1200 ms becomes the driver's timer in tenths of a second; with no byte
// minimum a read returns as soon as anything arrives. The total read and write time-outs
// (10 ms a byte plus 800 ms) have no place in the driver's settings; the descriptor is
// non-blocking anyway, so the search's own 1500 ms deadline is what bounds it.
constexpr int ReadIntervalMs = 1200;
constexpr int ReadMinBytes = 0;

QString withoutLineEndsAndEcho(QString text)
{
    text.remove(QStringLiteral("\r\n"));
    text.remove(QLatin1Char('\r'));
    text.remove(QStringLiteral("AT I"));
    return text;
}

std::optional<std::int32_t> classified(const QString& answer)
{
    if (answer.contains(QLatin1String("ELM327")))
        return ComPortSystem::SearchFound;
    if (answer.contains(QLatin1String("ERROR")))
        return ComPortSystem::SearchError;
    if (answer.contains(QLatin1Char('?')))
        return ComPortSystem::SearchUnknownCommand;
    return std::nullopt;
}
} // namespace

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

void ComPortSystem::Set_COM_Setting()
{
    // A refused setting is not reported, as with every other step of this probe.
    if (isOpen())
        handle_.setLine8N1(LineSpeed);
    Set_COM_Setting_TimeOut();
}

void ComPortSystem::Set_COM_Setting_TimeOut()
{
    if (isOpen())
        handle_.setReadTimer(ReadMinBytes, ReadIntervalMs / 100);
}

std::int32_t ComPortSystem::Get_COM_MaxBaud()
{
    return isOpen() ? handle_.maxBaud() : 0;
}

std::int32_t ComPortSystem::Tx_COM_Port(const QString& unused)
{
    Q_UNUSED(unused);
    if (!isOpen())
        return TxNoPort;
    handle_.write(QByteArrayLiteral("AT I\r"));
    return 1;
}

QString ComPortSystem::Rx_COM_Port()
{
    if (!isOpen())
        return QString();
    const auto bytes = handle_.readWaiting(RxChunkBytes);
    return bytes ? QString::fromLatin1(*bytes) : QString();
}

QString ComPortSystem::Get_RxBuff_COM_Port()
{
    const auto waiting = isOpen() ? handle_.bytesWaiting() : std::nullopt;
    return QString::number(waiting.value_or(0));
}

void ComPortSystem::CloseCOM_Port()
{
    if (ComPort_HANDLE > 0 && handle_.close())
        ComPort_HANDLE = -1;
    Wait_ms(80);
}

std::int32_t ComPortSystem::COM_Search_ELM327(std::int32_t DebugMode, std::int32_t count_i, ELM327_Info& device)
{
    Q_UNUSED(DebugMode);
    if (!isOpen())
        return SearchNoPort;
    try {
        Tx_COM_Port(QString());
        const double start = CompanionLibrary::vn_timeGetTime();
        QString answer;
        for (;;) {
            const double elapsed = CompanionLibrary::vn_timeGetTime() - start;
            if (elapsed > SearchTimeoutMs)
                return SearchTimedOut;
            const QString chunk = Get_RxBuff_COM_Port().toInt() > 0 ? Rx_COM_Port() : QString();
            if (chunk.isEmpty()) {
                // Blocks until data or another event arrives, at the latest just past the deadline.
                EventPump::pass(SearchTimeoutMs - elapsed + 1);
                continue;
            }
            answer += withoutLineEndsAndEcho(chunk);
            if (const auto result = classified(answer)) {
                if (*result == SearchFound)
                    device.set_COM_Port_Enable(count_i, 1);
                return *result;
            }
        }
    } catch (const std::exception&) {
        device.set_COM_Port_Enable(count_i, 0);
        return SearchFailed;
    }
}

} // namespace velkari
