#pragma once

#include <cstdint>
#include <span>

namespace velkari {

// One row of a letter's text table: the code number (four hex digits as one number) and its UTF-8 text.
struct DtcTextEntry
{
    std::uint16_t code;
    const char* utf8;
};

// Tables generated at build time from data/<letter>.txt, in ascending code order.
std::span<const DtcTextEntry> dtcTexts_P();
std::span<const DtcTextEntry> dtcTexts_U();
std::span<const DtcTextEntry> dtcTexts_B();
std::span<const DtcTextEntry> dtcTexts_C();

} // namespace velkari
