#pragma once
#include <QMap>
#include <QString>

#include <cstdint>

namespace velkari {

class ELM327_Info;

// What the controls of the common settings window hold, by their object names. Elements of a
// control array are named "<array>_<index>" ("CB_Protocol_E_3"); an option group is kept under
// its array name with the index of the selected option, -1 when none is selected.
struct CommonSettingControls {
    QMap<QString, bool> checks;
    QMap<QString, int> options;
    QMap<QString, QString> texts; // text boxes and the sampling unit label
};

namespace CommonSettingMapping {

// The load step: shows the model's values in the controls. A stored value that no rule of a
// control names leaves that control as it was.
void fill(const ELM327_Info& device, CommonSettingControls& controls);

// OK: writes the controls into the model, the sampling period last under the unit just stored.
// An option group without a selection stores nothing. When the manual-mode box disagrees with
// the stored protocol choice, the header state is marked unknown for the next connect.
void store(const CommonSettingControls& controls, ELM327_Info& device);

// Enabled states that the load step and the log-enable box set. The load step first enables
// the spreadsheet format exactly when a spreadsheet application was found.
QMap<QString, bool> spreadsheetFormatEnabling(std::int32_t excelInstallCheck);
// State 1 switches the log controls on, 0 off; any other state changes nothing (empty map).
// The spreadsheet format only follows state 1 when an application was found.
QMap<QString, bool> logSaveEnabling(std::int32_t state, std::int32_t excelInstallCheck);

} // namespace CommonSettingMapping
} // namespace velkari
