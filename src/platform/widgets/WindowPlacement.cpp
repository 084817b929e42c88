/*
 * Works out where windows go and how large they may be, counting in the frame round the client
 * area. The centring functions choose a centre point and pass it to placeFrameCentredOn, which
 * adds the margins, clamps the frame to the screen and moves the window. scrollingContent has to
 * run before sizeToContentWithinScreen, which looks up the scroll area by the name given there.
 */
#include "platform/widgets/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace velkari {
namespace {

const QString ScrollAreaName = QStringLiteral("ScrollingContent");

// QRect's right and bottom edges are inclusive, which cancels out in the subtraction. A frame
// starting at x 100 round a client starting at 108 gives a left margin of 8.
QMargins marginsOf(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// A window not shown yet has no frame: it will have the one a shown window of the program has.
QMargins frameOf(const QWidget& window, const QWidget* like)
{
    if (window.windowFlags() & Qt::FramelessWindowHint)
        return {};
    if (window.isVisible())
        return marginsOf(window);
    return like && like->isVisible() ? marginsOf(*like) : QMargins();
}

QRect availableAreaNear(const QWidget& window, const QWidget* owner)
{
    const QScreen* screen = nullptr;
    if (owner && owner->isVisible())
        screen = QGuiApplication::screenAt(owner->frameGeometry().center());
    // screenAt gives null when the owner's centre lies on no screen; the window's own screen and
    // then the primary one stand in.
    if (!screen)
        screen = window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void placeFrameCentredOn(QWidget* window, const QPoint& centre, const QWidget* owner)
{
    const QRect area = availableAreaNear(*window, owner);
    // geometry() leaves the frame out while move() places the frame's corner, so the margins are
    // added before centring.
    QRect frame = window->geometry().marginsAdded(frameOf(*window, owner));
    frame.moveCenter(centre);
    if (area.isValid())
        frame = keptInside(frame, area);
    window->move(frame.topLeft());
}

// Centres the window once the owner's first showing has placed it.
class OwnerShownWatch : public QObject {
public:
    // The window is the parent, so the watch cannot outlive it and window_ may be a plain pointer;
    // the owner can go first, hence the QPointer.
    OwnerShownWatch(QWidget* window, QWidget* owner) : QObject(window), window_(window), owner_(owner)
    {
        owner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == owner_ && event->type() == QEvent::Show) {
            owner_->removeEventFilter(this);
            // The owner places itself while it is shown: follow once that is done.
            QTimer::singleShot(0, window_, [window = window_, owner = owner_] {
                // The owner may be gone when the timer fires. A destroyed window, being the
                // timer's context, cancels the call.
                if (owner)
                    centreOnOwner(window, owner);
            });
            // The object is still inside its own event filter, so it must not be deleted on the
            // spot.
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
    QPointer<QWidget> owner_;
};

} // namespace

QRect keptInside(QRect frame, const QRect& area)
{
    // An area from 0 to 1919 and a frame 400 wide allow a left edge of at most 1919 - 400 + 1 =
    // 1520. A frame 2000 wide gives -80, which the outer max lifts to 0.
    frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() - frame.width() + 1)));
    frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height() + 1)));
    return frame;
}

QSize roomForClient(const QRect& area, const QMargins& frame)
{
    return area.marginsRemoved(frame).size();
}

void centreOnScreen(QWidget* window)
{
    const QRect area = availableAreaNear(*window, nullptr);
    if (area.isValid())
        placeFrameCentredOn(window, area.center(), nullptr);
}

void centreOnOwner(QWidget* window, const QWidget* owner)
{
    if (!owner || !owner->isVisible()) {
        centreOnScreen(window);
        return;
    }
    placeFrameCentredOn(window, owner->frameGeometry().center(), owner);
}

void centreOnOwnerOncePlaced(QWidget* window, QWidget* owner)
{
    // The watch centres the window later; until then the call below leaves it in the middle of the
    // screen.
    if (owner && !owner->isVisible())
        new OwnerShownWatch(window, owner);
    centreOnOwner(window, owner);
}

void keepInFrontOf(QWidget* window, const QWidget* owner)
{
    if (!owner)
        return;
    window->winId(); // the window needs its platform window to be told of its owner
    if (QWindow* handle = window->windowHandle())
        handle->setTransientParent(owner->window()->windowHandle());
}

void moveToTopLeftOfScreen(QWidget* window)
{
    if (const QRect area = availableAreaNear(*window, nullptr); area.isValid())
        window->move(area.topLeft());
}

QWidget* scrollingContent(QWidget* window)
{
    // The window must not have a layout yet, since a widget takes only one.
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* area = new QScrollArea(window);
    area->setObjectName(ScrollAreaName);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto* content = new QWidget(area);
    area->setWidget(content);
    layout->addWidget(area);
    return content;
}

void sizeToContentWithinScreen(QWidget* window, const QWidget* owner)
{
    auto* area = window->findChild<QScrollArea*>(ScrollAreaName, Qt::FindDirectChildrenOnly);
    if (!area || !area->widget())
        return;
    QSize wanted = area->widget()->sizeHint().expandedTo(area->widget()->minimumSizeHint());
    const QRect screen = availableAreaNear(*window, owner);
    if (!screen.isValid()) {
        window->resize(wanted);
        return;
    }
    const QSize room = roomForClient(screen, frameOf(*window, owner));
    const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    // A scroll bar for one direction takes room from the other.
    if (wanted.height() > room.height())
        wanted.rwidth() += bar;
    // Tests the width after the bar was added to it. With room for 1200 x 900 and a bar of 16,
    // content of 1190 x 1000 becomes 1206 wide, so the height gets a bar too and both are cut to
    // the room.
    if (wanted.width() > room.width())
        wanted.rheight() += bar;
    window->resize(wanted.boundedTo(room));
    // A window of fixed size keeps the size it got.
    if (const QLayout* layout = area->widget()->layout(); layout && layout->sizeConstraint() == QLayout::SetFixedSize)
        window->setFixedSize(window->size());
}

} // namespace velkari
