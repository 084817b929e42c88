#pragma once
#include <array>
#include <cstdint>

namespace velkari {

// The system's record of one composition colour: text and background as 0x00BBGGRR and the
// character effects (CFE_BOLD 1, CFE_ITALIC 2, CFE_UNDERLINE 4, CFE_STRIKEOUT 8).
struct COMPCOLOR {
    std::uint32_t crText = 0;
    std::uint32_t crBackground = 0;
    std::uint32_t dwEffects = 0;

    friend bool operator==(const COMPCOLOR&, const COMPCOLOR&) = default;
};

// The four composition-colour entries of a text view, as its rich-edit messages read and set
// them: 0 text being typed, 1 the clause being converted, 2 converted clauses, 3 a selected
// clause not yet converted.
class CompositionColorTable {
public:
    using Entries = std::array<COMPCOLOR, 4>;

    virtual ~CompositionColorTable() = default;
    virtual Entries get() const = 0;
    virtual void set(const Entries& entries) = 0;
};

} // namespace velkari
