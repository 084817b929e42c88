#pragma once

class QWidget;

namespace velkari {

// Captions placed at fixed positions keep their whole text: a caption whose text does not fit its
// label, or runs into the control beside it, moves a few pixels into free room beside it and
// takes the size its text needs; where there is no such room its font shrinks until it fits.
void fitPlacedCaptions(QWidget* window);

} // namespace velkari
