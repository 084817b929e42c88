#pragma once
#include <QWidget>

class QLabel;

namespace velkari {

class ELM327_Info;
class WindowDragger;

// The About window: title, copyright line, the maker's address as a link and an OK picture,
// on dark blue without border or title bar. Space, Enter or OK hides it; the left button held
// on it drags it (the link opens the address instead).
class FormVersion : public QWidget {
    Q_OBJECT
public:
    FormVersion(const ELM327_Info& device, QWidget* owner = nullptr);

    QLabel* Lb_App_Title = nullptr;
    QLabel* Lb_copylight = nullptr;
    QLabel* Lb_URL = nullptr;
    QLabel* Img_OK = nullptr;
    QLabel* Lb_OK = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const ELM327_Info& device_;
    QWidget* owner_;
    WindowDragger* dragger_;
    bool placed_ = false;
};

} // namespace velkari
