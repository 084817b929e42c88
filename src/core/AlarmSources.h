#pragma once
#include <bitset>
#include <cstdint>

namespace velkari {

// Which values are outside their alarm limits: the one alarm sound plays while any of them is,
// so one value back in range never silences another value's alarm.
class AlarmSources {
public:
    enum class Sound { Keep, Start, Stop };

    // Source numbers: 0 the battery voltage, 1 to 256 the Mode-01 PIDs, then the five derived values.
    static constexpr std::int32_t Battery = 0;
    static constexpr std::int32_t pid(std::int32_t n) { return n; }
    static constexpr std::int32_t derived(std::int32_t k) { return DerivedBase + k; }
    static constexpr std::int32_t DerivedBase = 257;
    static constexpr std::int32_t Count = DerivedBase + 5;

    // Records one value's state and tells what the sound must do, given whether it plays now.
    // A source number outside the table changes nothing but still lets a stale sound stop.
    Sound report(std::int32_t source, bool outOfRange, bool playing);
    bool any() const { return active_.any(); }
    bool isActive(std::int32_t source) const;
    void clear() { active_.reset(); }

private:
    std::bitset<Count> active_;
};

} // namespace velkari
