#pragma once
#include "companion/OddMetParam.h"

#include <array>
#include <cstdint>

namespace velkari {

// The distance meter's parameter record Odd_Met_Param, zero-filled at creation; the companion
// library keeps its own state in it between calls, so one record lives for the whole run.
struct Odd_Met_Param {
    alignas(8) std::array<unsigned char, odd::RecordSize> bytes{};

    template <typename T>
    T get(std::size_t offset) const { return odd::get<T>(bytes.data(), offset); }
    template <typename T>
    void put(std::size_t offset, T value) { odd::put<T>(bytes.data(), offset, value); }
};

} // namespace velkari
