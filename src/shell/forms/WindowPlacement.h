#pragma once
#include <QWidget>

namespace velkari {

// Centres a window over its owner's frame, or on the screen when the owner is absent or hidden.
void centreOnOwner(QWidget* window, const QWidget* owner);
void centreOnScreen(QWidget* window);

} // namespace velkari
