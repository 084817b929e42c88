/*
 * Folds one reading into a copy of the running extremes and returns it, so the caller must store
 * the result.
 */
#include "livedata/Extremes.h"

namespace velkari {

Extremes withReading(Extremes extremes, double value)
{
    if (!extremes.recorded)
        return {true, value, value};
    if (value > extremes.maximum)
        extremes.maximum = value;
    else if (value < extremes.minimum)
        extremes.minimum = value;
    return extremes;
}

} // namespace velkari
