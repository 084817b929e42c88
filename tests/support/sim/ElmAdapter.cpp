/*
 * Turns one command line into the text an ELM327 would send back, prompt included. adapterReply
 * normalises the line, hands AT commands to atCommand and hexadecimal requests to obdRequest, lets
 * faultyLines spoil the result where a fault is set, and joins the lines. Settings, the protocol
 * found and the last command live in the caller's SimState and change in place, so each reply
 * depends on the commands before it. Nothing here locks; the caller must hold the state for the
 * length of the call.
 */
#include "ElmAdapter.h"

#include "Framing.h"
#include "Vehicle.h"

#include <QRegularExpression>

#include <algorithm>

namespace velkari::sim {

namespace {
// Indexed by protocol number, 0 to 12, which AT SP takes as one hexadecimal digit, so the order
// must stay.
const char* const descriptions[] = {
    "AUTO",
    "SAE J1850 PWM",
    "SAE J1850 VPW",
    "ISO 9141-2",
    "ISO 14230-4 (KWP 5BAUD)",
    "ISO 14230-4 (KWP FAST)",
    "ISO 15765-4 (CAN 11/500)",
    "ISO 15765-4 (CAN 29/500)",
    "ISO 15765-4 (CAN 11/250)",
    "ISO 15765-4 (CAN 29/250)",
    "SAE J1939 (CAN 29/250)",
    "USER1 (CAN 11/125)",
    "USER2 (CAN 11/50)",
};

// Leaves lineFeeds as it is: AT Z keeps the line-feed setting, and AT D switches it off itself.
void resetAdapter(SimState& s, bool keepProtocol)
{
    s.echo = true;
    s.headers = false;
    s.spaces = true;
    s.dlc = false;
    s.activeProtocol = 0;
    s.busInitDone = false;
    if (!keepProtocol)
        s.protocolSetting = 0;
}

// 0 means automatic with no protocol found yet.
int effectiveProtocol(const SimState& s)
{
    return s.protocolSetting == 0 ? s.activeProtocol : s.protocolSetting;
}

// Reply lines to an AT command; empty optional means "?".
std::optional<QStringList> atCommand(SimState& s, const QString& cmd)
{
    const QString ok = QStringLiteral("OK");
    if (cmd == QLatin1String("I"))
        return QStringList{s.identification};
    if (cmd == QLatin1String("Z") || cmd == QLatin1String("WS")) {
        resetAdapter(s, true);
        // The empty first entry becomes the blank line ahead of the banner.
        return QStringList{QString(), s.identification};
    }
    if (cmd == QLatin1String("D")) {
        resetAdapter(s, true);
        s.lineFeeds = false;
        return QStringList{ok};
    }
    if (cmd == QLatin1String("RV"))
        return QStringList{QString::number(s.batteryVolts, 'f', 1) + QLatin1Char('V')};
    if (cmd == QLatin1String("DPN")) {
        const int p = effectiveProtocol(s);
        const QString digit = QString::number(p, 16).toUpper();
        // An "A" in front marks automatic: protocol 6 reads "A6" when found by a search and "6"
        // when set, and automatic before any search reads "A0".
        return QStringList{s.protocolSetting == 0 ? QStringLiteral("A") + digit : digit};
    }
    if (cmd == QLatin1String("DP")) {
        const int p = effectiveProtocol(s);
        if (s.protocolSetting == 0)
            return QStringList{p == 0 ? QStringLiteral("AUTO") : QStringLiteral("AUTO, ") + QLatin1String(descriptions[p])};
        return QStringList{QLatin1String(descriptions[p])};
    }
    // The A for automatic is accepted but not kept: "SPA6" sets 6 just as "SP6" does. "SPA" alone
    // takes the A as the digit and sets protocol 10.
    static const QRegularExpression sp(QStringLiteral("^SPA?([0-9A-C])$"));
    if (const auto m = sp.match(cmd); m.hasMatch()) {
        s.protocolSetting = m.captured(1).toInt(nullptr, 16);
        s.activeProtocol = 0;
        s.busInitDone = false;
        return QStringList{ok};
    }
    struct Switch {
        const char* on;
        const char* off;
        bool SimState::*field;
    };
    static const Switch switches[] = {
        {"H1", "H0", &SimState::headers},
        {"E1", "E0", &SimState::echo},
        {"L1", "L0", &SimState::lineFeeds},
        {"S1", "S0", &SimState::spaces},
        {"D1", "D0", &SimState::dlc},
    };
    for (const Switch& sw : switches) {
        if (cmd == QLatin1String(sw.on) || cmd == QLatin1String(sw.off)) {
            s.*sw.field = cmd == QLatin1String(sw.on);
            return QStringList{ok};
        }
    }
    if (cmd == QLatin1String("@1"))
        return QStringList{QStringLiteral("OBDII to RS232 Interpreter")};
    // Acknowledged without any effect. The leading AT is already cut off, so "AT AT1" arrives here
    // as "AT1".
    static const QStringList accepted{QStringLiteral("AR"), QStringLiteral("AT0"), QStringLiteral("AT1"), QStringLiteral("AT2"), QStringLiteral("BI")};
    if (accepted.contains(cmd))
        return QStringList{ok};
    return std::nullopt;
}

struct HexRequest {
    QByteArray bytes;
    int responses = 0; // the most response lines asked for; 0: as many as come
};

// Pairs of hexadecimal digits, optionally followed by one digit 1 to F: how many responses to wait for.
std::optional<HexRequest> hexRequest(const QString& cmd)
{
    // An odd digit at the end is the count: "010C1" is the bytes 01 0C with one response, "010C"
    // has a count of 0. "010C0" does not match and is answered with "?".
    static const QRegularExpression hex(QStringLiteral("^((?:[0-9A-F]{2})+)([1-9A-F])?$"));
    const QRegularExpressionMatch m = hex.match(cmd);
    if (!m.hasMatch())
        return std::nullopt;
    return HexRequest{QByteArray::fromHex(m.captured(1).toLatin1()), m.captured(2).toInt(nullptr, 16)};
}

// Goes through the stages of a real connection: search, bus start, then the vehicle's answer. Each
// stage may end the reply early, and one that succeeded is remembered in the state and skipped
// next time.
QStringList obdRequest(SimState& s, const QByteArray& request, int responses)
{
    QStringList lines;
    // A failed search leaves activeProtocol at 0, so the next request searches again.
    if (s.protocolSetting == 0 && s.activeProtocol == 0) {
        lines.append(QStringLiteral("SEARCHING..."));
        if (s.vehicleProtocol == 0) {
            lines.append(QStringLiteral("UNABLE TO CONNECT"));
            return lines;
        }
        s.activeProtocol = s.vehicleProtocol;
    }
    const int protocol = effectiveProtocol(s);
    // Only protocols 3 to 5 start the bus first. With a vehicle on 6, a set protocol 3 ends here
    // in "BUS INIT: ...ERROR", while a set 7 gets as far as "NO DATA" below.
    if (protocol >= 3 && protocol <= 5 && !s.busInitDone) {
        const bool fails = s.busInitFails || protocol != s.vehicleProtocol;
        lines.append(fails ? QStringLiteral("BUS INIT: ...ERROR") : QStringLiteral("BUS INIT: ...OK"));
        if (fails)
            return lines;
        s.busInitDone = true;
    }
    if (protocol != s.vehicleProtocol) {
        lines.append(QStringLiteral("NO DATA"));
        return lines;
    }
    const Bus bus = busOf(protocol);
    const QList<UnitAnswer> answers = answerRequest(s, request, bus != Bus::NonCan);
    QStringList frames = frameLines(s, bus, answers);
    // With a response count the adapter returns as soon as that many lines came.
    if (responses > 0)
        frames = frames.mid(0, responses);
    if (frames.isEmpty())
        lines.append(QStringLiteral("NO DATA"));
    return lines + frames;
}
// A live value's request ("010C"), not a supported-PID bitmap's: its PID, else -1.
int livePid(const QString& cmd)
{
    const auto request = hexRequest(cmd);
    if (!request || request->bytes.size() < 2 || request->bytes[0] != 0x01)
        return -1;
    const int pid = static_cast<quint8>(request->bytes[1]);
    // PIDs 00, 20, 40 and so on ask for bitmaps, so "0100" gives -1 and "010C" gives 12.
    return pid % 0x20 == 0 ? -1 : pid;
}

// Expects the normalised command; "at rv" would not match.
ReplyFault faultOf(const SimState& s, const QString& cmd)
{
    if (cmd == QLatin1String("ATRV"))
        return s.batteryFault;
    return livePid(cmd) >= 0 ? s.liveFault : ReplyFault::None;
}

// The first unit's lowest live PID other than this one, or this one when it has no other.
int anotherPid(const SimState& s, int pid)
{
    QList<int> pids;
    if (!s.ecus.isEmpty()) {
        // Two sorted key lists put end to end are not in order as a whole, hence the sort.
        pids = s.ecus[0].live.keys() + s.ecus[0].liveSource.keys();
        std::sort(pids.begin(), pids.end());
    }
    for (int p : pids)
        if (p != pid && p % 0x20 != 0)
            return p;
    return pid;
}

// The command has already run when this is called, so its changes to the state stay even where its
// lines are replaced.
QStringList faultyLines(SimState& s, ReplyFault fault, const QString& cmd, const QStringList& own)
{
    switch (fault) {
    case ReplyFault::Garbage:
        return {QStringLiteral("K#2~3^60.8&Zq%")};
    case ReplyFault::NulBytes:
        return {QString(6, QChar(0))};
    case ReplyFault::OtherAnswer:
        if (cmd == QLatin1String("ATRV"))
            return {s.identification};
        // faultOf sets this fault only for AT RV and live PIDs, so livePid is not -1 here. A
        // search that succeeded for the first request is not repeated in this answer.
        return obdRequest(s, QByteArray().append(char(0x01)).append(char(anotherPid(s, livePid(cmd)))), 0);
    case ReplyFault::ValueAndQuestion:
        return own + QStringList{QStringLiteral("?")};
    case ReplyFault::ValueAndError:
        return own + QStringList{QStringLiteral("ERROR")};
    case ReplyFault::None:
    // adapterReply returns on Silence before it gets here.
    case ReplyFault::Silence:
        break;
    }
    return own;
}
} // namespace

QString normalisedCommand(const QString& command)
{
    QString text = command.toUpper();
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char('\n'));
    return text;
}

