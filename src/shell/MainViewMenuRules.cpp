/*
 * Keeps the main view's right-click menu as one constant table and decides from it whether an
 * entry is enabled. The lookup takes its row by the enum's value, and the enabled test goes
 * through that lookup before it applies one of two rules, depending on whether anything is
 * selected. The state comes entirely from the caller; neither the view nor the clipboard is read
 * here.
 */
#include "shell/MainViewMenuRules.h"

namespace velkari {

const std::array<MainViewEntryRow, kMainViewEntryCount>& mainViewEntries()
{
    using E = MainViewEntry;
    using R = EmptySelectionRule;
    using K = EntryKind;
    // Row n must describe enumerator n, because mainViewEntry indexes by value and does not
    // search. A new entry needs its row at the same position as in the enum, and
    // kMainViewEntryCount raised with it.
    static const std::array<MainViewEntryRow, kMainViewEntryCount> rows = {{
        {E::All_Copy, "menu_View_All_Copy", "すべてコピー", "", K::Command, {}, R::TextNotEmpty, false},
        {E::Ctrl_Z, "menu_View_Ctrl_Z", "元に戻す(&U)", "Ctrl+Z", K::Command, {}, R::CanUndo, false},
        {E::Line1, "menu_View_line1", "", "", K::Separator, {}, R::Always, true},
        {E::Ctrl_X, "menu_View_Ctrl_X", "切り取り(&T)", "Ctrl+X", K::Command, {}, R::Never, true},
        {E::Ctrl_C, "menu_View_Ctrl_C", "コピー(&C)", "Ctrl+C", K::Command, {}, R::Never, true},
        {E::Ctrl_V, "menu_View_Ctrl_V", "貼り付け(&P)", "Ctrl+V", K::Command, {}, R::ClipboardHasText, false},
        {E::DEL, "menu_View_DEL", "削除(&D)", "Del", K::Command, {}, R::Never, true},
        {E::Line2, "menu_View_line2", "", "", K::Separator, {}, R::Always, true},
        {E::Text_Red, "menu_View_Text_Red", "赤字", "", K::TextColour, QColor(255, 0, 0), R::Never, true},
        {E::Text_Blue, "menu_View_Text_Blue", "青字", "", K::TextColour, QColor(0, 0, 255), R::Never, true},
        {E::Text_Black, "menu_View_Text_Black", "黒字", "", K::TextColour, QColor(0, 0, 0), R::Never, true},
        {E::Marker_Pink, "menu_View_Marker_Pink", "マーカー ピンク", "", K::Marker, QColor(255, 211, 248), R::Never, true},
        {E::Marker_Yellow, "menu_View_Marker_Yellow", "マーカー 黄", "", K::Marker, QColor(255, 250, 163), R::Never, true},
        {E::Marker_black, "menu_View_Marker_black", "マーカー 黒", "", K::Marker, QColor(0, 0, 0), R::Never, true},
        {E::Marker_white, "menu_View_Marker_white", "マーカー 白", "", K::Marker, QColor(255, 255, 255), R::Never, true},
        {E::Line3, "menu_View_line3", "", "", K::Separator, {}, R::Always, true},
        {E::Date, "menu_View_Date", "日時を挿入", "", K::Command, {}, R::Always, false},
    }};
    return rows;
}

const MainViewEntryRow& mainViewEntry(MainViewEntry entry)
{
    // The index is not checked, so entry must be a named enumerator: Ctrl_X has the value 3 and
    // gets the fourth row.
    return mainViewEntries()[static_cast<std::size_t>(entry)];
}

bool mainViewEntryEnabled(MainViewEntry entry, const MainViewSelectionState& state)
{
    const MainViewEntryRow& row = mainViewEntry(entry);
    // A selection overrides the row's rule in both directions: Ctrl_X turns from Never to enabled,
    // while All_Copy is disabled however much text there is.
    if (state.selectionLength != 0)
        return row.enabledWithSelection;
    switch (row.withoutSelection) {
    case EmptySelectionRule::Never: return false;
    case EmptySelectionRule::Always: return true;
    case EmptySelectionRule::TextNotEmpty: return !state.textEmpty;
    case EmptySelectionRule::CanUndo: return state.canUndo;
    case EmptySelectionRule::ClipboardHasText: return state.clipboardHasText;
    }
    return false;
}

} // namespace velkari
