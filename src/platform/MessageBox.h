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
    // The dismisser closes the box on show with its escape answer.
    using Presenter = std::function<int(const QString& text, int style, const QString& caption, QWidget* parent)>;
    static void setPresenter(Presenter presenter, std::function<void()> dismisser = {});

    // Scripted mode: nothing is shown; each box takes the next queued answer, else its first button.
    static void setScripted(bool on);
    static bool scripted();
    static void queueAnswer(int answer);
    static const QList<Record>& history();
    // Also ends dismissal.
    static void clear();

    // The program is ending at a termination signal: the box on show closes with its escape answer
    // (Cancel, No or OK), and every later box takes that answer at once instead of waiting.
    static void dismissAll();
    // The answer of a box closed without a button: Cancel, No or OK by its buttons.
    static int escapeAnswer(int style);
};

} // namespace velkari
