#pragma once
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

namespace velkari {

// Where the program puts its windows: over their owner or in the middle of the screen, and
// always whole inside the screen's available area (the desktop less its panels).

// The frame moved, not resized, so that it lies inside the area; a frame larger than the area
// keeps its top-left corner inside it.
QRect keptInside(QRect frame, const QRect& area);

// The largest a window's client area may be so that its frame fits the area.
QSize roomForClient(const QRect& area, const QMargins& frame);

void centreOnScreen(QWidget* window);
// Over the owner's frame; on the screen when there is no owner or it is hidden.
void centreOnOwner(QWidget* window, const QWidget* owner);
// The same, except that an owner not shown yet is waited for: the window is centred over it as
// soon as the owner has been shown and placed.
void centreOnOwnerOncePlaced(QWidget* window, QWidget* owner);
// The window stays in front of its owner (a window manager keeps it above and does not hide it
// behind), without being a child that the owner's disabling would disable too. Called before the
// window is shown; the window must be a dialog or tool window (Qt::Dialog, Qt::Tool): X11 writes
// the owner (WM_TRANSIENT_FOR) only for those.
void keepInFrontOf(QWidget* window, const QWidget* owner);
// The top-left corner of the available area.
void moveToTopLeftOfScreen(QWidget* window);

// Every placement above goes by the window's frame. Before the window manager has framed a window
// its frame is taken to be that of the owner; placeByFrame runs the placement now and once more
// when the window manager has framed the window, so that its real frame counts.
void placeByFrame(QWidget* window, const std::function<void()>& place);

// A window whose content scrolls inside it where the screen is smaller than the content: the
// window gets a frameless scroll area, and its controls go onto the returned content widget.
QWidget* scrollingContent(QWidget* window);
// Sizes a window made with scrollingContent to its content, no larger than the available area
// of the owner's screen; scroll bars show only where the content had to be cut down.
void sizeToContentWithinScreen(QWidget* window, const QWidget* owner);

} // namespace velkari
