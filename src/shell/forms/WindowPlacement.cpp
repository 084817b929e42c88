/*
 * Centres a window by moving its frame rectangle, not just its client area, onto a target centre.
 * The screen variant uses the area left free by panels and docks, and does nothing when there is
 * no screen at all.
 */
#include "shell/forms/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

namespace velkari {

void centreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void centreOnOwner(QWidget* window, const QWidget* owner)
{
    if (!owner || !owner->isVisible()) {
        centreOnScreen(window);
        return;
    }
    QRect frame = window->frameGeometry();
    frame.moveCenter(owner->frameGeometry().center());
    window->move(frame.topLeft());
}

} // namespace velkari
