/*
 * Holds one letter's texts in a flat vector with a slot for each digit combination. The
 * constructor makes the slots empty; Param_ALL_Clear() fills them block by block, merging each
 * code range with the sorted rows. Reads and writes find their slot through slotOf(). m_texts is
 * only a view, so the rows behind it must outlive the catalogue.
 */
#include "DtcCatalogue.h"

#include "DtcFillBlocks.h"

#include <algorithm>

namespace velkari {

namespace {

// Declared bounds of the table: first digit 0 to 3, the other three 0 to 20.
constexpr int kFirstDigitCount = 4;
constexpr int kOtherDigitCount = 21;
constexpr std::size_t kSlotCount = std::size_t{kFirstDigitCount} * kOtherDigitCount * kOtherDigitCount * kOtherDigitCount;

} // namespace

DtcCatalogue::DtcCatalogue(std::span<const DtcTextEntry> texts)
    : m_texts(texts)
    , DTC_Mean_Table(kSlotCount)
{
}

void DtcCatalogue::Param_ALL_Clear()
{
    // Slot 0000, first digit 3 and other digits above 15 belong to no block, so texts set there
    // survive.
    for (const DtcFillBlock& block : kDtcFillBlocks)
        DTC_Mean_Fill_Block(block.step);
}

void DtcCatalogue::DTC_Mean_Fill_Block(int step)
{
    const DtcFillBlock& block = kDtcFillBlocks.at(static_cast<std::size_t>(step - 1));
    // The binary search needs rows in ascending code order; after it, entry moves forward only
    // when its code is met.
    auto entry = std::lower_bound(m_texts.begin(), m_texts.end(), block.first,
                                  [](const DtcTextEntry& e, int code) { return e.code < code; });
    for (int code = block.first; code <= block.last; ++code) {
        const auto slot = slotOf(code >> 12, (code >> 8) & 0xF, (code >> 4) & 0xF, code & 0xF);
        if (entry != m_texts.end() && entry->code == code) {
            DTC_Mean_Table[*slot] = QString::fromUtf8(entry->utf8);
            ++entry;
        } else {
            // Codes without a row are emptied, not skipped, so an earlier setter text does not
            // remain.
            DTC_Mean_Table[*slot] = QString();
        }
    }
}

// Empty when a digit is out of bounds. Digits 0, 3, 0, 1 give 0 + 4 * (3 + 21 * (0 + 21 * 1)) =
// 1776.
std::optional<std::size_t> DtcCatalogue::slotOf(int d1, int d2, int d3, int d4)
{
    const auto inside = [](int digit, int count) { return digit >= 0 && digit < count; };
    if (!inside(d1, kFirstDigitCount) || !inside(d2, kOtherDigitCount) || !inside(d3, kOtherDigitCount)
        || !inside(d4, kOtherDigitCount))
        return std::nullopt;
    // First digit varies fastest.
    return static_cast<std::size_t>(d1 + kFirstDigitCount * (d2 + kOtherDigitCount * (d3 + kOtherDigitCount * d4)));
}

QString DtcCatalogue::meanAt(qint16 d1, qint16 d2, qint16 d3, qint16 d4) const
{
    const auto slot = slotOf(d1, d2, d3, d4);
    return slot ? DTC_Mean_Table[*slot] : QString();
}

void DtcCatalogue::setMeanAt(qint16 d1, qint16 d2, qint16 d3, qint16 d4, const QString& text)
{
    if (const auto slot = slotOf(d1, d2, d3, d4))
        DTC_Mean_Table[*slot] = text;
}

} // namespace velkari
