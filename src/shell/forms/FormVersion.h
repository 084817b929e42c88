#pragma once
#include "shell/forms/PopupWindow.h"

class QLabel;

namespace velkari {

class ELM327_Info;

// The About window: title, copyright line, the maker's address as a link and an OK picture,
// on dark blue without border or title bar. Space, Enter or OK hides it; the left button held
// on it drags it (the link opens the address instead).
class FormVersion : public PopupWindow {
    Q_OBJECT
public:
    FormVersion(const ELM327_Info& device, QWidget* owner = nullptr);

    QLabel* Lb_App_Title = nullptr;
    QLabel* Lb_copylight = nullptr;
    QLabel* Lb_URL = nullptr;
    QLabel* Img_OK = nullptr;
    QLabel* Lb_OK = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const ELM327_Info& device_;
};

} // namespace velkari
