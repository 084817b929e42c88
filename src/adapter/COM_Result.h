#pragma once
#include <cstdint>

namespace velkari {

// Result codes of every adapter exchange (`COM_Result`).
namespace COM_Result {
constexpr std::int32_t AdapterFound = 1;
constexpr std::int32_t Success = 0;
constexpr std::int32_t RunTimeFailure = -1;
constexpr std::int32_t Unusable = -2;        // "ERROR" or a reply that fails the acceptance test
constexpr std::int32_t QuestionMark = -4;    // "?" in the reply
constexpr std::int32_t TimeOut = -5;
constexpr std::int32_t BrokenSequence = -8;  // CAN frames out of order, missing or short
constexpr std::int32_t NotTheAnswer = -9;    // not the positive answer to the request
constexpr std::int32_t Refused = -10;        // the vehicle refused the request
constexpr std::int32_t ForeignHeader = -11;  // the answer came from a foreign CAN header
} // namespace COM_Result

} // namespace velkari
