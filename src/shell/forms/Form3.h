#pragma once
#include "shell/forms/PopupWindow.h"

class QLabel;

namespace velkari {

// The start-up safety notice: a picture of the warning and an OK picture. Space, Enter or a
// click on OK hides it; the left button held anywhere on it drags it.
class Form3 : public PopupWindow {
    Q_OBJECT
public:
    explicit Form3(QWidget* owner = nullptr);

    QLabel* Img_main = nullptr;
    QLabel* Img_OK = nullptr;
};

} // namespace velkari
