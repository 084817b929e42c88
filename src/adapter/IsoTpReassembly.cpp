/*
 * Rebuilds the trouble-code replies of several units from their CAN frames, keeping one message
 * per sender. add() takes the frames in order of arrival and moves the sender's unit towards Done
 * or Refused; the first failure is kept and blocks every later frame. Ask result() only after the
 * last frame, since a message still being collected counts as broken. codeBytes() then joins the
 * codes of the completed units.
 */
#include "adapter/IsoTpReassembly.h"

#include "adapter/COM_Result.h"

#include <algorithm>

namespace velkari {

namespace {
constexpr int NegativeResponse = 0x7F;
constexpr std::size_t FirstFrameBytes = 6;
constexpr std::size_t ConsecutiveFrameBytes = 7;
constexpr int SingleFrameMostBytes = 7; // a PCI of 08 or more is no single frame
} // namespace

IsoTpReassembly::Unit& IsoTpReassembly::unitFor(std::uint32_t sender)
{
    for (Unit& u : units_) {
        if (u.sender == sender)
            return u;
    }
    // New senders go to the end, so codeBytes() lists the units in the order they were first
    // heard.
    Unit unit;
    unit.sender = sender;
    units_.push_back(unit);
    return units_.back();
}

bool IsoTpReassembly::fail(std::int32_t code)
{
    if (failure_ == 0)
        failure_ = code;
    return false;
}

bool IsoTpReassembly::add(const CanFrame& frame)
{
    if (failure_ != 0)
        return false;
    // The high half of the PCI is the frame type, the low half a length or a sequence number: 0x21
    // is type 2, number 1.
    const int type = frame.pci >> 4;
    const int n = frame.pci & 0x0F;
    const std::vector<int>& b = frame.bytes;
    // This must come before unitFor(): a flow control frame would otherwise create a unit, and
    // result() could no longer tell that nobody answered.
    if (type > 2)
        return true; // flow control and unknown frames carry no codes
    Unit& unit = unitFor(frame.sender);
    using State = Unit::State;
    if (type == 0) {
        // A single frame: service byte, count byte, code bytes; n counts them all.
        if (b.size() < static_cast<std::size_t>(n) || n < 1 || n > SingleFrameMostBytes)
            return fail(COM_Result::BrokenSequence);
        // Tested before the service byte, which it would not match. A refusal is no failure, as
        // another unit may still answer.
        if (b[0] == NegativeResponse) {
            unit.state = State::Refused;
            return true;
        }
        if (b[0] != service_)
            return fail(COM_Result::NotTheAnswer);
        // PCI 06 with 43 02 01 33 04 20 gives count 2 and codes 01 33 04 20. With n = 1 there is
        // no count byte: the codes stay empty and the count is -1.
        unit.codes.assign(b.begin() + std::min(n, 2), b.begin() + n);
        unit.count = n >= 2 ? b[1] : -1;
        unit.nextSequence = 0;
        unit.state = State::Done;
        return true;
    }
    if (type == 1) {
        if (b.size() < 1 + FirstFrameBytes)
            return fail(COM_Result::BrokenSequence);
        // The length has twelve bits and includes the service and count bytes. PCI 10 followed by
        // 0A means 10 bytes, so 8 code bytes: 4 come in this frame and 4 in the next.
        const std::size_t length = static_cast<std::size_t>(n) * 256 + static_cast<std::size_t>(b[0]);
        // At least 8 bytes are required, as 7 still fit a single frame. This also leaves code
        // bytes outstanding, so the subtraction for consecutive frames cannot wrap below zero.
        if (length < 2 + FirstFrameBytes)
            return fail(COM_Result::BrokenSequence);
        if (b[1] != service_)
            return fail(COM_Result::NotTheAnswer);
        unit.codes.assign(b.begin() + 3, b.begin() + 1 + FirstFrameBytes);
        unit.count = b[2];
        unit.expectedCodeBytes = length - 2;
        unit.nextSequence = 1;
        unit.state = State::Collecting;
        return true;
    }
    // A consecutive frame continues its unit's message; the previous frame again brings nothing new.
    const bool started = unit.state == State::Collecting || (unit.state == State::Done && unit.nextSequence > 0);
    if (started && n == ((unit.nextSequence - 1) & 0x0F))
        return true;
    if (unit.state != State::Collecting)
        return fail(COM_Result::BrokenSequence);
    // nextSequence counts on past 15 and only its low four bits are compared, so 2F is followed by
    // 20.
    if (n != (unit.nextSequence & 0x0F))
        return fail(COM_Result::BrokenSequence);
    // The last frame may carry filler, so only the bytes still missing are required and taken.
    const std::size_t wanted = std::min(ConsecutiveFrameBytes, unit.expectedCodeBytes - unit.codes.size());
    if (b.size() < wanted)
        return fail(COM_Result::BrokenSequence);
    unit.codes.insert(unit.codes.end(), b.begin(), b.begin() + static_cast<std::ptrdiff_t>(wanted));
    ++unit.nextSequence;
    if (unit.codes.size() == unit.expectedCodeBytes)
        unit.state = State::Done;
    return true;
}

std::int32_t IsoTpReassembly::result() const
{
    if (failure_ != 0)
        return failure_;
    // No frame from any unit (only the echo, or flow control alone) is no answer, not "no codes".
    if (units_.empty())
        return COM_Result::NotTheAnswer;
    bool answered = false;
    bool refused = false;
    for (const Unit& u : units_) {
        switch (u.state) {
        case Unit::State::Done:
            answered = true;
            break;
        case Unit::State::Refused:
            refused = true;
            break;
        case Unit::State::Collecting:
        case Unit::State::Idle:
            return COM_Result::BrokenSequence; // a message that never completed
        }
    }
    // One unit that answered outweighs the refusals of others.
    if (refused && !answered)
        return COM_Result::Refused;
    return COM_Result::Success;
}

std::vector<int> IsoTpReassembly::codeBytes(std::size_t limit) const
{
    std::vector<int> all;
    for (const Unit& u : units_) {
        if (u.state != Unit::State::Done)
            continue;
        // What the frames carry past the counted codes (filler) is no code.
        std::size_t counted = u.codes.size();
        // With count 1 and code bytes 01 33 00 00 only 01 33 are taken; a count beyond the bytes
        // present takes what is there.
        if (u.count >= 0)
            counted = std::min(counted, 2 * static_cast<std::size_t>(u.count));
        for (std::size_t i = 0; i < counted; ++i) {
            if (all.size() >= limit)
                return all;
            all.push_back(u.codes[i]);
        }
    }
    return all;
}

} // namespace velkari
