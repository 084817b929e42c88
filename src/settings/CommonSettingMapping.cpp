/*
 * Carries the common settings between the model and the controls, which are held as maps keyed by
 * control name. Three tables, for option groups, check boxes and texts, drive both directions:
 * fill reads the model through them and store writes it back. The log format when shown and the
 * sampling period both ways have rules of their own outside the tables. The two functions at the
 * end change nothing and only return which controls to enable.
 */
#include "settings/CommonSettingMapping.h"

#include "settings/SamplingPeriod.h"
#include "core/ELM327_Info.h"

#include <functional>
#include <vector>

namespace velkari::CommonSettingMapping {
namespace {

// One integer of the model, a plain field or an element of a table.
struct Field {
    // Both kinds of field pass through as 32-bit integers, so the tables need not know which one
    // they hold.
    std::function<std::int32_t(const ELM327_Info&)> get;
    std::function<void(ELM327_Info&, std::int32_t)> set;
};

Field member(std::int32_t ELM327_Info::*m)
{
    return {[m](const ELM327_Info& d) { return d.*m; }, [m](ELM327_Info& d, std::int32_t v) { d.*m = v; }};
}

// The index is captured by value, so each row built in the loop of checkRows keeps its own. Values
// are narrowed to 8 bits on writing; the rows here write only 0 and 1.
Field protocolEnable(std::int32_t i)
{
    return {[i](const ELM327_Info& d) { return std::int32_t{d.ELM327_Protocol_Enable(i)}; },
            [i](ELM327_Info& d, std::int32_t v) { d.set_ELM327_Protocol_Enable(i, static_cast<std::uint8_t>(v)); }};
}

// Makes the key of one control of a numbered set: CB_Protocol_E with 3 gives CB_Protocol_E_3.
QString arrayName(const char* base, int i) { return QString::fromLatin1(base) + u'_' + QString::number(i); }

// How a stored value shows in a check box: exactly one of the two values checks or unchecks;
// any value but zero checks; zero checks and anything else unchecks.
enum class Shows { OnlyTheTwoValues, NonZeroChecked, ZeroChecked };

struct CheckRow {
    QString control;
    Field field;
    // The two values that store writes. They need not be 1 and 0: the row for CB_Protocol_E_0 has
    // them the other way round.
    std::int32_t checkedValue;
    std::int32_t uncheckedValue;
    Shows shows;
};

struct OptionRow {
    QString group;
    Field field;
    // The index on screen and the stored number are independent. In RB_SV_Format a stored 2
    // selects option 0, and option 0 is stored as 2.
    std::vector<std::pair<int, std::int32_t>> optionValues; // option index, stored value
};

struct TextRow {
    QString control;
    QString ELM327_Info::*field;
};

const std::vector<OptionRow>& optionRows()
{
    static const std::vector<OptionRow> rows = {
        {QStringLiteral("RB_DAlgo_Mode3"), member(&ELM327_Info::t_DiagOperation_mode3), {{0, 0}, {1, 1}}},
        {QStringLiteral("RB_DAlgo_Mode7"), member(&ELM327_Info::t_DiagOperation_mode7), {{0, 0}, {1, 1}}},
        // The rich-text option carries index 1 and the plain-text option index 0.
        {QStringLiteral("RB_SV_Format"), member(&ELM327_Info::t_SaveFormat), {{1, 1}, {0, 2}}},
        {QStringLiteral("RB_SaveFilePath"), member(&ELM327_Info::t_SaveFilePath_mode), {{0, 0}, {1, 1}, {2, 2}}},
        {QStringLiteral("RB_LogSV_Format"), member(&ELM327_Info::t_LogSaveFormat), {{0, 1}, {1, 2}}},
        {QStringLiteral("RB_LogSaveFilePath"), member(&ELM327_Info::t_LogSaveFilePath_mode), {{0, 0}, {1, 1}, {2, 2}}},
    };
    return rows;
}

const std::vector<CheckRow>& checkRows()
{
    // The lambda runs once, on the first call, because the protocol rows have to be added in a
    // loop.
    static const std::vector<CheckRow> rows = [] {
        std::vector<CheckRow> r = {
            {QStringLiteral("CB_SaveAdd_Comment"), member(&ELM327_Info::t_SaveAdd_Comment), 1, 0, Shows::OnlyTheTwoValues},
            {QStringLiteral("CB_Not_Log_Save"), member(&ELM327_Info::t_Not_Log_Save), 1, 0, Shows::OnlyTheTwoValues},
            {QStringLiteral("CB_all_time_ECU_Acccess"), member(&ELM327_Info::t_all_time_ECU_Acccess), 1, 0, Shows::OnlyTheTwoValues},
            {QStringLiteral("CB_Add_SensorData"), member(&ELM327_Info::t_Add_SensorData), 1, 0, Shows::OnlyTheTwoValues},
            {QStringLiteral("CB_View_Oscillo"), member(&ELM327_Info::t_View_Oscillo), 1, 0, Shows::OnlyTheTwoValues},
            {QStringLiteral("CB_No_Warning"), member(&ELM327_Info::t_No_Warning), 1, 0, Shows::OnlyTheTwoValues},
            {QStringLiteral("CB_Diag_change_alarm"), member(&ELM327_Info::t_Diag_change_alarm), 1, 0, Shows::OnlyTheTwoValues},
            // Checked means manual mode, which the model holds as 0.
            {arrayName("CB_Protocol_E", 0), protocolEnable(0), 0, 1, Shows::ZeroChecked},
        };
        // Starts at 1, since index 0 is the inverted manual-mode row above.
        for (int i = 1; i <= ELM327_Info::ProtocolIndexMax; ++i)
            r.push_back({arrayName("CB_Protocol_E", i), protocolEnable(i), 1, 0, Shows::OnlyTheTwoValues});
        // Any stored value but 0 shows as checked, and store then writes 1, so a 5 in the model
        // comes back as 1.
        r.push_back({QStringLiteral("CB_Safemode"), member(&ELM327_Info::ELM327_Safemode), 1, 0, Shows::NonZeroChecked});
        r.push_back({QStringLiteral("CB_LogFile_Enable"), member(&ELM327_Info::t_LogSave_Enable), 1, 0, Shows::OnlyTheTwoValues});
        r.push_back({QStringLiteral("CB_LogSave_subFolder"), member(&ELM327_Info::t_LogSave_subFolder), 1, 0, Shows::OnlyTheTwoValues});
        // This field holds 1 or 2, not 0 or 1.
        r.push_back({QStringLiteral("CB_Excel_soft_KO"), member(&ELM327_Info::t_Excel_soft), 2, 1, Shows::OnlyTheTwoValues});
        r.push_back({QStringLiteral("CB_LogTimeUnit"), member(&ELM327_Info::t_LogTimeUnit), 1, 0, Shows::OnlyTheTwoValues});
        return r;
    }();
    return rows;
}

const std::vector<TextRow>& textRows()
{
    static const std::vector<TextRow> rows = {
        {QStringLiteral("TB_SaveFilePath"), &ELM327_Info::t_SaveFilePath},
        {QStringLiteral("TB_LogSaveFilePath"), &ELM327_Info::t_LogSaveFilePath},
    };
    return rows;
}

void fillCheck(const CheckRow& row, std::int32_t value, CommonSettingControls& controls)
{
    switch (row.shows) {
    case Shows::OnlyTheTwoValues:
        // A value that is neither of the two, such as 3, leaves the control's entry as it was.
        if (value == row.checkedValue || value == row.uncheckedValue)
            controls.checks[row.control] = value == row.checkedValue;
        break;
    case Shows::NonZeroChecked:
        controls.checks[row.control] = value != 0;
        break;
    case Shows::ZeroChecked:
        controls.checks[row.control] = value == 0;
        break;
    }
}

void fillOption(const OptionRow& row, std::int32_t value, CommonSettingControls& controls)
{
    // A stored value without an option leaves the group's entry untouched, so no option is chosen
    // by guesswork.
    for (const auto& [option, stored] : row.optionValues)
        if (stored == value) {
            controls.options[row.group] = option;
            return;
        }
}

// The log format shows as text whenever no spreadsheet application was found.
void fillLogFormat(const ELM327_Info& device, CommonSettingControls& controls)
{
    const QString group = QStringLiteral("RB_LogSV_Format");
    const bool applicationFound = device.ExcelInstallCheck > 0;
    // With an application found, 1 selects option 0 and 2 selects option 1, while other values
    // change nothing. With none found, even a saved 1 selects option 1, which store would write
    // back as 2.
    if (device.t_LogSaveFormat == 1 && applicationFound)
        controls.options[group] = 0;
    else if (device.t_LogSaveFormat == 2 || !applicationFound)
        controls.options[group] = 1;
}

} // namespace

void fill(const ELM327_Info& device, CommonSettingControls& controls)
{
    for (const OptionRow& row : optionRows()) {
        // The group keeps its row in the table because store handles it like the others; only
        // filling differs.
        if (row.group == QLatin1String("RB_LogSV_Format"))
            fillLogFormat(device, controls);
        else
            fillOption(row, row.field.get(device), controls);
    }
    for (const CheckRow& row : checkRows())
        fillCheck(row, row.field.get(device), controls);
    for (const TextRow& row : textRows())
        controls.texts[row.control] = device.*row.field;

    // The unit label is set only for the two known units, while the sampling text below is set in
    // every case.
    if (device.t_LogTimeUnit == 0 || device.t_LogTimeUnit == 1)
        controls.texts[QStringLiteral("Lb_Sampling_unit")] = SamplingPeriod::unitLabel(device.t_LogTimeUnit == 1);
    controls.texts[QStringLiteral("TB_Sampling")] = SamplingPeriod::fillText(device.t_LogSampling, device.t_LogTimeUnit);
}

void store(const CommonSettingControls& controls, ELM327_Info& device)
{
    // Has to come before the check rows are stored, because it compares the new choice with the
    // old one still in the model. Checked stands for 0, so checked against a stored 1, or
    // unchecked against a stored 0, is a change of mode and clears the header setting.
    const bool manualMode = controls.checks.value(arrayName("CB_Protocol_E", 0));
    const std::uint8_t storedChoice = device.ELM327_Protocol_Enable(0);
    if ((manualMode && storedChoice == 1) || (!manualMode && storedChoice == 0))
        device.t_HeaderON_OFF_set = 0;

    for (const OptionRow& row : optionRows()) {
        // A group without a selection gives -1, which matches no option index, so its field keeps
        // its value.
        const int selected = controls.options.value(row.group, -1);
        for (const auto& [option, stored] : row.optionValues)
            if (option == selected)
                row.field.set(device, stored);
    }
    // Unlike an option group, a check box missing from the map counts as unchecked and is written
    // as such.
    for (const CheckRow& row : checkRows())
        row.field.set(device, controls.checks.value(row.control) ? row.checkedValue : row.uncheckedValue);
    // A text missing from the map overwrites the field with an empty string.
    for (const TextRow& row : textRows())
        device.*row.field = controls.texts.value(row.control);

    // Comes after the check rows, since CB_LogTimeUnit is one of them: the typed period is read in
    // the unit just stored, not the previous one.
    device.t_LogSampling = SamplingPeriod::periodMs(controls.texts.value(QStringLiteral("TB_Sampling")), device.t_LogTimeUnit);
}

QMap<QString, bool> spreadsheetFormatEnabling(std::int32_t excelInstallCheck)
{
    // The map names one control only, the option that is stored as 1.
    return {{arrayName("RB_LogSV_Format", 0), excelInstallCheck != 0}};
}

QMap<QString, bool> logSaveEnabling(std::int32_t state, std::int32_t excelInstallCheck)
{
    // Any other state gives an empty map, which names no control to change.
    if (state != 0 && state != 1)
        return {};
    const bool on = state == 1;
    QMap<QString, bool> enabled = {
        {QStringLiteral("GB_LogSave_Format"), on},
        {QStringLiteral("GB_LogSave_path"), on},
        {arrayName("RB_LogSV_Format", 1), on},
        {QStringLiteral("TB_LogSaveFilePath"), on},
        {QStringLiteral("CB_LogSave_subFolder"), on},
        {QStringLiteral("TB_Sampling"), on},
        {QStringLiteral("CB_LogTimeUnit"), on},
        {QStringLiteral("CB_Excel_soft_KO"), on},
    };
    for (int i = 0; i <= 2; ++i)
        enabled[arrayName("RB_LogSaveFilePath", i)] = on;
    // Switching logging off disables the spreadsheet option in any case. Switching it on enables
    // the option only with an application found; with state 1 and a check of 0 the key is left out
    // rather than set to false.
    if (!on || excelInstallCheck > 0)
        enabled[arrayName("RB_LogSV_Format", 0)] = on;
    return enabled;
}

} // namespace velkari::CommonSettingMapping
