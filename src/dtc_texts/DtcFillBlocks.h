/*
 * Splits the catalogue's code numbers into consecutive ranges and checks at compile time that they
 * join up, so a wrong edit of a bound stops the build.
 */
#pragma once

#include <array>

namespace velkari {

// The sixteen fill steps of every catalogue: step k stores the code numbers first to last.
struct DtcFillBlock
{
    int step;
    int first;
    int last;
};

// Rows must stay in step order, since a block is looked up at index step - 1; the check below
// compares the ranges, not step.
inline constexpr std::array<DtcFillBlock, 16> kDtcFillBlocks{{
    {1, 0x0001, 0x031E},
    {2, 0x031F, 0x063E},
    {3, 0x063F, 0x095E},
    {4, 0x095F, 0x0C7E},
    {5, 0x0C7F, 0x0F9E},
    {6, 0x0F9F, 0x12BE},
    {7, 0x12BF, 0x15DE},
    {8, 0x15DF, 0x18FE},
    {9, 0x18FF, 0x1C1E},
    {10, 0x1C1F, 0x1F3E},
    {11, 0x1F3F, 0x225E},
    {12, 0x225F, 0x257E},
    {13, 0x257F, 0x289E},
    {14, 0x289F, 0x2BBE},
    {15, 0x2BBF, 0x2EDE},
    {16, 0x2EDF, 0x2FFF},
}};

constexpr bool fillBlocksCoverCodesOnce()
{
    int next = 0x0001;
    for (const DtcFillBlock& block : kDtcFillBlocks) {
        // next is the code this block must start at: block 1 ends at 0x031E, so block 2 has to
        // begin at 0x031F.
        if (block.first != next || block.last < block.first)
            return false;
        next = block.last + 1;
    }
    return next == 0x3000;
}
static_assert(fillBlocksCoverCodesOnce(), "fill blocks must cover 0x0001 to 0x2FFF without gap or overlap");

} // namespace velkari
