#pragma once
#include <QFrame>

class QLabel;

namespace velkari {

class WindowDragger;

// The start-up safety notice: a picture of the warning and an OK picture. Space, Enter or a
// click on OK hides it; the left button held anywhere on it drags it.
class Form3 : public QFrame {
    Q_OBJECT
public:
    explicit Form3(QWidget* owner = nullptr);

    QLabel* Img_main = nullptr;
    QLabel* Img_OK = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* owner_;
    WindowDragger* dragger_;
    bool placed_ = false;
};

// True for the keys that close the notice and the About window: Space and Enter.
bool isDismissKey(int key);

} // namespace velkari
