#include "MessageBox.h"

#include <QMessageBox>
#include <QQueue>

namespace velkari {
namespace {
struct Script {
    bool on = false;
    QQueue<int> answers;
    QList<MessageBox::Record> history;
};

Script& script()
{
    static Script s;
    return s;
}

int firstButton(int style)
{
    return (style & 7) == MessageBox::YesNo ? MessageBox::Yes : MessageBox::Ok;
}

QMessageBox::Icon iconOf(int style)
{
    switch (style & 0x70) {
    case MessageBox::Critical: return QMessageBox::Critical;
    case MessageBox::Question: return QMessageBox::Question;
    case MessageBox::Exclamation: return QMessageBox::Warning;
    case MessageBox::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}
} // namespace

int MessageBox::show(const QString& text, int style, const QString& caption, QWidget* parent)
{
    Script& s = script();
    s.history.append({text, style, caption});
    if (s.on)
        return s.answers.isEmpty() ? firstButton(style) : s.answers.dequeue();

    QMessageBox box(iconOf(style), caption, text, QMessageBox::NoButton, parent);
    switch (style & 7) {
    case OkCancel:
        box.addButton(QMessageBox::Ok);
        box.setDefaultButton(box.addButton(QMessageBox::Cancel));
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case YesNo:
        box.addButton(QMessageBox::Yes);
        box.addButton(QMessageBox::No);
        break;
    default:
        box.addButton(QMessageBox::Ok);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Cancel: return Cancel;
    case QMessageBox::Yes: return Yes;
    case QMessageBox::No: return No;
    case QMessageBox::Ok: return Ok;
    default: return (style & 7) == OkCancel ? Cancel : Ok; // closed with Escape or the title bar
    }
}

void MessageBox::setScripted(bool on) { script().on = on; }
bool MessageBox::scripted() { return script().on; }
void MessageBox::queueAnswer(int answer) { script().answers.enqueue(answer); }
const QList<MessageBox::Record>& MessageBox::history() { return script().history; }

void MessageBox::clear()
{
    script().answers.clear();
    script().history.clear();
}

} // namespace velkari
