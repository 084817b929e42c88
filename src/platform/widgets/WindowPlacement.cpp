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

// The frame the window manager has drawn around the window; none before it has framed it.
QMargins drawnFrame(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return handle && window.isVisible() ? handle->frameMargins() : QMargins();
}

// A window not framed yet will have the frame the window manager drew around a shown window of
// the program (the same manager draws the same title bar and borders).
QMargins frameOf(const QWidget& window, const QWidget* like)
{
    if (window.windowFlags() & Qt::FramelessWindowHint)
        return {};
    if (const QMargins own = drawnFrame(window); !own.isNull())
        return own;
    return like ? drawnFrame(*like->window()) : QMargins();
}

// The window with its frame; Qt's own frameGeometry() may lag behind the window manager's frame.
QRect frameRect(const QWidget& window)
{
    return window.geometry().marginsAdded(frameOf(window, nullptr));
}

// Puts the frame's top-left corner at the point, the frame having the given margins.
void moveFrameTo(QWidget* window, const QPoint& topLeft, const QMargins& frame)
{
    if (!window->testAttribute(Qt::WA_WState_Created)) {
        window->move(topLeft); // the window manager draws the frame from there when it maps it
        return;
    }
    // move() adds the frame Qt knows of to reach the client area; it may not know the frame yet.
    const QPoint knownFrame = window->geometry().topLeft() - window->pos();
    window->move(topLeft + QPoint(frame.left(), frame.top()) - knownFrame);
}

// Runs a placement once more when the window manager has framed the window (its first exposure).
class FramedWatch : public QObject {
public:
    FramedWatch(QWindow* handle, std::function<void()> place) : QObject(handle), place_(std::move(place))
    {
        handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            deleteLater();
            place_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> place_;
};

QRect availableAreaNear(const QWidget& window, const QWidget* owner)
{
    const QScreen* screen = nullptr;
    if (owner && owner->isVisible())
        screen = QGuiApplication::screenAt(frameRect(*owner).center());
    if (!screen)
        screen = window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void placeFrameCentredOn(QWidget* window, const QPoint& centre, const QWidget* owner)
{
    const QRect area = availableAreaNear(*window, owner);
    const QMargins margins = frameOf(*window, owner);
    QRect frame = window->geometry().marginsAdded(margins);
    frame.moveCenter(centre);
    if (area.isValid())
        frame = keptInside(frame, area);
    moveFrameTo(window, frame.topLeft(), margins);
}

// Centres the window once the owner has been shown, framed and so placed by its frame.
class OwnerPlacedWatch : public QObject {
public:
    OwnerPlacedWatch(QWidget* window, QWidget* owner) : QObject(window), window_(window), owner_(owner)
    {
        owner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == owner_ && event->type() == QEvent::Show) {
            owner_->removeEventFilter(this);
            if (QWindow* handle = owner_->windowHandle())
                handle->installEventFilter(this);
        } else if (owner_ && watched == owner_->windowHandle() && event->type() == QEvent::Expose
                   && owner_->windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            // The owner places itself by its frame when it is framed: follow once that is done.
            QTimer::singleShot(0, window_, [window = window_, owner = owner_] {
                if (owner)
                    placeByFrame(window, [window, owner] { centreOnOwner(window, owner); });
            });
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
    placeFrameCentredOn(window, frameRect(*owner).center(), owner);
}

void centreOnOwnerOncePlaced(QWidget* window, QWidget* owner)
{
    if (owner && !owner->isVisible())
        new OwnerPlacedWatch(window, owner);
    placeByFrame(window, [window, owner = QPointer<QWidget>(owner)] { centreOnOwner(window, owner); });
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
        moveFrameTo(window, area.topLeft(), frameOf(*window, nullptr));
}

void placeByFrame(QWidget* window, const std::function<void()>& place)
{
    place();
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return;
    if (const QWindow* handle = window->windowHandle(); handle && handle->isExposed())
        return; // framed already: its own frame counted
    window->winId(); // the platform window, to be watched
    new FramedWatch(window->windowHandle(), place);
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
    if (wanted.width() > room.width())
        wanted.rheight() += bar;
    // A window of fixed size keeps the size it got.
    if (const QLayout* layout = area->widget()->layout(); layout && layout->sizeConstraint() == QLayout::SetFixedSize)
        window->setFixedSize(wanted.boundedTo(room));
    else
        window->resize(wanted.boundedTo(room));
}

} // namespace velkari
