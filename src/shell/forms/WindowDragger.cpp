/*
 * Turns mouse events on the window and its handles into window moves. A left press records where
 * the window was grabbed, the first move after it offers the drag to the platform, and if that is
 * declined each further move repositions the window here. The filter passes the events on, so
 * handles keep their own behaviour.
 */
#include "shell/forms/WindowDragger.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace velkari {

WindowDragger::WindowDragger(QWidget* window) : QObject(window), window_(window)
{
    addHandle(window);
}

void WindowDragger::addHandle(QWidget* handle)
{
    handle->installEventFilter(this);
}

bool WindowDragger::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            pressed_ = true;
            dragged_ = false;
            systemMoveTried_ = false;
            // Pressing at (510, 320) with the frame at (500, 300) gives (10, 20); subtracting it
            // from later mouse positions keeps the grabbed point under the mouse.
            grabOffset_ = mouse->globalPosition().toPoint() - window_->frameGeometry().topLeft();
        }
        break;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!pressed_ || !(mouse->buttons() & Qt::LeftButton))
            break;
        if (!systemMoveTried_) {
            systemMoveTried_ = true;
            if (window_->windowHandle() && window_->windowHandle()->startSystemMove()) {
                dragged_ = true;
                // The platform now owns the drag, so later move events must not reposition the
                // window as well.
                pressed_ = false;
                break;
            }
        }
        const QPoint target = mouse->globalPosition().toPoint() - grabOffset_;
        // A move event that leaves the window in place does not count as a drag, so the press can
        // still end as a click.
        if (target != window_->frameGeometry().topLeft()) {
            window_->move(target);
            dragged_ = true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        pressed_ = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velkari
