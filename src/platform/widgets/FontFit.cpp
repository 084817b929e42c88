/*
 * Asks the caller's check at each size on the way down: from 6 it tries 6 and 5.5, then returns 5
 * unasked.
 */
#include "platform/widgets/FontFit.h"

namespace velkari {

qreal shrunkPointSize(const QFont& font, qreal largest, const std::function<bool(const QFont&)>& fits)
{
    QFont trial = font;
    for (qreal size = largest; size > SmallestFittingPointSize; size -= 0.5) {
        trial.setPointSizeF(size);
        if (fits(trial))
            return size;
    }
    return SmallestFittingPointSize;
}

} // namespace velkari
