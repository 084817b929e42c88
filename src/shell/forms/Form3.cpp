#include "shell/forms/Form3.h"

#include "platform/SystemFonts.h"
#include "resources/ResourcePictures.h"
#include "shell/forms/WindowDragger.h"
#include "platform/widgets/WindowPlacement.h"

#include <QKeyEvent>
#include <QLabel>

namespace velkari {

bool isDismissKey(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

Form3::Form3(QWidget* owner)
    : QFrame(nullptr, Qt::Dialog | Qt::FramelessWindowHint), owner_(owner), dragger_(new WindowDragger(this))
{
    setObjectName(QStringLiteral("Form3"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, QColor(120, 120, 120));
    setPalette(palette);
    setAutoFillBackground(true);
    setFixedSize(503, 124);
    setFont(systemWindowFont());
    setFocusPolicy(Qt::StrongFocus);

    Img_main = new QLabel(this);
    Img_main->setObjectName(QStringLiteral("Img_main"));
    Img_main->setPixmap(noticePicture());
    Img_main->setGeometry(1, 1, 501, 88);

    Img_OK = new QLabel(this);
    Img_OK->setObjectName(QStringLiteral("Img_OK"));
    Img_OK->setPixmap(okButtonPicture());
    Img_OK->setGeometry((503 - 80) / 2, 93, 80, 24);
    Img_OK->setCursor(Qt::PointingHandCursor);

    dragger_->addHandle(Img_main);
    dragger_->addHandle(Img_OK);
    Img_OK->installEventFilter(this);
}

void Form3::showEvent(QShowEvent* event)
{
    if (!placed_) {
        placed_ = true;
        centreOnOwner(this, owner_);
    }
    QFrame::showEvent(event);
    activateWindow();
    setFocus();
}

void Form3::keyPressEvent(QKeyEvent* event)
{
    if (isDismissKey(event->key()))
        hide();
    else
        QFrame::keyPressEvent(event);
}

bool Form3::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Img_OK && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && Img_OK->rect().contains(mouse->position().toPoint())
            && !dragger_->draggedSincePress())
            hide();
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace velkari
