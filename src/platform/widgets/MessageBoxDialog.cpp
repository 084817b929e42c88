#include "platform/widgets/MessageBoxDialog.h"

#include "platform/MessageBox.h"
#include "platform/widgets/WindowPlacement.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace velkari {
namespace {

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

// Placed once it has its final size: over its window, whole inside the screen's available area.
class PlacedMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        placeByFrame(this, [this] { centreOnOwner(this, parentWidget() ? parentWidget()->window() : nullptr); });
    }
};

// The boxes on show, innermost last, so a dismissal can close them.
QList<QPointer<QMessageBox>>& shownBoxes()
{
    static QList<QPointer<QMessageBox>> boxes;
    return boxes;
}

void dismissShown()
{
    for (const QPointer<QMessageBox>& box : shownBoxes())
        if (box)
            box->reject();
}

int showDialog(const QString& text, int style, const QString& caption, QWidget* parent)
{
    // A box stands over the window it belongs to: the one given, else the one the user works in.
    if (!parent)
        parent = QApplication::activeWindow();
    PlacedMessageBox box(iconOf(style), caption, text, QMessageBox::NoButton, parent);
    switch (style & 7) {
    case MessageBox::OkCancel:
        box.addButton(QMessageBox::Ok);
        box.setDefaultButton(box.addButton(QMessageBox::Cancel));
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case MessageBox::YesNo:
        box.addButton(QMessageBox::Yes);
        box.addButton(QMessageBox::No);
        break;
    default:
        box.addButton(QMessageBox::Ok);
        break;
    }
    shownBoxes().append(&box);
    const int answer = box.exec();
    shownBoxes().removeAll(&box);
    switch (answer) {
    case QMessageBox::Cancel: return MessageBox::Cancel;
    case QMessageBox::Yes: return MessageBox::Yes;
    case QMessageBox::No: return MessageBox::No;
    case QMessageBox::Ok: return MessageBox::Ok;
    default: return MessageBox::escapeAnswer(style); // closed with Escape, the title bar or a dismissal
    }
}

} // namespace

void showMessageBoxesAsDialogs() { MessageBox::setPresenter(showDialog, dismissShown); }

} // namespace velkari