QString lowVoltageReset(SimState& s, const QString& commandLine)
{
    // Line ending and echo are taken before the reset, which would turn the echo on for this very
    // reply.
    const QString eol = s.lineFeeds ? QStringLiteral("\r\n") : QStringLiteral("\r");
    QString out = s.echo ? commandLine + eol : QString();
    // The protocol stored by AT SP is kept, as at power-up; what a search found and the bus's start are not.
    resetAdapter(s, true);
    // A bare carriage return after the restart has nothing to repeat and gets only the prompt.
    s.lastCommand.clear();
    return out + QStringLiteral("LV RESET") + eol + eol + s.identification + eol + eol + QLatin1Char('>');
}

QString protocolDescription(int protocol)
{
    return protocol >= 0 && protocol <= 12 ? QLatin1String(descriptions[protocol]) : QString();
}

QString adapterReply(SimState& s, const QString& commandLine)
{
    // Fixed before the command runs, as is the echo, so a switch shows from the next reply on.
    // With echo on and line feeds off, "ATE0" still gives "ATE0\rOK\r\r>".
    const QString eol = s.lineFeeds ? QStringLiteral("\r\n") : QStringLiteral("\r");
    QString out;
    if (s.echo)
        out += commandLine + eol;
    QString cmd = normalisedCommand(commandLine);
    // A bare carriage return repeats the last command; with none yet there is only the prompt.
    if (cmd.isEmpty())
        cmd = s.lastCommand;
    else
        s.lastCommand = cmd;
    const ReplyFault fault = faultOf(s, cmd);
    // Not even the echo or the prompt goes out, and the command does not run, though a bare
    // carriage return will still repeat it.
    if (fault == ReplyFault::Silence)
        return {};
    QStringList lines;
    if (cmd.isEmpty()) {
        return out + QLatin1Char('>');
    } else if (cmd.startsWith(QLatin1String("AT"))) {
        const auto reply = atCommand(s, cmd.mid(2));
        lines = reply ? *reply : QStringList{QStringLiteral("?")};
    } else if (const auto request = hexRequest(cmd)) {
        lines = obdRequest(s, request->bytes, request->responses);
    } else {
        lines = QStringList{QStringLiteral("?")};
    }
    lines = faultyLines(s, fault, cmd, lines);
    for (const QString& line : lines)
        out += line + eol;
    return out + eol + QLatin1Char('>');
}

} // namespace velkari::sim
