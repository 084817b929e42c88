#pragma once
#include <QFrame>

#include <QList>

namespace velkari {

class WindowDragger;

// A small window without a title bar (the start-up notice, the About window): centred on its
// owner when first shown, dragged by the left button held on it or on its handles, hidden by
// Space, Enter or a click on its OK controls that did not drag it.
class PopupWindow : public QFrame {
    Q_OBJECT
public:
    PopupWindow(QWidget* owner, Qt::WindowFlags flags);

protected:
    void addDragHandle(QWidget* handle);
    // An OK control is a drag handle too; a click that moved the window does not dismiss it.
    void addOkControl(QWidget* control);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* owner_;
    WindowDragger* dragger_;
    QList<QObject*> okControls_;
    bool placed_ = false;
};

} // namespace velkari
