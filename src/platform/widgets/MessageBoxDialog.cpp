#include "platform/widgets/MessageBoxDialog.h"

#include "platform/MessageBox.h"
#include "platform/widgets/WindowPlacement.h"

#include <QApplication>
#include <QMessageBox>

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
        centreOnOwner(this, parentWidget() ? parentWidget()->window() : nullptr);
    }
};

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
    switch (box.exec()) {
    case QMessageBox::Cancel: return MessageBox::Cancel;
    case QMessageBox::Yes: return MessageBox::Yes;
    case QMessageBox::No: return MessageBox::No;
    case QMessageBox::Ok: return MessageBox::Ok;
    default: return (style & 7) == MessageBox::OkCancel ? MessageBox::Cancel : MessageBox::Ok; // closed with Escape or the title bar
    }
}

} // namespace

void showMessageBoxesAsDialogs() { MessageBox::setPresenter(showDialog); }

} // namespace velkari
