/*
 * Builds the main view's context menu from the mainViewEntries() table and carries out the chosen
 * entry on the view. The constructor makes an action for each row and ties it to run(), which
 * looks the row up again to decide between colouring, marking and a command. Changes of selection
 * or cursor, and the opening of the menu, recompute which entries are enabled. Whether the
 * clipboard holds text is cached, and clipboard changes only mark that cache stale.
 */
#include "shell/forms/MainViewMenu.h"

#include "platform/LocalTime.h"
#include "platform/widgets/RichTextView.h"
#include "shell/TimeStamps.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

namespace velkari {
namespace {

// The clipboard takes the plain text and the same text as RTF, so other programs get either.
void putOnClipboard(const QString& text, const QByteArray& rtf)
{
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(RichTextView::rtfMimeTypes().first(), rtf);
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace

MainViewMenu::MainViewMenu(RichTextView* view, QWidget* menuParent)
    : QObject(menuParent), view_(view), menu_(new QMenu(menuParent))
{
    menu_->setObjectName(QStringLiteral("menu_View"));
    menu_->setTitle(QStringLiteral("RTB_MainView 右クリック メニュー"));
    for (const MainViewEntryRow& row : mainViewEntries()) {
        QAction* action = row.kind == EntryKind::Separator ? menu_->addSeparator()
                                                          : menu_->addAction(QString::fromUtf8(row.caption));
        action->setObjectName(QLatin1String(row.objectName));
        if (*row.shortcut) {
            // Shown with the entry; the keys themselves are the view's own editing keys.
            action->setShortcut(QKeySequence(QLatin1String(row.shortcut)));
            // Limits the shortcut to the widget holding the action, which is the menu, so it does
            // not compete with the view's own handling of the same keys.
            action->setShortcutContext(Qt::WidgetShortcut);
        }
        const MainViewEntry entry = row.entry;
        connect(action, &QAction::triggered, this, [this, entry] { run(entry); });
        // The entry's value is the array index, so each value used in the table must be unique and
        // within the array.
        actions_[static_cast<std::size_t>(row.entry)] = action;
    }

    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { menu_->popup(view_->viewport()->mapToGlobal(pos)); });
    connect(view_, &QTextEdit::selectionChanged, this, &MainViewMenu::applyEnabledStates);
    connect(view_, &QTextEdit::cursorPositionChanged, this, &MainViewMenu::applyEnabledStates);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { clipboardStale_ = true; });
    connect(menu_, &QMenu::aboutToShow, this, &MainViewMenu::refresh);
    refresh();
}

bool MainViewMenu::clipboardHasText()
{
    if (clipboardStale_) {
        const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
        clipboardHasText_ = clip && clip->hasText();
        clipboardStale_ = false;
    }
    return clipboardHasText_;
}

MainViewSelectionState MainViewMenu::currentState() const
{
    const QTextCursor cursor = view_->textCursor();
    // Start and end are ordered whichever way the user dragged: a selection from 12 back to 5
    // gives 7, and no selection gives 0.
    return MainViewSelectionState{
        static_cast<int>(cursor.selectionEnd() - cursor.selectionStart()),
        view_->document()->isEmpty(),
        view_->document()->isUndoAvailable(),
        clipboardHasText_,
    };
}

void MainViewMenu::refresh()
{
    // Forces a fresh look at the clipboard each time the menu opens, even if no change was
    // signalled.
    clipboardStale_ = true;
    applyEnabledStates();
}

void MainViewMenu::applyEnabledStates()
{
    // Called for its effect on the cache: currentState() is const and only reads the stored flag,
    // so this has to come first.
    clipboardHasText();
    const MainViewSelectionState state = currentState();
    for (const MainViewEntryRow& row : mainViewEntries()) {
        if (row.kind != EntryKind::Separator)
            action(row.entry)->setEnabled(mainViewEntryEnabled(row.entry, state));
    }
}

void MainViewMenu::Set_Marker_Color(int red, int green, int blue)
{
    view_->setSelectionBackColor(QColor(red, green, blue));
}

void MainViewMenu::run(MainViewEntry entry)
{
    const MainViewEntryRow& row = mainViewEntry(entry);
    // Colour and marker rows carry their own colour, so they finish here; only commands reach the
    // second switch.
    switch (row.kind) {
    case EntryKind::TextColour:
        view_->setSelectionColor(row.colour);
        return;
    case EntryKind::Marker:
        Set_Marker_Color(row.colour.red(), row.colour.green(), row.colour.blue());
        return;
    case EntryKind::Separator:
        return;
    case EntryKind::Command:
        break;
    }
    switch (entry) {
    case MainViewEntry::All_Copy:
        putOnClipboard(view_->text(), view_->textRtf());
        break;
    case MainViewEntry::Ctrl_Z:
        view_->undo();
        break;
    case MainViewEntry::Ctrl_X:
        view_->cut();
        break;
    case MainViewEntry::Ctrl_C:
        view_->copy();
        break;
    case MainViewEntry::Ctrl_V:
        view_->pasteFromClipboard();
        break;
    case MainViewEntry::DEL:
        // textCursor() returns a copy, but it edits the same document, so the text does go.
        // Without a selection nothing happens.
        view_->textCursor().removeSelectedText();
        break;
    case MainViewEntry::Date:
        // Inserting at the view's cursor replaces the selected text, if there is any.
        view_->insertPlainText(insertedDateStamp(LocalTime::now()));
        break;
    default:
        break;
    }
}

} // namespace velkari
