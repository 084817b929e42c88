/*
 * Keeps one bit per alarm source and derives the sound command from whether any bit is set.
 */
#include "core/AlarmSources.h"

namespace velkari {

AlarmSources::Sound AlarmSources::report(std::int32_t source, bool outOfRange, bool playing)
{
    if (source >= 0 && source < Count)
        active_.set(static_cast<std::size_t>(source), outOfRange);
    if (any() && !playing)
        return Sound::Start;
    if (!any() && playing)
        return Sound::Stop;
    return Sound::Keep;
}

bool AlarmSources::isActive(std::int32_t source) const
{
    // The range test must come first: test() throws on a position outside the set.
    return source >= 0 && source < Count && active_.test(static_cast<std::size_t>(source));
}

} // namespace velkari
