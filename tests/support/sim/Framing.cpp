/*
 * Turns the units' answer messages into the lines the adapter displays. On CAN each message is cut
 * into ISO 15765-2 frames, the unit's faults alter that frame list, and only then is it rendered,
 * with or without headers, so a fault shows in either form. Other buses skip frames and faults and
 * get a fixed header and a checksum per message. The lines are gathered per unit and joined last,
 * unit after unit or interleaved. SimState is only read here.
 */
#include "Framing.h"

#include <algorithm>

namespace velkari::sim {

namespace {
struct Frame {
    QByteArray bytes; // PCI first
};

// The byte sum that closes a frame shown with its checksum.
char checksum(const QByteArray& bytes)
{
    quint8 sum = 0;
    for (char c : bytes)
        sum = static_cast<quint8>(sum + static_cast<quint8>(c));
    return static_cast<char>(sum);
}

// ISO 15765-2 frames of one message: a single frame, or a first frame and consecutive frames.
QList<Frame> isoTpFrames(const SimState& state, const QByteArray& message)
{
    QList<Frame> frames;
    const int length = static_cast<int>(message.size());
    // Padding comes before the checksum, so the trailing byte also sums the padding and lands
    // ninth on a padded frame.
    auto pad = [&state](QByteArray frame) {
        if (state.canPadding && frame.size() < 8)
            frame.append(QByteArray(8 - frame.size(), state.canPaddingByte));
        if (state.canTrailingByte)
            frame.append(checksum(frame));
        return Frame{frame};
    };
    // Up to seven bytes fit behind one PCI byte, which is then the length itself with a high
    // nibble of 0.
    if (length <= 7) {
        frames.append(pad(QByteArray(1, char(length)) + message));
        return frames;
    }
    QByteArray first;
    // The length takes 12 bits over two PCI bytes, leaving room for six data bytes. A 20-byte
    // message starts 10 14, and its other 14 bytes follow in frames 21 and 22.
    first.append(char(0x10 | ((length >> 8) & 0x0F))).append(char(length & 0xFF)).append(message.left(6));
    frames.append(pad(first));
    int sequence = 1;
    // Numbering starts at 1 because the first frame counts as 0, and it wraps in four bits: 2F is
    // followed by 20.
    for (int offset = 6; offset < length; offset += 7, ++sequence)
        frames.append(pad(QByteArray(1, char(0x20 | (sequence & 0x0F))) + message.mid(offset, 7)));
    return frames;
}

void applyFaults(QList<Frame>& frames, const QList<FrameFault>& faults)
{
    // Each index refers to the list as the faults before it left it: Drop 1 given twice removes
    // the original frames 1 and 2.
    for (const FrameFault& fault : faults) {
        if (fault.frame < 0 || fault.frame >= frames.size())
            continue;
        switch (fault.kind) {
        case FrameFault::Drop:
            frames.removeAt(fault.frame);
            break;
        case FrameFault::Repeat:
            frames.insert(fault.frame + 1, frames[fault.frame]);
            break;
        case FrameFault::SwapWithNext:
            if (fault.frame + 1 < frames.size())
                frames.swapItemsAt(fault.frame, fault.frame + 1);
            break;
        case FrameFault::Truncate:
            // One byte stays whatever `keep` is, because headerlessCanLines reads bytes[0] of
            // every frame.
            frames[fault.frame].bytes.truncate(1 + std::max(0, fault.keep));
            break;
        }
    }
}

QString canHeader(const SimState& state, Bus bus, int unit)
{
    QString header = state.ecus.value(unit).headerOverride;
    // Unit 1 is 7E9 with 11-bit identifiers and 18 DA F1 18 with 29-bit ones. An override wins on
    // both.
    if (header.isEmpty() && bus == Bus::Can11)
        header = QString::number(0x7E8 + unit, 16).toUpper();
    else if (header.isEmpty())
        header = QStringLiteral("18 DA F1 %1").arg(0x10 + 8 * unit, 2, 16, QLatin1Char('0')).toUpper();
    // An override loses its blanks here too, so it matches the rest of the line.
    if (!state.spaces)
        header.remove(QLatin1Char(' '));
    return header;
}

// With the DLC shown, the frame's length as one digit between the header and the bytes.
QString canLineHead(const SimState& state, Bus bus, int unit, const Frame& frame)
{
    const QString header = canHeader(state, bus, unit);
    if (!state.dlc)
        return header;
    // The digit counts the frame as shown, after padding and faults. The limit of 8 keeps a ninth
    // checksum byte out of it.
    const QString digit = QString::number(std::min<qsizetype>(8, frame.bytes.size()));
    return header + (state.spaces ? QStringLiteral(" ") : QString()) + digit;
}

QString joinLine(const SimState& state, const QString& head, const QString& body)
{
    if (head.isEmpty())
        return body;
    return head + (state.spaces ? QStringLiteral(" ") : QString()) + body;
}

QStringList nonCanLines(const SimState& state, const QList<UnitAnswer>& answers)
{
    QStringList lines;
    for (const UnitAnswer& answer : answers) {
        for (const QByteArray& message : answer.messages) {
            // With headers off the checksum is left out as well, and only the message shows.
            if (!state.headers) {
                lines.append(hexBytes(state, message));
                continue;
            }
            QByteArray framed;
            // For unit 0 and the message 41 05 7B this gives 48 6B 10 41 05 7B, and the low byte
            // of the sum adds 84.
            framed.append(char(0x48)).append(char(0x6B)).append(char(0x10 + answer.unit)).append(message);
            framed.append(checksum(framed));
            // An override replaces just the three header bytes in the text. The checksum stays the
            // one summed over the unit's own header.
            const QString override = state.ecus.value(answer.unit).headerOverride;
            lines.append(override.isEmpty() ? hexBytes(state, framed) : joinLine(state, override, hexBytes(state, framed.mid(3))));
        }
    }
    return lines;
}

// Lines of one unit's message without headers: data only, or the length and numbered frames.
QStringList headerlessCanLines(const SimState& state, const QList<Frame>& frames)
{
    QStringList lines;
    // A high nibble of 0 marks a single frame. A first frame left alone by dropped followers must
    // take the numbered form below instead.
    if (frames.size() == 1 && (static_cast<quint8>(frames[0].bytes[0]) >> 4) == 0) {
        // Without headers the adapter shows a single frame's data as its PCI counts it, no padding.
        lines.append(hexBytes(state, frames[0].bytes.mid(1, static_cast<quint8>(frames[0].bytes[0]) & 0x0F)));
        return lines;
    }
    for (int i = 0; i < frames.size(); ++i) {
        const QByteArray& bytes = frames[i].bytes;
        // The label comes from the PCI and not from the loop index, so dropped, repeated or
        // swapped frames are visible in the numbers. A 17-byte message shows "011", then "0: ",
        // "1: " and "2: " lines.
        const int type = static_cast<quint8>(bytes[0]) >> 4;
        if (type == 1) {
            const int length = ((static_cast<quint8>(bytes[0]) & 0x0F) << 8) | static_cast<quint8>(bytes.size() > 1 ? bytes[1] : 0);
            lines.append(QStringLiteral("%1").arg(length, 3, 16, QLatin1Char('0')).toUpper());
            lines.append(QStringLiteral("0: ") + hexBytes(state, bytes.mid(2)));
        } else {
            lines.append(QStringLiteral("%1: ").arg(static_cast<quint8>(bytes[0]) & 0x0F, 0, 16).toUpper() + hexBytes(state, bytes.mid(1)));
        }
    }
    return lines;
}
} // namespace

Bus busOf(int protocol)
{
    // These two lie inside the range tested next, so they have to be picked out first.
    if (protocol == 7 || protocol == 9)
        return Bus::Can29;
    if (protocol >= 6 && protocol <= 12)
        return Bus::Can11;
    return Bus::NonCan;
}

QString hexBytes(const SimState& state, const QByteArray& bytes)
{
    QString text;
    for (char c : bytes) {
        text += QStringLiteral("%1").arg(static_cast<quint8>(c), 2, 16, QLatin1Char('0')).toUpper();
        if (state.spaces)
            text += QLatin1Char(' ');
    }
    // The loop leaves a blank after the last byte, and it is cut only when the adapter is set not
    // to show it.
    if (state.spaces && !state.trailingBlank && !text.isEmpty())
        text.chop(1);
    return text;
}

QStringList frameLines(const SimState& state, Bus bus, const QList<UnitAnswer>& answers)
{
    if (bus == Bus::NonCan)
        return nonCanLines(state, answers);
    // Per unit, its frames in order; interleaving takes one frame of each unit in turn.
    QList<QStringList> perUnit;
    for (const UnitAnswer& answer : answers) {
        QStringList lines;
        for (const QByteArray& message : answer.messages) {
            QList<Frame> frames = isoTpFrames(state, message);
            applyFaults(frames, state.ecus.value(answer.unit).faults);
            if (!state.headers) {
                lines += headerlessCanLines(state, frames);
                continue;
            }
            for (const Frame& frame : frames)
                lines.append(joinLine(state, canLineHead(state, bus, answer.unit, frame), hexBytes(state, frame.bytes)));
        }
        perUnit.append(lines);
    }
    QStringList all;
    if (!state.interleaveUnits) {
        for (const QStringList& lines : perUnit)
            all += lines;
        return all;
    }
    // Each pass takes line `row` of every unit that still has one: three lines of A and one of B
    // come out as A0 B0 A1 A2. The first pass that finds none ends the loop, at once when nobody
    // answered. Without headers the length line counts as a row of its own.
    for (int row = 0;; ++row) {
        bool any = false;
        for (const QStringList& lines : perUnit) {
            if (row < lines.size()) {
                all.append(lines[row]);
                any = true;
            }
        }
        if (!any)
            return all;
    }
}

} // namespace velkari::sim
