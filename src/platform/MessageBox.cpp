/*
 * Records every requested box, then takes its answer from the first source that applies:
 * dismissal, the script, the installed presenter, or the first button with a logged warning. The
 * static methods share all this state through one function-local object.
 */
#include "platform/MessageBox.h"

#include <QQueue>
#include <QtDebug>

namespace velkari {
namespace {
struct Script {
    bool on = false;
    QQueue<int> answers;
    QList<MessageBox::Record> history;
    MessageBox::Presenter presenter;
    std::function<void()> dismisser;
    bool dismissed = false;
};

Script& script()
{
    static Script s;
    return s;
}

// The button set sits in the low three bits and the icons start at 16: YesNo with Question is 36,
// and 36 & 7 is 4.
int firstButton(int style)
{
    return (style & 7) == MessageBox::YesNo ? MessageBox::Yes : MessageBox::Ok;
}
} // namespace

int MessageBox::show(const QString& text, int style, const QString& caption, QWidget* parent)
{
    Script& s = script();
    s.history.append({text, style, caption});
    // Tested before scripted mode, so dismissal leaves queued answers in place.
    if (s.dismissed)
        return escapeAnswer(style);
    if (s.on)
        return s.answers.isEmpty() ? firstButton(style) : s.answers.dequeue();
    if (!s.presenter) {
        qWarning().noquote() << caption << text;
        return firstButton(style);
    }
    return s.presenter(text, style, caption, parent);
}

void MessageBox::setPresenter(Presenter presenter, std::function<void()> dismisser)
{
    script().presenter = std::move(presenter);
    script().dismisser = std::move(dismisser);
}

int MessageBox::escapeAnswer(int style)
{
    switch (style & 7) {
    case OkCancel: return Cancel;
    case YesNo: return No;
    default: return Ok;
    }
}

void MessageBox::dismissAll()
{
    Script& s = script();
    // Set before the callback runs, so a box requested while the open one closes is answered at
    // once.
    s.dismissed = true;
    if (s.dismisser)
        s.dismisser();
}
void MessageBox::setScripted(bool on) { script().on = on; }
bool MessageBox::scripted() { return script().on; }
void MessageBox::queueAnswer(int answer) { script().answers.enqueue(answer); }
const QList<MessageBox::Record>& MessageBox::history() { return script().history; }

void MessageBox::clear()
{
    script().answers.clear();
    script().history.clear();
    script().dismissed = false;
}

} // namespace velkari
