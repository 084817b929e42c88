#pragma once
#include "sim/SimState.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace velkari::test {

// One way the simulated adapter answers wrongly while its port stays open, by its name in a test.
struct FaultCase {
    const char* name;
    sim::ReplyFault fault;
};
inline void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
inline std::string faultCaseName(const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; }

// The wrong answers that come back at once; silence costs every request its whole window.
inline const FaultCase wrongAnswerFaults[] = {
    {"Garbage", sim::ReplyFault::Garbage},
    {"NulBytes", sim::ReplyFault::NulBytes},
    {"AnotherAnswer", sim::ReplyFault::OtherAnswer},
    {"ValueAndQuestionMark", sim::ReplyFault::ValueAndQuestion},
    {"ValueAndError", sim::ReplyFault::ValueAndError},
};

} // namespace velkari::test
