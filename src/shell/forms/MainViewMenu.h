#pragma once
#include "shell/MainViewMenuRules.h"

#include <QObject>

#include <array>

class QAction;
class QMenu;
class QWidget;

namespace velkari {

class RichTextView;

// The main view's right-click menu "menu_View": its seventeen entries, their enabled states
// (set on every selection change of the view) and their commands on the view. The clipboard is
// read only after it changed and when the menu opens: each read is a round trip to the display.
class MainViewMenu : public QObject {
    Q_OBJECT
public:
    MainViewMenu(RichTextView* view, QWidget* menuParent);

    QMenu* menu() const { return menu_; }
    QAction* action(MainViewEntry entry) const { return actions_[static_cast<std::size_t>(entry)]; }

    // Sets the enabled states from the view's selection, undo state and the clipboard (read anew).
    void refresh();
    MainViewSelectionState currentState() const;

    // Background colour of the selection, red, green and blue 0 to 255.
    void Set_Marker_Color(int red, int green, int blue);

private:
    void run(MainViewEntry entry);
    // Sets the enabled states, reading the clipboard only when it changed since the last read.
    void applyEnabledStates();
    bool clipboardHasText();

    RichTextView* view_;
    QMenu* menu_;
    std::array<QAction*, kMainViewEntryCount> actions_{};
    bool clipboardStale_ = true;
    bool clipboardHasText_ = false;
};

} // namespace velkari
