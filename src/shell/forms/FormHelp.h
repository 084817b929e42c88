#pragma once
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace velkari {

class ELM327_Info;

// The help window: a read-only text and "OK", kept above other windows at the screen's top left
// and, by the window manager, over its owner.
class FormHelp : public QWidget {
    Q_OBJECT
public:
    FormHelp(const ELM327_Info& device, QWidget* owner);

    QPlainTextEdit* TB_View = nullptr;
    QPushButton* Bt_Close = nullptr;

    // Shows the window and puts the text in.
    void showText(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* owner_;
};

} // namespace velkari
