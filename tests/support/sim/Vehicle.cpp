/*
 * Works out which units answer a request and with which messages, before any framing.
 * answerRequest visits the units in answering order, and for each one a configured refusal comes
 * ahead of the handler for the service. A handler that returns no messages leaves the unit out of
 * the result. Clearing codes changes the unit in SimState, so later requests for codes or for a
 * status that follows them see the change.
 */
#include "Vehicle.h"

#include <algorithm>
#include <optional>

namespace velkari::sim {

namespace {
constexpr char NegativeResponse = 0x7F;
constexpr char ResponsePending = 0x78;

// PID 01 as a real unit reports it: byte A holds the lamp bit and the number of stored codes.
QByteArray monitorStatus(const Ecu& ecu)
{
    // Padding or cutting to exactly four bytes makes status[0] valid even when the unit has no PID
    // 01 bytes. The other three are kept as configured.
    QByteArray status = ecu.live.value(0x01).leftJustified(4, '\0', true);
    // The count has seven bits beside the lamp bit: two stored codes give 82, and anything from
    // 127 codes up gives FF.
    const int count = static_cast<int>(std::min<qsizetype>(ecu.stored.size(), 0x7F));
    status[0] = static_cast<char>((count > 0 ? 0x80 : 0x00) | count);
    return status;
}

QByteArray liveValue(Ecu& ecu, int pid)
{
    if (pid == 0x01 && ecu.statusFollowsCodes)
        return monitorStatus(ecu);
    // A changing value wins over fixed bytes for the same PID.
    if (ecu.liveSource.contains(pid))
        return ecu.liveSource[pid]();
    return ecu.live.value(pid);
}

// The flag statusFollowsCodes does not count here: PID 01 still needs an entry in one of the two
// maps to be answered.
bool supports(const Ecu& ecu, int pid)
{
    return ecu.live.contains(pid) || ecu.liveSource.contains(pid);
}

// The supported-PID bitmap for base (00, 20, ...): PIDs base+1..base+32, bit 7 of byte 0 first.
std::optional<QByteArray> bitmap(const Ecu& ecu, int base)
{
    QByteArray bits(4, '\0');
    bool any = false;
    bool later = false;
    for (int pid = base + 1; pid <= base + 32; ++pid) {
        if (supports(ecu, pid)) {
            const int offset = pid - base - 1;
            // PID 0C with base 00 has offset 11, which is bit 0x10 of byte 1.
            bits[offset / 8] = static_cast<char>(bits[offset / 8] | (0x80 >> (offset % 8)));
            any = true;
        }
    }
    // PIDs beyond this range set the last bit, so that a reader goes on to the next bitmap. With
    // PID 42 both bitmaps 00 and 20 carry it, even if 20 has nothing else.
    for (auto it = ecu.live.keyBegin(); it != ecu.live.keyEnd(); ++it)
        later = later || *it > base + 32;
    for (auto it = ecu.liveSource.keyBegin(); it != ecu.liveSource.keyEnd(); ++it)
        later = later || *it > base + 32;
    if (later) {
        bits[3] = static_cast<char>(bits[3] | 0x01); // the next bitmap is supported too
        any = true;
    }
    // Base 00 is answered even with all bits clear, while a later bitmap with nothing to report
    // gets no answer.
    if (!any && base != 0)
        return std::nullopt;
    return bits;
}

QList<QByteArray> mode01(Ecu& ecu, const QByteArray& request)
{
    if (request.size() < 2)
        return {};
    const int pid = static_cast<quint8>(request[1]);
    QByteArray answer;
    answer.append(char(0x41)).append(char(pid));
    // Bitmap PIDs are computed, so bytes kept in the maps under such a PID are never sent as its
    // value.
    if (pid % 0x20 == 0) {
        const auto bits = bitmap(ecu, pid);
        if (!bits)
            return {};
        return {answer + *bits};
    }
    if (!supports(ecu, pid))
        return {};
    return {answer + liveValue(ecu, pid)};
}

QList<QByteArray> codes(const Ecu& ecu, const QList<quint16>& list, char service, bool can)
{
    QByteArray bytes;
    for (quint16 code : list)
        bytes.append(char(code >> 8)).append(char(code & 0xFF));
    // On CAN one message holds all codes after a count byte: code 0171 with filler AA AA gives 47
    // 01 01 71 AA AA. A unit without codes still answers, with count 00.
    if (can) {
        QByteArray message;
        message.append(service).append(char(list.size() & 0xFF)).append(bytes).append(ecu.codeFiller);
        return {message};
    }
    // Without CAN a unit sends three codes per message, the last one filled with 00 00.
    QList<QByteArray> messages;
    // The body runs at least once, so a unit without codes sends one message of zeros. Four codes
    // make two messages, the second with one code and four zero bytes.
    do {
        QByteArray part = bytes.left(6);
        bytes.remove(0, 6);
        part.append(QByteArray(6 - part.size(), '\0'));
        messages.append(QByteArray(1, service) + part);
    } while (!bytes.isEmpty());
    return messages;
}

QList<QByteArray> mode04(Ecu& ecu)
{
    QList<QByteArray> messages;
    // A refusal returns before anything is cleared, so the codes stay.
    if (ecu.clearRefusal != 0) {
        messages.append(QByteArray("\x7F\x04", 2) + QByteArray(1, char(ecu.clearRefusal)));
        return messages;
    }
    ecu.stored.clear();
    ecu.pending.clear();
    messages.append(QByteArray(1, char(0x44)));
    return messages;
}

// The units in the order in which their answers arrive.
QList<int> answeringOrder(const SimState& state)
{
    QList<int> order;
    // Unknown indices and repeats are dropped, so each unit ends up in the list exactly once: {1}
    // with two units gives 1, 0.
    for (int unit : state.answerOrder)
        if (unit >= 0 && unit < state.ecus.size() && !order.contains(unit))
            order.append(unit);
    for (int unit = 0; unit < state.ecus.size(); ++unit)
        if (!order.contains(unit))
            order.append(unit);
    return order;
}
} // namespace

QList<UnitAnswer> answerRequest(SimState& state, const QByteArray& request, bool can)
{
    QList<UnitAnswer> answers;
    if (request.isEmpty())
        return answers;
    const int service = static_cast<quint8>(request[0]);
    for (int i : answeringOrder(state)) {
        Ecu& ecu = state.ecus[i];
        if (ecu.silent)
            continue;
        QList<QByteArray> messages;
        // Tested first, so a refused service has no effect on the unit, and services without a
        // handler below can be refused too.
        if (ecu.serviceRefusal.contains(service)) {
            messages.append(QByteArray(1, NegativeResponse) + char(service) + char(ecu.serviceRefusal[service]));
        } else if (service == 0x01) {
            messages = mode01(ecu, request);
        } else if (service == 0x03) {
            messages = codes(ecu, ecu.stored, char(0x43), can);
        } else if (service == 0x07) {
            messages = codes(ecu, ecu.pending, char(0x47), can);
        } else if (service == 0x04) {
            messages = mode04(ecu);
        }
        // The busy message only goes ahead of something that follows, be it an answer or a
        // refusal.
        if (!messages.isEmpty() && ecu.pendingFirst.contains(service))
            messages.prepend(QByteArray(1, NegativeResponse) + char(service) + char(ResponsePending));
        if (!messages.isEmpty())
            answers.append({i, messages});
    }
    return answers;
}

quint16 codeFromText(const QString& code)
{
    static const QString letters = QStringLiteral("PCBU");
    if (code.size() != 5)
        return 0;
    // The letter's place in "PCBU" becomes the top two bits of the code.
    const int letter = letters.indexOf(code[0].toUpper());
    bool ok = false;
    const uint digits = code.mid(1).toUInt(&ok, 16);
    // The first digit has only two bits left, hence 0 to 3.
    if (letter < 0 || !ok || code[1].digitValue() > 3 || code[1].digitValue() < 0)
        return 0;
    // U0100 becomes C000 | 0100 = C100. P0000 yields 0 as well, the same as a malformed code.
    return static_cast<quint16>((letter << 14) | digits);
}

} // namespace velkari::sim
