#pragma once
#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace velkari {

// Every box of the program passes through here, so tests can script the answers and read the texts.
class MessageBox {
public:
    // Buttons and icons combine as in the system's box styles.
    enum Style : int {
        OkOnly = 0,
        OkCancel = 1,
        YesNo = 4,
        Critical = 16,
        Question = 32,
        Exclamation = 48,
        Information = 64,
    };
    // Answers as the system numbers them.
    enum Answer : int { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

    struct Record {
        QString text;
        int style = 0;
        QString caption;
    };

    // Shows a modal box and returns the answer; in scripted mode answers from the queue instead.
    static int show(const QString& text, int style, const QString& caption, QWidget* parent = nullptr);

    // What puts a box on the screen; the windows' layer installs it, so this layer needs no widget.
    using Presenter = std::function<int(const QString& text, int style, const QString& caption, QWidget* parent)>;
    static void setPresenter(Presenter presenter);

    // Scripted mode: nothing is shown; each box takes the next queued answer, else its first button.
    static void setScripted(bool on);
    static bool scripted();
    static void queueAnswer(int answer);
    static const QList<Record>& history();
    static void clear();
};

} // namespace velkari
