#pragma once

namespace velkari {

// Minimum and maximum of a value since connect. The first reading sets both, a genuine 0
// included; then a higher value raises the maximum, else a lower one lowers the minimum.
struct Extremes {
    bool recorded = false;
    double maximum = 0;
    double minimum = 0;
};

Extremes withReading(Extremes extremes, double value);

} // namespace velkari
