/*
 * Maps each meter colour to its RGB background; White uses the final return, which also catches
 * values outside the enumeration.
 */
#include "livedata/LiveDataView.h"

namespace velkari {

Rgb meterRgb(MeterColour colour)
{
    switch (colour) {
    case MeterColour::Alarm:
        return {246, 130, 124};
    case MeterColour::LightGrey:
        return {180, 180, 180};
    case MeterColour::DarkGrey:
        return {120, 120, 120};
    case MeterColour::White:
        break;
    }
    return {255, 255, 255};
}

} // namespace velkari
