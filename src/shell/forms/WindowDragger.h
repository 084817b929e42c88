#pragma once
#include <QObject>
#include <QPoint>

class QWidget;

namespace velkari {

// Moves a window without a title bar while the left button is held on it or on the controls
// handed in: the platform moves it where it can, else the window follows the mouse itself.
class WindowDragger : public QObject {
    Q_OBJECT
public:
    explicit WindowDragger(QWidget* window);
    void addHandle(QWidget* handle);
    // True when the window was moved since the left button was last pressed.
    bool draggedSincePress() const { return dragged_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QPoint grabOffset_;
    bool pressed_ = false;
    bool dragged_ = false;
    bool systemMoveTried_ = false;
};

} // namespace velkari
