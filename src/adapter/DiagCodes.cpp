#include "adapter/DiagCodes.h"

#include "core/ELM327_Info.h"

namespace velkari {

namespace {
// Neither the buffer nor the list is indexed beyond its end, whatever the last index says.
std::int32_t usableLast(std::int32_t lastIndex, const CodeBytes& buffer)
{
    return std::min<std::int32_t>(lastIndex, static_cast<std::int32_t>(buffer.size()) - 1);
}

// The codes of the pairs from `first` up to `end` (the last pair starting before it), 00 00 pairs
// skipped, into the list from entry k on while it has room.
void takePairs(std::int32_t first, std::int32_t end, const CodeBytes& buffer, DiagCodeList& codes, std::size_t& k)
{
    for (std::int32_t p = first; p < end && k < codes.size(); p += 2) {
        const auto a = buffer[static_cast<std::size_t>(p)];
        const auto b = buffer[static_cast<std::size_t>(p) + 1];
        if (a != 0 || b != 0)
            codes[k++] = decodeDiagCode(a, b);
    }
}

void cutPairs(std::int32_t first, std::int32_t lastIndex, const CodeBytes& buffer, ELM327_Info& device, DiagCodeList& codes)
{
    std::size_t k = 0;
    takePairs(first, usableLast(lastIndex, buffer), buffer, codes, k);
    device.Diag_Counts = static_cast<std::int32_t>(k);
}
constexpr std::int32_t FrameLength = 7; // a service byte and three codes

// The bytes as SAE J1979 sends them without CAN: frames of seven bytes, each a service byte
// and three codes, 00 00 filling; the service byte heading every frame is no part of a code.
void cutFrames(std::int32_t lastIndex, const CodeBytes& buffer, ELM327_Info& device, DiagCodeList& codes)
{
    const std::int32_t last = usableLast(lastIndex, buffer);
    std::size_t k = 0;
    for (std::int32_t head = 0; head < last && k < codes.size(); head += FrameLength)
        takePairs(head + 1, std::min(head + FrameLength, last), buffer, codes, k);
    device.Diag_Counts = static_cast<std::int32_t>(k);
}

// A service byte, a count byte and that many codes, and no whole number of seven-byte frames:
// only then is the second byte a count and not the first byte of a code.
bool countByteForm(std::int32_t lastIndex, const CodeBytes& buffer)
{
    const std::int32_t length = usableLast(lastIndex, buffer) + 1;
    const std::int32_t codeBytes = length - 2;
    return length >= 2 && length % FrameLength != 0 && codeBytes % 2 == 0 && buffer[1] == codeBytes / 2;
}
} // namespace

QString DiagCode_Record::text() const
{
    static const char letters[] = {'P', 'C', 'B', 'U'};
    const char letter = System_No >= 0 && System_No <= 3 ? letters[System_No] : '?';
    return QStringLiteral("%1%2%3%4%5")
        .arg(QLatin1Char(letter))
        .arg(Digit1, 0, 16)
        .arg(Digit2, 0, 16)
        .arg(Digit3, 0, 16)
        .arg(Digit4, 0, 16)
        .toUpper();
}

DiagCode_Record decodeDiagCode(int a, int b)
{
    return {(a & 0xC0) / 64, (a & 0x30) / 16, a & 0x0F, (b & 0xF0) / 16, b & 0x0F};
}

namespace COM_Event3 {
void Mode03_DTC_cutter(std::int32_t, const QString&, std::int32_t lastIndex, const CodeBytes& buffer, ELM327_Info& device,
                       DiagCodeList& codes)
{
    if (countByteForm(lastIndex, buffer))
        cutPairs(2, lastIndex, buffer, device, codes);
    else
        cutFrames(lastIndex, buffer, device, codes);
}

void Mode03_DTC_cutter_Frame7(std::int32_t, const QString&, std::int32_t lastIndex, const CodeBytes& buffer,
                              ELM327_Info& device, DiagCodeList& codes)
{
    const std::int32_t last = usableLast(lastIndex, buffer);
    std::size_t k = 0;
    std::int32_t p = 1;
    const auto at = [&](std::int32_t i) { return buffer[static_cast<std::size_t>(i)]; };
    while (p < last && k < codes.size()) {
        if (at(p) == 0 && at(p + 1) == 0) {
            p += 2;
        } else if (at(p) == at(0) && p % 7 == 0 && last - p >= 6) {
            p += 1;
        } else {
            codes[k++] = decodeDiagCode(at(p), at(p + 1));
            p += 2;
        }
    }
    device.Diag_Counts = static_cast<std::int32_t>(k);
}
} // namespace COM_Event3

namespace COM_Event3_CAN {
void Mode03_DTC_cutter(std::int32_t, const QString&, std::int32_t lastIndex, const CodeBytes& buffer, ELM327_Info& device,
                       DiagCodeList& codes)
{
    cutPairs(1, lastIndex, buffer, device, codes);
}
} // namespace COM_Event3_CAN

} // namespace velkari
