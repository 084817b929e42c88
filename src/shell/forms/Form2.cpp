/*
 * Builds a small frameless popup with a banner, a message line and a two-part progress bar, and
 * controls how it is placed and closed. The bar is two nested coloured boxes that outside code
 * reaches through Pic_ProgressBar() and moves itself. The first showing centres the popup on its
 * owner, and the public busy flag decides whether a close request is accepted.
 */
#include "shell/forms/Form2.h"

#include "platform/widgets/ControlArray.h"
#include "platform/SystemFonts.h"
#include "resources/ResourcePictures.h"
#include "platform/widgets/WindowPlacement.h"

#include <QCloseEvent>
#include <QLabel>

namespace velkari {
namespace {

QWidget* colouredBox(QWidget* parent, const QColor& colour, const QRect& geometry)
{
    auto* box = new QWidget(parent);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, colour);
    box->setPalette(palette);
    // A plain child widget does not paint its palette's window colour unless this is set.
    box->setAutoFillBackground(true);
    box->setGeometry(geometry);
    return box;
}

} // namespace

Form2::Form2(QWidget* owner)
    : QFrame(nullptr, Qt::Dialog | Qt::FramelessWindowHint), owner_(owner)
{
    setObjectName(QStringLiteral("Form2"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, QColor(90, 90, 90));
    setPalette(palette);
    setAutoFillBackground(true);
    setFixedSize(232, 61);
    setFont(systemWindowFont());

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(bannerPicture());
    Image1->setGeometry(0, 0, 232, 30);

    Lb_msg = new QLabel(QStringLiteral("Label1"), this);
    Lb_msg->setObjectName(QStringLiteral("Lb_msg"));
    QPalette text = Lb_msg->palette();
    text.setColor(QPalette::WindowText, Qt::white);
    Lb_msg->setPalette(text);
    Lb_msg->setGeometry(8, 31, 216, 16);

    progressBar_[0] = colouredBox(this, QColor(192, 255, 192), QRect(8, 48, 216, 8));
    // Being a child of the track, the bar uses the track's coordinates and is clipped by it. At x
    // = 0 it covers the full 216 pixels; moved to x = 54 it leaves the left quarter of the light
    // track showing.
    progressBar_[1] = colouredBox(progressBar_[0], QColor(0, 64, 64), QRect(0, 0, 216, 8));
    for (int i = 0; i < 2; ++i)
        progressBar_[static_cast<std::size_t>(i)]->setObjectName(controlArrayName(QStringLiteral("Pic_ProgressBar"), i));
}

QWidget* Form2::Pic_ProgressBar(int index) const
{
    return index == 0 || index == 1 ? progressBar_[static_cast<std::size_t>(index)] : nullptr;
}

void Form2::showEvent(QShowEvent* event)
{
    // Centred on the first showing only, so a later one keeps the position the popup had.
    if (!placed_) {
        placed_ = true;
        centreOnOwner(this, owner_);
    }
    QFrame::showEvent(event);
}

void Form2::closeEvent(QCloseEvent* event)
{
    // This stops close requests only; hide() and deletion do not pass through here.
    if (busy == 1)
        event->ignore();
    else
        event->accept();
}

} // namespace velkari
