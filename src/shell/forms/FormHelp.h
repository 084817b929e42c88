#pragma once
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace velkari {

class ELM327_Info;

// The help window: a read-only text and "OK", kept above other windows at the screen's top left.
class FormHelp : public QWidget {
    Q_OBJECT
public:
    explicit FormHelp(const ELM327_Info& device);

    QPlainTextEdit* TB_View = nullptr;
    QPushButton* Bt_Close = nullptr;

    // Shows the window and puts the text in.
    void showText(const QString& text);
};

} // namespace velkari
