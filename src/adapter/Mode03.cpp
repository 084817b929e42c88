/*
 * Sends one request for stored or pending trouble codes and turns the reply into the caller's code
 * list and a count on the device. The entry points differ only in where the bus kind comes from
 * and meet in readCodes, which gives the exchange a callback that judges the reply text. Without
 * CAN the reply's lines are joined into one run of bytes; on CAN the frames are first put together
 * per unit. Both ways hand a cutter the same layout, with code bytes from entry 1 on.
 */
#include "adapter/Mode03.h"

#include "adapter/BusKind.h"
#include "adapter/COM_Result.h"
#include "adapter/Exchange.h"
#include "adapter/ExchangeTable.h"
#include "adapter/IsoTpReassembly.h"
#include "adapter/ReplyLines.h"
#include "platform/EventPump.h"
#include "core/ELM327_Info.h"

#include <optional>

namespace velkari {

namespace {
constexpr std::size_t NonCanBufferSize = 256;
constexpr std::size_t CanBufferSize = 4097; // entry 0 unused: at most 4096 code bytes

int serviceByteOf(const QString& command)
{
    // A positive answer carries the service plus 0x40, so 03 is answered by 43. A command other
    // than "07" counts as "03".
    return command == QLatin1String("07") ? 0x47 : 0x43;
}

// Checks shared by both readers: refusals, and the vehicle's "no codes" answer.
std::optional<std::int32_t> commonTests(const QString& flat, ELM327_Info& device)
{
    // Tested before "NO DATA", so a reply holding both leaves the stored count as it was.
    if (flat.contains(QLatin1Char('?')) || flat.contains(QLatin1String("ERROR")))
        return COM_Result::Unusable;
    if (flat.contains(QLatin1String("NO DATA"))) {
        // Only the count is reset; the code list is not passed in and stays as the caller gave it.
        device.Diag_Counts = 0;
        return COM_Result::Success;
    }
    return std::nullopt;
}

// A unit's negative answer (7F, the service and a reason, 78 while it is still busy) is no code data.
bool negativeAnswer(QStringView line)
{
    // Only the start of the line counts, so a 7F further along among the code bytes does not drop
    // the line.
    return line.startsWith(QLatin1String("7F"), Qt::CaseInsensitive);
}

std::int32_t evaluateNonCan(const QString& command, ELM327_Info& device, DiagCodeList& codes, PromptPass& pass)
{
    const QString flat = flatReply(pass.text);
    pass.traceReceive(flat);
    if (const auto early = commonTests(flat, device))
        return *early;
    // The code lines joined, as the cutters take the units' answers; only negative answers is no answer.
    QString text;
    for (const QString& line : replyLines(pass.text, command))
        if (!negativeAnswer(line))
            text += line;
    // The limit equals the buffer's size, so the copy below cannot overrun it. Two lines of "43 01
    // 33 00 00 00 00" give 14 bytes and a lastIndex of 13, with the second 43 still in place at
    // entry 7.
    const std::vector<int> bytes = hexPairs(text, NonCanBufferSize);
    CodeBytes buffer(NonCanBufferSize, 0);
    std::copy(bytes.begin(), bytes.end(), buffer.begin());
    const std::int32_t lastIndex = static_cast<std::int32_t>(bytes.size()) - 1;
    if (bytes.empty() || buffer[0] != serviceByteOf(command))
        return COM_Result::NotTheAnswer;
    const std::int32_t setting = command == QLatin1String("07") ? device.t_DiagOperation_mode7 : device.t_DiagOperation_mode3;
    if (setting == 0)
        COM_Event3::Mode03_DTC_cutter(pass.tracing ? 1 : 0, command, lastIndex, buffer, device, codes);
    else if (setting == 1)
        COM_Event3::Mode03_DTC_cutter_Frame7(pass.tracing ? 1 : 0, command, lastIndex, buffer, device, codes);
    return COM_Result::Success;
}

std::int32_t evaluateCan(BusKind bus, const QString& command, ELM327_Info& device, DiagCodeList& codes, PromptPass& pass)
{
    const QString flat = flatReply(pass.text);
    pass.traceReceive(flat);
    if (const auto early = commonTests(flat, device))
        return *early;
    IsoTpReassembly message(serviceByteOf(command));
    for (const QString& line : replyLines(pass.text, command)) {
        // The window stays live while a long answer is taken apart.
        EventPump::drain();
        CanFrame frame;
        if (!readCanFrame(line, bus, frame))
            return COM_Result::ForeignHeader;
        // A broken answer ends the loop without returning, because result() holds the code that
        // says what went wrong.
        if (!message.add(frame))
            break;
    }
    const std::int32_t result = message.result();
    if (result != COM_Result::Success)
        return result;
    // One less than the buffer, since the copy starts at entry 1: 4096 bytes fill entries 1 to
    // 4096. The byte count is therefore also the last index the cutter needs.
    const std::vector<int> bytes = message.codeBytes(CanBufferSize - 1);
    CodeBytes buffer(CanBufferSize, 0);
    std::copy(bytes.begin(), bytes.end(), buffer.begin() + 1);
    // A completed answer may hold no codes, as "43 00" does with its count byte of zero.
    if (bytes.empty())
        device.Diag_Counts = 0;
    else
        COM_Event3_CAN::Mode03_DTC_cutter(pass.tracing ? 1 : 0, command, static_cast<std::int32_t>(bytes.size()), buffer, device, codes);
    return COM_Result::Success;
}

std::int32_t readCodes(BusKind bus, std::int32_t DebugMode, const QString& command, ELM327_Info& device, SerialControl& comm,
                       DiagCodeList& codes)
{
    const ExchangeId id = bus == BusKind::NonCan ? ExchangeId::Get_ELM327_Mode03_or_07
                          : bus == BusKind::Can11 ? ExchangeId::Get_ELM327_Mode03_or_07_CAN
                                                  : ExchangeId::Get_ELM327_Mode03_or_07_CAN29;
    // The callback holds references to this call's parameters, so it must not be kept beyond the
    // call.
    return Exchange::run(exchangeRow(id), {command}, DebugMode, device, comm, [&](PromptPass& pass) {
        return bus == BusKind::NonCan ? evaluateNonCan(command, device, codes, pass) : evaluateCan(bus, command, device, codes, pass);
    });
}
} // namespace

namespace COM_Event3 {
std::int32_t Get_ELM327_Mode03_or_07(std::int32_t DebugMode, const QString& command, ELM327_Info& device,
                                     SerialControl& comm, DiagCodeList& bget_DiagCodes)
{
    return readCodes(BusKind::NonCan, DebugMode, command, device, comm, bget_DiagCodes);
}
} // namespace COM_Event3

namespace COM_Event3_CAN {
std::int32_t Get_ELM327_Mode03_or_07(std::int32_t DebugMode, const QString& command, ELM327_Info& device,
                                     SerialControl& comm, DiagCodeList& bget_DiagCodes)
{
    return readCodes(BusKind::Can11, DebugMode, command, device, comm, bget_DiagCodes);
}
} // namespace COM_Event3_CAN

namespace COM_Event3_CAN29 {
// Reads as 29-bit CAN whatever protocol the device reports; the bus kind also decides how
// readCanFrame splits the header.
std::int32_t Get_ELM327_Mode03_or_07(std::int32_t DebugMode, const QString& command, ELM327_Info& device,
                                     SerialControl& comm, DiagCodeList& bget_DiagCodes)
{
    return readCodes(BusKind::Can29, DebugMode, command, device, comm, bget_DiagCodes);
}
} // namespace COM_Event3_CAN29

std::int32_t Request_ELM327_Mode03_or_07(std::int32_t DebugMode, const QString& command, ELM327_Info& device,
                                         SerialControl& comm, DiagCodeList& bget_DiagCodes)
{
    return readCodes(busKindOf(device), DebugMode, command, device, comm, bget_DiagCodes);
}

} // namespace velkari
