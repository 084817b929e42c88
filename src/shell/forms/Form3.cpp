/*
 * Lays out a fixed-size white popup from two picture labels and registers them with PopupWindow,
 * one as the drag handle and one as the OK control, leaving the handling of input to that base
 * class.
 */
#include "shell/forms/Form3.h"

#include "resources/ResourcePictures.h"

#include <QLabel>

namespace velkari {

Form3::Form3(QWidget* owner) : PopupWindow(owner, Qt::Dialog)
{
    setObjectName(QStringLiteral("Form3"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, QColor(120, 120, 120));
    setPalette(palette);
    setFixedSize(503, 124);

    Img_main = new QLabel(this);
    Img_main->setObjectName(QStringLiteral("Img_main"));
    Img_main->setPixmap(noticePicture());
    Img_main->setGeometry(1, 1, 501, 88);

    Img_OK = new QLabel(this);
    Img_OK->setObjectName(QStringLiteral("Img_OK"));
    Img_OK->setPixmap(okButtonPicture());
    // Centred across the width: (503 - 80) / 2 gives 211 in whole pixels. The top at 93 clears the
    // main picture, whose last row is 88.
    Img_OK->setGeometry((503 - 80) / 2, 93, 80, 24);
    Img_OK->setCursor(Qt::PointingHandCursor);

    addDragHandle(Img_main);
    addOkControl(Img_OK);
}

} // namespace velkari
