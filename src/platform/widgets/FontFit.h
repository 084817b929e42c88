#pragma once
#include <QFont>

#include <functional>

namespace velkari {

// The smallest point size a window's text may shrink to so that it shows whole.
inline constexpr qreal SmallestFittingPointSize = 5;

// The largest size, from `largest` down in half points, at which `fits` holds for the font at
// that size; the smallest fitting size when it holds at none above it.
qreal shrunkPointSize(const QFont& font, qreal largest, const std::function<bool(const QFont&)>& fits);

} // namespace velkari
