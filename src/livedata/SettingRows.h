#pragma once
#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>

namespace velkari {

// Tabs of both settings windows, in order: "設定１", "設定２", "設定３", "排気１", "排気２", "車両".
enum SettingTab : int { TabSetting1, TabSetting2, TabSetting3, TabExhaust1, TabExhaust2, TabVehicle };
QStringList settingTabCaptions();

// One row of the acquisition and read-aloud settings windows: its index into the PID tables
// (0 the battery voltage), its captions in both windows and its tab.
struct SettingRow {
    std::int32_t row;
    std::int32_t pid;
    const char16_t* dataCaption;
    const char16_t* speechCaption;
    SettingTab tab;
    const char16_t* bankLabel;  // small "バンク１"/"バンク２" beside the fuel-trim rows, else empty
};

// Rows 0 to 32 (Set_Array_index).
std::span<const SettingRow> settingRows();
// The rows of one tab, in the order they stand on it.
std::span<const std::int32_t> rowsOnTab(SettingTab tab);
// The bank label heading a whole exhaust tab, else empty.
QString tabBankLabel(SettingTab tab);

// Derived values 0 to 4 on the tab "車両": titles and the note on their sampling.
QString derivedTitle(std::int32_t k);
QString derivedSamplingNote(std::int32_t k);

} // namespace velkari
