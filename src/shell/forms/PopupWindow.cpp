/*
 * Gives borderless windows the moving and dismissing that a title bar would offer. Derived classes
 * register their widgets as drag handles or OK controls; the popup filters the events of the OK
 * controls and asks the dragger whether a release ended a drag or a click. Dismissal only hides
 * the window, so it can be shown again.
 */
#include "shell/forms/PopupWindow.h"

#include "platform/SystemFonts.h"
#include "shell/forms/WindowDragger.h"
#include "platform/widgets/WindowPlacement.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace velkari {
namespace {

// The keys that close a popup.
bool isDismissKey(int key)
{
    // Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so both are
    // listed.
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

PopupWindow::PopupWindow(QWidget* owner, Qt::WindowFlags flags)
    : QFrame(nullptr, flags | Qt::FramelessWindowHint), owner_(owner), dragger_(new WindowDragger(this))
{
    setAutoFillBackground(true);
    setFont(systemWindowFont());
    setFocusPolicy(Qt::StrongFocus);
}

void PopupWindow::addDragHandle(QWidget* handle)
{
    dragger_->addHandle(handle);
}

void PopupWindow::addOkControl(QWidget* control)
{
    addDragHandle(control);
    okControls_.append(control);
    control->installEventFilter(this);
}

void PopupWindow::showEvent(QShowEvent* event)
{
    if (!placed_) {
        placed_ = true;
        centreOnOwner(this, owner_);
    }
    // Over an owner on show, as the window manager keeps it (start-up shows some before it).
    if (owner_ && owner_->isVisible())
        keepInFrontOf(this, owner_);
    QFrame::showEvent(event);
    activateWindow();
    // Keyboard focus must be on the popup itself for keyPressEvent to see the dismiss keys.
    setFocus();
}

void PopupWindow::keyPressEvent(QKeyEvent* event)
{
    if (isDismissKey(event->key()))
        hide();
    else
        QFrame::keyPressEvent(event);
}

bool PopupWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && okControls_.contains(watched)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A press on OK that slides off before the release still ends here, with a position
        // outside the rectangle, and leaves the popup open. The cast holds because addOkControl
        // puts only widgets into the list.
        if (mouse->button() == Qt::LeftButton && static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint())
            && !dragger_->draggedSincePress())
            hide();
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace velkari
