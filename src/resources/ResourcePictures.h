#pragma once
#include <QIcon>
#include <QList>
#include <QPixmap>

namespace velkari {

// The numbered bitmap resources of the program (battery, fuel system, check lamp, button faces,
// folder marks), our own drawings made on first use. A number without a picture gives a null pixmap.
QPixmap LoadResPicture(int number);
// Every number that has a picture, in rising order.
QList<int> resourcePictureNumbers();

// Pictures of the small windows that carry no number.
QPixmap bannerPicture();   // progress popup: the program's name on dark blue, 232 x 30
QPixmap noticePicture();   // start-up notice: warning sign, heading and text, 503 x 88
QPixmap okButtonPicture(); // start-up notice: a button face reading "OK"

// The program's window icon: the lit check lamp (picture 132) on a square.
QIcon programIcon();

} // namespace velkari
