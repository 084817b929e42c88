/*
 * Opens and closes the adapter's serial port and runs the AT commands that concern the adapter
 * itself. Exchanges go through Exchange::run, which gets a table row, the command text and a
 * callback that judges the reply; what the callback accepts is written into the ELM327_Info passed
 * in. The port has to be open before an exchange, so the search sets a speed, opens, probes and
 * closes again. The header functions share a cached on/off state in the device, which saves
 * sending a switch that is already in effect.
 */
#include "adapter/COM_Event1.h"

#include "adapter/COM_Result.h"
#include "adapter/Exchange.h"
#include "adapter/ExchangeTable.h"
#include "platform/CompanionLibrary.h"
#include "platform/SerialControl.h"
#include "core/ELM327_Info.h"
#include "core/Wait_ms.h"

#include <stdexcept>

namespace velkari::COM_Event1 {

namespace {
constexpr std::int32_t ProbeSpeed = 38400;

// A leave exchange whose answer is good when the text before the prompt holds the word.
std::int32_t confirmedBy(ExchangeId id, const QString& command, const QString& word, std::int32_t DebugMode,
                         ELM327_Info& device, SerialControl& comm, const QString& sendNote = {})
{
    // An empty word can never be confirmed: every reply then counts as Unusable, which the reset
    // with an unknown kind relies on.
    return Exchange::run(exchangeRow(id), {command, {}, sendNote}, DebugMode, device, comm, [&](PromptPass& pass) {
        pass.traceReceive(pass.beforePrompt());
        const bool confirmed = !word.isEmpty() && pass.beforePrompt().contains(word);
        return confirmed ? COM_Result::Success : COM_Result::Unusable;
    });
}

void traceStored(const PromptPass& pass, const char* field, const QString& value)
{
    if (pass.tracing)
        pass.trace(QStringLiteral("<Get> device.") + QLatin1String(field) + QStringLiteral(" = ") + value);
}
} // namespace

std::int32_t COM_Search(std::int32_t DebugMode, std::int32_t n, ELM327_Info& device, SerialControl& comm)
{
    const QString head = QStringLiteral("  Com:") + QString::number(comm.CommPort());
    // Taken before the exchange, so that a failure on a port that was not open to begin with
    // leaves its enable flag as it was.
    const bool wasOpen = comm.PortOpen();
    // The callback accepts whatever it is given and only returns Success, so the AdapterFound
    // tested below has to come from Exchange::run itself. Other results, a time-out for example,
    // change no flag.
    const std::int32_t result = Exchange::run(exchangeRow(ExchangeId::COM_Search), {QStringLiteral("AT I"), head, {}},
                                              DebugMode, device, comm, [](PromptPass&) { return COM_Result::Success; });
    if (result == COM_Result::AdapterFound)
        device.set_COM_Port_Enable(n, 1);
    else if (result == COM_Result::RunTimeFailure && wasOpen)
        device.set_COM_Port_Enable(n, 0);
    return result;
}

std::int32_t Search_ELM327_COM(std::int32_t n, ELM327_Info& device, SerialControl& comm)
{
    // A number outside 1 to COM_MAX is turned down before any per-port value is touched.
    if (n > device.COM_MAX || n < 1)
        return 0;
    auto attempt = [&] {
        // Must precede the open, which builds its settings string from COM_Port_bps(n).
        device.set_COM_Port_bps(n, ProbeSpeed);
        const std::int32_t opened = Open_ELM327_COM(0, n, device, comm);
        Wait_ms(100);
        if (opened != 0)
            return false;
        // Only AdapterFound is above zero, so Success and all the failure codes count as not
        // found. The port is closed whatever the probe gave, which leaves it free for the second
        // try.
        const std::int32_t found = COM_Search(device.DebugMode, n, device, comm);
        Close_ELM327_COM(comm);
        return found > 0;
    };
    // Each attempt is a complete open, probe and close. A reported top speed of exactly 38400 also
    // earns the second one, while 9600 does not.
    bool found = attempt();
    // A port that reports a higher top speed gets a second try, again at the probe speed.
    if (!found && device.COM_Port_MAX_bps(n) >= ProbeSpeed)
        found = attempt();
    device.set_COM_Port_bps(n, ProbeSpeed);
    return found ? 1 : 0;
}

std::int32_t Get_ELM327_Version(std::int32_t DebugMode, ELM327_Info& device, SerialControl& comm)
{
    return Exchange::run(exchangeRow(ExchangeId::Get_ELM327_Version), {QStringLiteral("AT I")}, DebugMode, device, comm,
                         [&](PromptPass& pass) {
                             const QString text = pass.beforePrompt();
                             pass.traceReceive(text);
                             // The stored identification is replaced only by a reply that holds
                             // the name; after any other reply the earlier text stands.
                             if (!text.contains(QLatin1String("ELM327")))
                                 return COM_Result::Unusable;
                             device.ELM327_information = ReplyText::trimBlanks(text);
                             traceStored(pass, "ELM327_information", device.ELM327_information);
                             return COM_Result::Success;
                         });
}

std::int32_t Get_ELM327_Protocol_No(std::int32_t DebugMode, ELM327_Info& device, SerialControl& comm)
{
    return Exchange::run(exchangeRow(ExchangeId::Get_ELM327_Protocol_No), {QStringLiteral("AT DPN")}, DebugMode, device,
                         comm, [&](PromptPass& pass) {
                             const QString text = ReplyText::trimBlanks(pass.beforePrompt());
                             pass.traceReceive(text);
                             // "A6" in automatic mode, "6" when fixed: the digit after the first "A".
                             const qsizetype p = text.indexOf(QLatin1Char('A')) + 1;
                             if (p >= text.size())
                                 return COM_Result::Unusable;
                             device.ELM327_Protocol_No = ReplyText::hexValue(text.mid(p, 1));
                             traceStored(pass, "ELM327_Protocol_No", QString::number(device.ELM327_Protocol_No));
                             return COM_Result::Success;
                         });
}

std::int32_t Get_ELM327_Protocol(std::int32_t DebugMode, ELM327_Info& device, SerialControl& comm)
{
    return Exchange::run(exchangeRow(ExchangeId::Get_ELM327_Protocol), {QStringLiteral("AT DP")}, DebugMode, device, comm,
                         [&](PromptPass& pass) {
                             QString text = pass.beforePrompt();
                             pass.traceReceive(text);
                             // Takes out the echoed command, the automatic-mode mark and every
                             // comma, so "AUTO, SAE J1850 PWM" is stored as "SAE J1850 PWM". If
                             // nothing is left, the old name is kept.
                             text.remove(QStringLiteral("AT DP"));
                             text.remove(QStringLiteral("AUTO"));
                             text.remove(QLatin1Char(','));
                             text = ReplyText::trimBlanks(text);
                             if (text.isEmpty())
                                 return COM_Result::Unusable;
                             device.ELM327_Protocol = text;
                             traceStored(pass, "ELM327_Protocol", text);
                             return COM_Result::Success;
                         });
}

std::int32_t Set_ELM327_ChangeProtocol(std::int32_t DebugMode, std::int32_t protocol, ELM327_Info& device, SerialControl& comm)
{
    // The protocol goes out as an upper-case hex digit: 6 becomes "AT SP6" and 10 becomes "AT
    // SPA".
    const QString command = QStringLiteral("AT SP") + QString::number(protocol, 16).toUpper();
    const QString note = QStringLiteral(" <<") + device.ELM327_Protocol_Name(device.ELM327_Protocol_No) + QStringLiteral(">>");
    return confirmedBy(ExchangeId::Set_ELM327_ChangeProtocol, command, QStringLiteral("OK"), DebugMode, device, comm, note);
}

std::int32_t Set_ELM327_HeadersON(std::int32_t DebugMode, std::int32_t on, ELM327_Info& device, SerialControl& comm)
{
    // Only 1 switches headers on; any other value switches them off. The cached state is not
    // updated here but in Set_ELM327_Header_Mode, so a direct call bypasses it.
    const QString command = on == 1 ? QStringLiteral("AT H1") : QStringLiteral("AT H0");
    return confirmedBy(ExchangeId::Set_ELM327_HeadersON, command, QStringLiteral("OK"), DebugMode, device, comm);
}

std::int32_t Set_ELM327_Header_Mode(std::int32_t DebugMode, ELM327_Info& device, SerialControl& comm)
{
    // A negative number means there is nothing to set: no command is sent and the caller sees
    // Success.
    if (device.ELM327_Protocol_No < 0)
        return COM_Result::Success;
    // With protocol 0 the number in ELM327_DPN_Protocol_No decides. For example, 0 with a reported
    // 6 counts as CAN and needs headers on, while a fixed 3 needs them off.
    const std::int32_t p = device.ELM327_Protocol_No > 0 ? device.ELM327_Protocol_No : device.ELM327_DPN_Protocol_No;
    // Until t_HeaderON_OFF_set is non-zero the header state is unknown, so both tests below fail
    // and the command is sent.
    const bool cached = device.t_HeaderON_OFF_set != 0;
    const bool knownOn = cached && device.ELM327_Header_ON != 0;
    const bool knownOff = cached && device.ELM327_Header_ON != 1;
    const bool can = p >= 6 && p <= 12;
    if (can ? knownOn : knownOff)
        return COM_Result::Success;
    const std::int32_t result = Set_ELM327_HeadersON(DebugMode, can ? 1 : 0, device, comm);
    // The cache changes only once the adapter has confirmed, so a failed switch is tried again on
    // the next call.
    if (result == COM_Result::Success) {
        device.ELM327_Header_ON = can ? 1 : 0;
        device.t_HeaderON_OFF_set = 1;
    }
    return result;
}

std::int32_t Set_ELM327_Reset(std::int32_t DebugMode, std::int32_t kind, ELM327_Info& device, SerialControl& comm)
{
    static const char* const commands[] = {"AT ", "AT WS", "AT Z", "AT D"};
    // Kinds outside 1 to 3 fall back to entry 0, which keeps the index inside the table.
    const QString command = QLatin1String(kind >= 1 && kind <= 3 ? commands[kind] : commands[0]);
    // The resets that restart the adapter answer with its identification, the default reset with OK;
    // an unknown kind sends "AT " alone and nothing confirms it.
    const QString word = kind == 3 ? QStringLiteral("OK") : kind == 1 || kind == 2 ? QStringLiteral("ELM") : QString();
    return confirmedBy(ExchangeId::Set_ELM327_Reset, command, word, DebugMode, device, comm);
}

std::int32_t Open_ELM327_COM(std::int32_t DebugMode, std::int32_t n, ELM327_Info& device, SerialControl& comm)
{
    try {
        // An open port is closed first and given 250 ms before it is set up again. As this comes
        // before the check of n, a call with n of 0 or less still closes the port, then returns
        // RunTimeFailure.
        if (comm.PortOpen()) {
            comm.set_PortOpen(false);
            Wait_ms(250);
        }
        if (n <= 0)
            return COM_Result::RunTimeFailure;
        // Gives for example "38400,n,8,1": speed, no parity, eight data bits, one stop bit.
        // Settings and port number are all in place before the port is opened.
        comm.set_Settings(QString::number(device.COM_Port_bps(n)) + QStringLiteral(",n,8,1"));
        comm.set_Handshaking(0);
        comm.set_RTSEnable(false);
        comm.set_CommPort(n);
        Wait_ms(250);
        comm.set_PortOpen(true);
        // Both buffers are emptied right after opening, so that leftover bytes are not taken for
        // the answer to the first command.
        comm.set_InBufferCount(0);
        comm.set_OutBufferCount(0);
        // The receive threshold is set in debug mode 1 only; the search passes 0 and so goes
        // without it.
        if (DebugMode == 1)
            comm.set_RThreshold(1);
        return COM_Result::Success;
    } catch (const SerialControl::Failure&) {
        return COM_Result::RunTimeFailure;
    } catch (const CompanionLibrary::Unavailable&) {
        return COM_Result::RunTimeFailure;
    }
}

std::int32_t Close_ELM327_COM(SerialControl& comm)
{
    try {
        // Closing a port that is already closed does nothing and is a Success, so callers need not
        // check first. The buffer settings come before the close because they act on an open port.
        if (comm.PortOpen()) {
            comm.set_InputLen(0);
            comm.set_OutBufferCount(0);
            comm.set_PortOpen(false);
        }
        return COM_Result::Success;
    } catch (const SerialControl::Failure&) {
        return COM_Result::RunTimeFailure;
    }
}

} // namespace velkari::COM_Event1
