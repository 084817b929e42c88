#include "adapter/Mode04.h"

#include "adapter/BusKind.h"
#include "adapter/COM_Result.h"
#include "adapter/Exchange.h"
#include "adapter/ExchangeTable.h"
#include "adapter/ReplyLines.h"
#include "core/ELM327_Info.h"

namespace velkari {

namespace {
const QString command = QStringLiteral("04");
constexpr int ResponsePending = 0x78;

// Frame by frame: a pending answer waits for the next frame, a refusal by any unit is not a clear,
// whichever unit answered first.
std::int32_t evaluateCan(BusKind bus, PromptPass& pass)
{
    const QString flat = flatReply(pass.text);
    pass.traceReceive(flat);
    if (flat.contains(QLatin1String("ERROR")))
        return COM_Result::Unusable;
    const QStringList lines = replyLines(pass.text, command);
    if (lines.isEmpty())
        throw ExchangeFailure(ExchangeFailure::TypeMismatch);
    bool cleared = false;
    for (const QString& line : lines) {
        CanFrame frame;
        if (!readCanFrame(line, bus, frame))
            return COM_Result::ForeignHeader;
        const auto at = [&](std::size_t i) { return i < frame.bytes.size() ? frame.bytes[i] : 0; };
        if ((at(0) == 0x44 || at(0) == 0x04) && frame.pci == 1)
            cleared = true;
        else if (at(0) != 0x7F || at(1) != 0x04 || at(2) != ResponsePending)
            return COM_Result::Refused;
    }
    return cleared ? COM_Result::Success : COM_Result::Refused;
}

// Without CAN a unit's refusal is a line of its own beside another unit's 44: codes stay in the
// refusing unit, so that is no clear either. A pending line is no refusal; its answer follows.
// The chunks have lost their "04" by now, so a refusal reads "7F 22" as often as "7F 04 22".
bool aUnitRefused(const QString& collected)
{
    for (QString line : replyLines(collected, command)) {
        line.remove(QLatin1Char(' '));
        if (!line.startsWith(QLatin1String("7F"), Qt::CaseInsensitive))
            continue;
        QStringView reason = QStringView(line).mid(2);
        if (reason.size() >= 4 && reason.startsWith(QLatin1String("04")))
            reason = reason.mid(2);
        if (reason.compare(QLatin1String("78"), Qt::CaseInsensitive) != 0)
            return true;
    }
    return false;
}

std::int32_t clearCan(BusKind bus, std::int32_t DebugMode, ELM327_Info& device, SerialControl& comm)
{
    const ExchangeId id = bus == BusKind::Can29 ? ExchangeId::Set_ELM327_Mode04_CAN29 : ExchangeId::Set_ELM327_Mode04_CAN;
    return Exchange::run(exchangeRow(id), {command}, DebugMode, device, comm, [bus](PromptPass& pass) { return evaluateCan(bus, pass); });
}
} // namespace

namespace COM_Event4 {
std::int32_t Set_ELM327_Mode04(std::int32_t DebugMode, ELM327_Info& device, SerialControl& comm)
{
    return Exchange::run(exchangeRow(ExchangeId::Set_ELM327_Mode04), {command}, DebugMode, device, comm, [](PromptPass& pass) {
        const QString flat = flatReply(pass.text);
        pass.traceReceive(flat);
        return flat.contains(QLatin1String("44")) && !aUnitRefused(pass.text) ? COM_Result::Success : COM_Result::Unusable;
    });
}
} // namespace COM_Event4

namespace COM_Event4_CAN {
std::int32_t Set_ELM327_Mode04(std::int32_t DebugMode, ELM327_Info& device, SerialControl& comm)
{
    return clearCan(BusKind::Can11, DebugMode, device, comm);
}
} // namespace COM_Event4_CAN

namespace COM_Event4_CAN29 {
std::int32_t Set_ELM327_Mode04(std::int32_t DebugMode, ELM327_Info& device, SerialControl& comm)
{
    return clearCan(BusKind::Can29, DebugMode, device, comm);
}
} // namespace COM_Event4_CAN29

std::int32_t Request_ELM327_Mode04(std::int32_t DebugMode, ELM327_Info& device, SerialControl& comm)
{
    switch (busKindOf(device)) {
    case BusKind::Can11:
        return COM_Event4_CAN::Set_ELM327_Mode04(DebugMode, device, comm);
    case BusKind::Can29:
        return COM_Event4_CAN29::Set_ELM327_Mode04(DebugMode, device, comm);
    case BusKind::NonCan:
        // Leaves the switch for the return below it, so every path returns a value.
        break;
    }
    return COM_Event4::Set_ELM327_Mode04(DebugMode, device, comm);
}

} // namespace velkari
