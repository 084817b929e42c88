#pragma once
#include "core/ELM327_Info.h"
#include "oscilloscope/model/Oscilloscope.h"

#include <cmath>
#include <cstdint>
#include <tuple>
#include <type_traits>

// A settings file keeps what the user stored, whatever the settings windows would accept; only a
// value the program would fail on takes its field's factory value when read.
namespace velkari::record {

namespace accept {
// An index into a table of the model.
constexpr auto indexUpTo(std::int32_t last)
{
    return [=](std::int32_t v) { return v >= 0 && v <= last; };
}
// A period: 0 or less would poll without a pause.
constexpr auto period()
{
    return [](auto v) { return v > 0; };
}
// A size or a count.
constexpr auto notNegative()
{
    return [](std::int32_t v) { return v >= 0; };
}
} // namespace accept

template <class Field, class Accepts>
struct Guard {
    Field field; // a model member, or the read property of a model table
    Accepts accepts;
};
// Compilers without deduction for aggregates (clang before 17) need it spelled out.
template <class Field, class Accepts>
Guard(Field, Accepts) -> Guard<Field, Accepts>;

// Every guarded field; besides these, every real number must be finite (no NaN, no infinity).
inline constexpr auto guardedFields = std::make_tuple(
    // config.dat
    Guard{&ELM327_Info::ELM327_Protocol_No, accept::indexUpTo(ELM327_Info::ProtocolIndexMax)},
    Guard{&ELM327_Info::Select_ELM327_COM, accept::indexUpTo(ELM327_Info::ComPortIndexMax)},
    Guard{&ELM327_Info::BattVolt_cycle, accept::period()},
    Guard{&ELM327_Info::PID_Receive_cycle, accept::period()},
    Guard{&ELM327_Info::t_LogSampling, accept::period()},
    Guard{&ELM327_Info::t_tire_size, accept::notNegative()},
    Guard{&ELM327_Info::t_body_weight, accept::notNegative()},
    // os_conf.dat
    Guard{&Oscilloscope::sch_time_div, accept::period()},
    Guard{&Oscilloscope::ch_PID, accept::indexUpTo(Oscilloscope::ValueIndexMax)},
    Guard{&Oscilloscope::ch_Single_Count, accept::notNegative()});

// True when the value read for the field is kept as read.
template <class Field, class T>
bool keptAsRead(Field field, const T& value)
{
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value))
            return false;
    }
    const auto passes = [&](const auto& guard) {
        if constexpr (std::is_same_v<std::decay_t<decltype(guard.field)>, Field>)
            return guard.field != field || guard.accepts(value);
        else
            return true;
    };
    return std::apply([&](const auto&... guards) { return (passes(guards) && ...); }, guardedFields);
}

} // namespace velkari::record
