#pragma once
#include "adapter/ReplyLines.h"

#include <cstdint>
#include <vector>

namespace velkari {

// Reassembles the ISO 15765-2 frames of a mode 03/07 answer per sending unit and merges the
// units' code bytes in the order in which they first answered.
class IsoTpReassembly {
public:
    // serviceByte: 0x43 for "03", 0x47 for "07".
    explicit IsoTpReassembly(int serviceByte) : service_(serviceByte) {}

    // Takes one frame; false once the answer is known to be broken (see result()).
    bool add(const CanFrame& frame);
    // 0 when every answering unit completed (or only some refused); -9 when no unit answered, else -8, -9 or -10.
    std::int32_t result() const;
    // The code bytes of the completed units, each no more than its count byte counts, at most `limit` of them.
    std::vector<int> codeBytes(std::size_t limit) const;

private:
    struct Unit {
        std::uint32_t sender = 0;
        enum class State { Idle, Collecting, Done, Refused } state = State::Idle;
        std::vector<int> codes;
        int count = -1; // the answer's count byte, -1 when it has none
        std::size_t expectedCodeBytes = 0;
        int nextSequence = 0;
    };
    Unit& unitFor(std::uint32_t sender);
    bool fail(std::int32_t code);

    int service_;
    std::vector<Unit> units_;
    std::int32_t failure_ = 0;
};

} // namespace velkari
