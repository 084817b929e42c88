#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace velkari {

// A fixed table from index 0 whose every access is range-checked:
// outside the table a read gives the element's zero value and a write is ignored.
template <typename T, std::size_t Size>
class IndexedTable {
public:
    static constexpr std::int32_t lastIndex = static_cast<std::int32_t>(Size) - 1;

    static constexpr bool contains(std::int32_t i) { return i >= 0 && i <= lastIndex; }

    T get(std::int32_t i) const { return contains(i) ? items_[static_cast<std::size_t>(i)] : T{}; }

    void set(std::int32_t i, const T& value)
    {
        if (contains(i))
            items_[static_cast<std::size_t>(i)] = value;
    }

    // Stores value into entries 0 to upTo; a negative upTo changes nothing, one beyond the table stops at its end.
    void fillUpTo(std::int32_t upTo, const T& value)
    {
        if (upTo < 0)
            return;
        const auto end = static_cast<std::size_t>(std::min(upTo, lastIndex)) + 1;
        std::fill(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(end), value);
    }

private:
    std::array<T, Size> items_{};
};

} // namespace velkari

// Declares one table with its range-checked read Name(i) and write set_Name(i, Data).
#define VELKARI_INDEXED_PROPERTY(Type, Name, LastIndex)                                            \
public:                                                                                            \
    Type Name(std::int32_t i) const { return Name##_table.get(i); }                                \
    void set_##Name(std::int32_t i, const Type& Data) { Name##_table.set(i, Data); }               \
                                                                                                   \
private:                                                                                           \
    IndexedTable<Type, (LastIndex) + 1> Name##_table;
