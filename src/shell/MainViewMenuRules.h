#pragma once
#include <QColor>

#include <array>

namespace velkari {

// Entries of the main view's right-click menu, top to bottom, separators included.
enum class MainViewEntry {
    All_Copy, Ctrl_Z, Line1, Ctrl_X, Ctrl_C, Ctrl_V, DEL, Line2,
    Text_Red, Text_Blue, Text_Black, Marker_Pink, Marker_Yellow, Marker_black, Marker_white,
    Line3, Date,
};
inline constexpr int kMainViewEntryCount = 17;

// When an entry is enabled while nothing is selected; with a selection it follows enabledWithSelection.
enum class EmptySelectionRule { Never, Always, TextNotEmpty, CanUndo, ClipboardHasText };

enum class EntryKind { Command, Separator, TextColour, Marker };

struct MainViewEntryRow {
    MainViewEntry entry;
    const char* objectName;
    const char* caption;  // empty for a separator
    const char* shortcut; // the key shown with the entry, empty for none
    EntryKind kind;
    QColor colour;        // text or marker colour
    EmptySelectionRule withoutSelection;
    bool enabledWithSelection;
};

const std::array<MainViewEntryRow, kMainViewEntryCount>& mainViewEntries();
const MainViewEntryRow& mainViewEntry(MainViewEntry entry);

// What the enabled states depend on, read when the view's selection changes.
struct MainViewSelectionState {
    int selectionLength = 0;
    bool textEmpty = true;
    bool canUndo = false;
    bool clipboardHasText = false;
};

bool mainViewEntryEnabled(MainViewEntry entry, const MainViewSelectionState& state);

} // namespace velkari
