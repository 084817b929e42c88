/*
 * Draws the graph window's two picture buttons and turns mouse clicks on them into calls on the
 * session. The constructor prepares a ready and a busy picture for each label and installs this
 * object as its event filter. eventFilter then picks out real clicks, and press shows the busy
 * picture while the session's work runs in the same call. The window owns this object as a QObject
 * child.
 */
#include "oscilloscope/forms/GraphPictureButtons.h"

#include "oscilloscope/GraphSession.h"
#include "oscilloscope/forms/FormGraph.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace velkari {

QPixmap graphButtonPicture(const QString& firstLine, const QString& secondLine, bool busy)
{
    QPixmap picture(55, 37);
    picture.fill(QColor(64, 64, 64));
    QPainter p(&picture);
    p.setPen(QColor(192, 192, 192));
    // A one-pixel outline reaches one pixel past the given width and height, so 54 and 36 frame
    // the full 55 by 37.
    p.drawRect(0, 0, 54, 36);
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(busy ? QColor(127, 127, 127) : QColor(255, 255, 255));
    p.drawText(QRect(0, 3, 55, 15), Qt::AlignCenter, firstLine);
    p.drawText(QRect(0, 19, 55, 15), Qt::AlignCenter, secondLine);
    return picture;
}

GraphPictureButtons::GraphPictureButtons(FormGraph& window, GraphSession& session)
    : QObject(&window), window_(window), session_(session),
      copyReady_(graphButtonPicture(QStringLiteral("Screen"), QStringLiteral("Copy"), false)),
      copyBusy_(graphButtonPicture(QStringLiteral("Screen"), QStringLiteral("Copy"), true)),
      snapReady_(graphButtonPicture(QStringLiteral("Snap"), QStringLiteral("Shot"), false)),
      snapBusy_(graphButtonPicture(QStringLiteral("Snap"), QStringLiteral("Shot"), true))
{
    // Both labels must exist by now, since they are used without a null test.
    for (auto [button, picture] : {std::pair{window_.PIC_ScreenCopy, &copyReady_}, std::pair{window_.PIC_Snapshot, &snapReady_}}) {
        button->setPixmap(*picture);
        button->resize(picture->size()); // the box takes its picture's size
        button->installEventFilter(this);
    }
}

void GraphPictureButtons::press(QLabel* button, const QPixmap& busy, const QPixmap& ready, void (GraphSession::*work)())
{
    button->setPixmap(busy);
    // Paints at once. The work blocks the event loop, so an ordinary update would come too late to
    // show the busy picture.
    button->repaint();
    (session_.*work)();
    button->setPixmap(ready);
}

bool GraphPictureButtons::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The pressed label keeps receiving the mouse, so a release at x 60, beside the 55-pixel box,
    // also arrives here and must not count.
    auto* button = qobject_cast<QLabel*>(watched);
    // A click is a left-button release over the button.
    if (!button || mouse->button() != Qt::LeftButton || !button->rect().contains(mouse->position().toPoint()))
        return false;
    if (button == window_.PIC_ScreenCopy)
        press(button, copyBusy_, copyReady_, &GraphSession::PIC_ScreenCopy_Click);
    else if (button == window_.PIC_Snapshot)
        press(button, snapBusy_, snapReady_, &GraphSession::PIC_Snapshot_Click);
    // Uses the release up, so the label's own handler does not see it.
    return true;
}

} // namespace velkari
