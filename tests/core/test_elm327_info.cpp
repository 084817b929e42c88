/*
 * Checks the factory values, resets and index checks of ELM327_Info from two data tables.
 * fieldTable gives one row per field or table entry, with closures to read and change it and a
 * mask of the resets that restore it; the first two tests loop over these rows, so a new row is
 * covered by both. tableRows does the same per indexed table for the tests of first, last and
 * outside indices. Values are compared as text, which lets rows of different types share one
 * vector. Tests that call the full reset run in the program folder fixture; the others use a newly
 * built object.
 */
#include "core/ELM327_Info.h"
#include "platform/Cp932.h"
#include "ProgramFolderTest.h"

#include <QStringList>

#include <functional>
#include <limits>
#include <type_traits>
#include <vector>

using namespace velkari;
using velkari::test::ProgramFolderTest;

namespace {

// Which resets put a field back to its factory value.
enum Reset : unsigned {
    // Such a field keeps its value through all four resets. The factory test still expects the
    // listed value, so it has to come from construction.
    NoReset = 0,
    // Each reset has a bit of its own, so a row can combine several with | and the reset test can
    // pick out one with &.
    Full = 1,         // Param_ALL_Clear
    Common = 2,       // Param_ALL_Clear_common_setting
    Information = 4,  // Param_ALL_Clear_information
    LiveValues = 8,   // PID_DATA_ALL_Clear(0)
};
// Masks for the combinations used in the table; each contains Full. LiveValue is 1 | 4 | 8 = 13,
// so of the four resets just Param_ALL_Clear_common_setting leaves such a field alone.
constexpr unsigned FullOnly = Full;
constexpr unsigned CommonSetting = Full | Common;
constexpr unsigned Acquisition = Full | Information;
constexpr unsigned LiveValue = Full | Information | LiveValues;

// Turns a value into text so that fields of different types can be compared as QString. Text gets
// quotes, which keeps an empty string visible in a failure message. Numbers go through double with
// 17 significant digits, enough to keep two different doubles apart; an integer beyond 2^53 could
// lose its last digits.
template <typename T>
QString show(const T& value)
{
    // The choice must be made at compile time: a QString cannot be cast to double, so with a plain
    // if the template would not compile for text.
    if constexpr (std::is_same_v<T, QString>)
        return QLatin1Char('"') + value + QLatin1Char('"');
    else
        return QString::number(static_cast<double>(value), 'g', 17);
}

// A value that differs from the given one, to see whether a reset wrote the field.
template <typename T>
T changed(const T& value)
{
    // Adding 7 to a type narrower than int gives an int, and the cast brings it back to T. The
    // step has to be large enough to register: a double of 1e17 plus 7 is still 1e17.
    if constexpr (std::is_same_v<T, QString>)
        return value + QStringLiteral("*");
    else
        return static_cast<T>(value + 7);
}

// One field or table entry under test. The closures capture member pointers and not an object, so
// the same row works on whichever ELM327_Info is passed in.
struct FieldRow {
    QString name;
    std::function<QString(const ELM327_Info&)> read;
    std::function<void(ELM327_Info&)> change;
    // Already passed through show, so it compares directly with what read returns.
    QString factory;
    // Reset bits joined with |. A missing bit is a claim too: that reset must leave the field
    // untouched.
    unsigned resets;
};

// Builds the row for a plain data member. T is deduced from the member pointer alone:
// std::type_identity_t keeps the factory argument out of deduction, so 150 or "" converts to the
// member's type instead of clashing with it.
template <typename T>
FieldRow field(const char* name, T ELM327_Info::*member, std::type_identity_t<T> factory, unsigned resets)
{
    // Each call of change starts from the value held at that moment, so a second call moves the
    // field again: 100, 107, 114.
    return {QString::fromUtf8(name), [member](const ELM327_Info& d) { return show(d.*member); },
            [member](ELM327_Info& d) { d.*member = changed(d.*member); }, show(factory), resets};
}

// Counterpart of field for a table reached through a getter and a setter. The index is captured,
// so the row stands for a single entry and its closures need no index. T comes from the two method
// pointers, which must agree on it.
template <typename T>
FieldRow entry(const char* name, T (ELM327_Info::*get)(std::int32_t) const,
               void (ELM327_Info::*set)(std::int32_t, const T&), std::int32_t i,
               std::type_identity_t<T> factory, unsigned resets)
{
    // The index is written in decimal, so a failure in the row given as 0x0E is reported as
    // PID_Name(14).
    return {QStringLiteral("%1(%2)").arg(QString::fromUtf8(name)).arg(i),
            [get, i](const ELM327_Info& d) { return show((d.*get)(i)); },
            [get, set, i](ELM327_Info& d) { (d.*set)(i, changed((d.*get)(i))); }, show(factory), resets};
}

// The text and the member pointer come from the same token, so the name in a failure message
// cannot differ from the field tested.
#define FIELD(name, factory, resets) field(#name, &ELM327_Info::name, factory, resets)
// Relies on the setter being named set_ plus the getter's name: t_tire_size gives
// &ELM327_Info::t_tire_size and &ELM327_Info::set_t_tire_size. A table without such a pair does
// not compile here.
#define ENTRY(name, i, factory, resets) \
    entry(#name, &ELM327_Info::name, &ELM327_Info::set_##name, i, factory, resets)

// The expected factory state. The two save paths default to the program folder, so callers must
// pass the folder of the running fixture. Tables are sampled, often at their ends and at entries
// with and without a default, not listed in full.
std::vector<FieldRow> fieldTable(const QString& programFolder)
{
    // Decodes UTF-8 explicitly. Literals passed without it go through QString's constructor from
    // const char*, which decodes UTF-8 as well.
    const auto t = [](const char* utf8) { return QString::fromUtf8(utf8); };
    // Reading a row: t_tire_size(3) must be 614 after Param_ALL_Clear and after
    // Param_ALL_Clear_common_setting, while a changed value there outlives the information and
    // live value resets.
    return {
        FIELD(DebugMode, 0, NoReset),
        FIELD(ELM327_information, "", FullOnly),
        FIELD(ELM327_Protocol, "", FullOnly),
        FIELD(ELM327_Protocol_No, 0, FullOnly),
        FIELD(ELM327_DPN_Protocol_No, 0, FullOnly),
        FIELD(Select_ELM327_COM, 1, FullOnly),
        FIELD(t_nowtime, 0, NoReset),
        FIELD(install_version, 150, FullOnly),
        FIELD(Application_title, t("ヴェルカリ Ver1.50"), FullOnly),
        // The settings-file headers must match these two, so a change makes old files unreadable.
        FIELD(Copy_light, t("Copyright (C) 2009-2015 ヴェルカリ工房"), FullOnly),
        FIELD(Application_title2, "Velkari 1.50", FullOnly),
        FIELD(Copy_light2, "Copyright (C) 2009-2015 Velkari Works. All rights reserved.", FullOnly),
        FIELD(Homepage_URL, "https://velkari.example/", FullOnly),
        FIELD(t_TERMS_OF_USE, 0, FullOnly),
        FIELD(t_No_Warning, 0, CommonSetting),
        FIELD(t_Diag_change_alarm, 0, CommonSetting),
        FIELD(ELM327_Safemode, 0, FullOnly),
        FIELD(ELM327_Safemode_wait, 100, FullOnly),
        FIELD(ELM327_Connect_Err_Counter, 0, FullOnly),
        FIELD(t_HeaderON_OFF_set, 0, FullOnly),
        FIELD(FunctionBusyFlag, 0, NoReset),
        FIELD(SpeechInstallCheck, 0, FullOnly),
        FIELD(SpeechVoice, "Microsoft Server Speech Text to Speech Voice (ja-JP, Haruka)", FullOnly),
        FIELD(ExcelInstallCheck, 0, FullOnly),
        FIELD(ExcelInstallVersion, 0, NoReset),
        FIELD(t_LogSaveFormat, 1, CommonSetting),
        FIELD(t_Excel_soft, 1, CommonSetting),
        FIELD(t_LogSaveFilePath_mode, 0, CommonSetting),
        FIELD(t_LogSaveFilePath, programFolder, CommonSetting),
        FIELD(t_LogSave_Enable, 0, CommonSetting),
        FIELD(t_LogSave_subFolder, 0, CommonSetting),
        FIELD(t_LogComment, t("車両受信データ"), FullOnly),
        FIELD(t_LogSampling, 1000, CommonSetting),
        FIELD(t_LogTimeUnit, 1, CommonSetting),
        FIELD(ELM327_Header_ON, 0, FullOnly),
        FIELD(COM_MAX, 15, FullOnly),
        FIELD(Enabled_Mode1_PIDs_MAX, 63, FullOnly),
        FIELD(Diag_Counts, -1, FullOnly),
        FIELD(MeterChecklLamp, 0, LiveValue),
        FIELD(PID_01_Diag_Counts, 0, LiveValue),
        FIELD(PID_01_Diag_Counts_old, -1, LiveValue),
        FIELD(t_BATT_Check, 1, Acquisition),
        FIELD(BattVolt, 0, FullOnly),
        FIELD(BattVoltMaked, 0, FullOnly),
        FIELD(BattIconFlag, 105, FullOnly),
        FIELD(BattVolt_cycle, 100, Acquisition),
        FIELD(BattVolt_lasttime, 0, LiveValue),
        FIELD(BattVolt_Alarm_On, 0, Acquisition),
        FIELD(BattVolt_Alarm_Hi, 18, Acquisition),
        FIELD(BattVolt_Alarm_Lo, -1, Acquisition),
        FIELD(BattVolt_multiply, 1, Acquisition),
        FIELD(BattVolt_addition, 0, Acquisition),
        FIELD(Alarm_Sound, 0, FullOnly),
        FIELD(FI_IconFlag, 120, FullOnly),
        FIELD(Checklamp_IconFlag, 130, FullOnly),
        FIELD(odd_meter_diag_clear, 0, FullOnly),
        FIELD(odd_meter_MIL_on, 0, FullOnly),
        FIELD(VaduMeter_Main_On, -3, LiveValue),
        FIELD(speed_old, 0, LiveValue),
        FIELD(speed_old_time, -1, LiveValue),
        FIELD(Bt_Event_Odd_Met, 0, FullOnly),
        FIELD(odd_met_BtOn1, 1, FullOnly),
        FIELD(odd_met_Rev1, 0, FullOnly),
        FIELD(odd_met_Cnt1, 0, FullOnly),
        FIELD(odd_met_Dbl_Cnt1, 0, FullOnly),
        FIELD(odd_met_Reset1, 0, LiveValue),
        FIELD(t_SaveFormat, 1, CommonSetting),
        FIELD(t_SaveAdd_Comment, 1, CommonSetting),
        FIELD(t_DiagOperation_mode3, 0, CommonSetting),
        FIELD(t_DiagOperation_mode7, 0, CommonSetting),
        FIELD(t_Not_Log_Save, 1, CommonSetting),
        FIELD(t_SaveFilePath_mode, 0, CommonSetting),
        FIELD(t_SaveFilePath, programFolder, CommonSetting),
        FIELD(t_all_time_ECU_Acccess, 1, CommonSetting),
        FIELD(t_Add_SensorData, 0, CommonSetting),
        FIELD(t_View_Oscillo, 1, FullOnly),
        FIELD(Enable_PIDs, 0, FullOnly),
        FIELD(OP_Data_Max, 4, FullOnly),

        ENTRY(t_body_weight, 0, 1220, CommonSetting),
        ENTRY(t_body_weight, 3, 30, CommonSetting),
        ENTRY(t_body_weight, 4, 0, CommonSetting),
        ENTRY(t_tire_size, 0, 185, CommonSetting),
        ENTRY(t_tire_size, 2, 14, CommonSetting),
        ENTRY(t_tire_size, 3, 614, CommonSetting),
        ENTRY(t_tire_size, 5, 0, CommonSetting),
        ENTRY(ELM327_Protocol_Name, 0, t("自動通信モード"), FullOnly),
        ENTRY(ELM327_Protocol_Name, 2, "J1850 VWM", FullOnly),
        ENTRY(ELM327_Protocol_Name, 5, t("ISO 14230 Kライン fast"), FullOnly),
        ENTRY(ELM327_Protocol_Name, 7, t("拡張CAN 500kbps"), FullOnly),
        ENTRY(ELM327_Protocol_Name, 12, "CAN 50kbps", FullOnly),
        // Entry 0 is 0: without stored settings the connect runs in manual mode.
        ENTRY(ELM327_Protocol_Enable, 0, 0, CommonSetting),
        ENTRY(ELM327_Protocol_Enable, 2, 0, CommonSetting),
        ENTRY(ELM327_Protocol_Enable, 3, 1, CommonSetting),
        ENTRY(ELM327_Protocol_Enable, 9, 1, CommonSetting),
        ENTRY(ELM327_Protocol_Enable, 10, 0, CommonSetting),
        ENTRY(ELM327_Protocol_Enable, 12, 0, CommonSetting),
        ENTRY(COM_Port_Enable, 0, 0, FullOnly),
        ENTRY(COM_Port_Enable, 15, 0, FullOnly),
        ENTRY(COM_Port_bps, 1, 38400, FullOnly),
        ENTRY(COM_Port_bps, 15, 38400, FullOnly),
        ENTRY(COM_Port_MAX_bps, 0, 38400, FullOnly),
        ENTRY(COM_Port_MAX_bps, 15, 38400, FullOnly),
        ENTRY(Enabled_Mode1_PIDs, 0, 0, FullOnly),
        ENTRY(Enabled_Mode1_PIDs, 256, 0, FullOnly),
        ENTRY(PID_Receive_Data, 0, 0, LiveValue),
        ENTRY(PID_Receive_Data, 256, 0, LiveValue),
        ENTRY(PID_Receive_MakedData, 13, 0, LiveValue),
        ENTRY(PID_Receive_MaxData, 0, 0, LiveValue),
        ENTRY(PID_Receive_MaxData, 256, 0, LiveValue),
        ENTRY(PID_Receive_MinData, 0, 0, LiveValue),
        ENTRY(PID_Receive_MinData, 256, 0, LiveValue),
        ENTRY(PID_Name, 1, t("ダイアグ数"), Acquisition),
        ENTRY(PID_Name, 0x0E, t("点火時期°"), Acquisition),
        ENTRY(PID_Name, 0x2F, t("ｶﾞｿﾘﾝ残量%"), Acquisition),
        ENTRY(PID_Name, 0x3F, t("触媒b2s2℃"), Acquisition),
        // A PID outside the default table keeps its name and period through every reset.
        ENTRY(PID_Name, 2, "", NoReset),
        ENTRY(PID_Name, 256, "", NoReset),
        ENTRY(PID_Receive_cycle, 0x05, 1400, Acquisition),
        ENTRY(PID_Receive_cycle, 0x0C, 100, Acquisition),
        ENTRY(PID_Receive_cycle, 0x2F, 1800, Acquisition),
        ENTRY(PID_Receive_cycle, 2, 0, NoReset),
        ENTRY(PID_Receive_cycle, 64, 0, NoReset),
        ENTRY(PID_Receive_lasttime, 0, 0, LiveValue),
        ENTRY(PID_Receive_lasttime, 256, 0, LiveValue),
        ENTRY(PID_Receive_Enabled, 1, 1, Acquisition),
        ENTRY(PID_Receive_Enabled, 4, 0, Acquisition),
        ENTRY(PID_Receive_Enabled, 0x14, 1, Acquisition),
        ENTRY(PID_Receive_Enabled, 0x15, 0, Acquisition),
        ENTRY(PID_Receive_Enabled, 2, 0, Acquisition),
        ENTRY(PID_Receive_Enabled, 256, 0, Acquisition),
        ENTRY(PID_Alarm_Enabled, 0x0C, 0, Acquisition),
        ENTRY(PID_Alarm_Hi, 0x0C, 5000, Acquisition),
        ENTRY(PID_Alarm_Hi, 0x14, 1.5, Acquisition),
        ENTRY(PID_Alarm_Hi, 2, 0, Acquisition),
        ENTRY(PID_Alarm_Hi, 256, 0, Acquisition),
        ENTRY(PID_Alarm_Lo, 0x01, 0, Acquisition),
        ENTRY(PID_Alarm_Lo, 0x14, -0.5, Acquisition),
        ENTRY(PID_Alarm_Lo, 0x2F, 15, Acquisition),
        ENTRY(PID_Alarm_Lo, 2, 0, Acquisition),
        ENTRY(PID_multiply, 0, 1, Acquisition),
        ENTRY(PID_multiply, 256, 1, Acquisition),
        ENTRY(PID_addition, 0x05, 0, Acquisition),
        ENTRY(OP_Enabled, 0, 1, Acquisition),
        ENTRY(OP_Enabled, 2, 0, Acquisition),
        ENTRY(OP_Enabled, 3, 1, Acquisition),
        ENTRY(OP_Enabled, 4, 0, Acquisition),
        ENTRY(OP_Alarm_Enabled, 4, 0, Acquisition),
        ENTRY(OP_Alarm_Hi, 0, 100, Acquisition),
        ENTRY(OP_Alarm_Hi, 1, 100000, Acquisition),
        ENTRY(OP_Alarm_Lo, 1, -100000, Acquisition),
        ENTRY(OP_Alarm_Lo, 3, -100, Acquisition),
        ENTRY(OP_Alarm_Lo, 4, -1, Acquisition),
        ENTRY(OP_multiply, 0, 1, Acquisition),
        ENTRY(OP_addition, 4, 0, Acquisition),
        ENTRY(OP_MaxData, 3, 0, LiveValue),
        ENTRY(OP_MinData, 3, 0, LiveValue),
        ENTRY(OP_MakeData, 1, 0, LiveValue),
        ENTRY(OP_Name, 0, "加速[m/s2]", Acquisition),
        ENTRY(OP_Name, 4, t("タイヤ[rpm]"), Acquisition),
    };
}

#undef FIELD
#undef ENTRY

// Pairs a reset with its bit in FieldRow::resets. Nothing checks the pairing itself: with the
// wrong bit the test would expect the wrong rows to be restored.
struct ResetCase {
    const char* name;
    Reset bit;
    std::function<void(ELM327_Info&)> run;
};

// PID_DATA_ALL_Clear stores its argument as the last poll time. Passing 0 makes those times return
// to 0, the factory value in their rows; another argument would break the comparison for them.
const ResetCase resetCases[] = {
    {"Param_ALL_Clear", Full, [](ELM327_Info& d) { d.Param_ALL_Clear(); }},
    {"Param_ALL_Clear_common_setting", Common, [](ELM327_Info& d) { d.Param_ALL_Clear_common_setting(); }},
    {"Param_ALL_Clear_information", Information, [](ELM327_Info& d) { d.Param_ALL_Clear_information(); }},
    {"PID_DATA_ALL_Clear(0)", LiveValues, [](ELM327_Info& d) { d.PID_DATA_ALL_Clear(0); }},
};

// Gives the tests their own group name; the inherited folder() supplies the save paths that
// fieldTable expects.
class ELM327InfoTest : public ProgramFolderTest {};

} // namespace

// On a new object this cannot tell a value written by the reset from one that construction had
// already set. The next test can, because it changes the fields first.
TEST_F(ELM327InfoTest, FactoryResetGivesEveryFieldItsFactoryValue)
{
    ELM327_Info device;
    device.Param_ALL_Clear();
    for (const FieldRow& row : fieldTable(folder()))
        EXPECT_EQ(row.read(device), row.factory) << row.name.toStdString();
}

// Changes every listed field, runs one reset and expects rows with its bit back at the factory
// value and the others still changed. BattVolt_cycle goes from 100 to 107:
// Param_ALL_Clear_information must bring back 100, Param_ALL_Clear_common_setting must leave 107.
TEST_F(ELM327InfoTest, EachResetRestoresItsFieldsAndLeavesTheOthers)
{
    const std::vector<FieldRow> rows = fieldTable(folder());
    for (const ResetCase& reset : resetCases) {
        // A new object per reset, since fields that a reset leaves alone would otherwise carry
        // their changes into the next round.
        ELM327_Info device;
        device.Param_ALL_Clear();
        // Filled in the order of rows, so that index k below means the same field in both vectors.
        std::vector<QString> changedValues;
        // The whole table is changed before the reset runs, so a reset that writes a field it
        // should leave alone is noticed too.
        for (const FieldRow& row : rows) {
            row.change(device);
            // Read back from the object, so the later comparison is with what it held just before
            // the reset.
            changedValues.push_back(row.read(device));
        }
        reset.run(device);
        for (std::size_t k = 0; k < rows.size(); ++k) {
            // For an Acquisition row the mask is 1 | 4 = 5. The live value bit gives 5 & 8 = 0, so
            // the changed value is expected; the information bit gives 5 & 4 = 4, so the factory
            // value is.
            const bool restored = (rows[k].resets & reset.bit) != 0;
            EXPECT_EQ(rows[k].read(device), restored ? rows[k].factory : changedValues[k])
                << reset.name << ": " << rows[k].name.toStdString();
        }
    }
}

// Covers the argument that the reset table leaves at 0, and looks at each PID instead of a few
// samples.
TEST_F(ELM327InfoTest, LiveValueResetStoresItsClockIntoEveryPollTime)
{
    ELM327_Info device;
    device.Param_ALL_Clear();
    // The clock must not be 0: the poll times are 0 after the full reset, so a call that stored
    // nothing would pass. The fraction .25 is exact in binary, which allows an exact comparison
    // and shows that the time is not cut to a whole number.
    device.PID_DATA_ALL_Clear(123456.25);
    // PidIndexMax is itself an entry, hence <=. ASSERT_EQ ends the test at the first wrong entry
    // instead of reporting one failure per PID.
    for (std::int32_t pid = 0; pid <= ELM327_Info::PidIndexMax; ++pid)
        ASSERT_EQ(device.PID_Receive_lasttime(pid), 123456.25) << pid;
    // This time is a plain member outside the PID table, so the loop does not reach it.
    EXPECT_EQ(device.BattVolt_lasttime, 123456.25);
}

// Complements the sampled rows of fieldTable with PIDs that get no default limit or enable flag
// and must therefore end at 0.
TEST_F(ELM327InfoTest, AcquisitionResetZeroesEveryLiveValueAndLimitOutsideTheDefaults)
{
    ELM327_Info device;
    device.Param_ALL_Clear();
    // Every PID is marked, so the sample below can be altered without touching this loop.
    for (std::int32_t pid = 0; pid <= ELM327_Info::PidIndexMax; ++pid) {
        // These markers are nonzero, so a 0 read later shows that the reset wrote the entry.
        device.set_PID_Receive_MakedData(pid, 3.5);
        device.set_PID_Receive_MaxData(pid, 4.5);
        device.set_PID_Receive_MinData(pid, -4.5);
        device.set_PID_Receive_Enabled(pid, 1);
        device.set_PID_Alarm_Hi(pid, 9);
    }
    device.Param_ALL_Clear_information();
    // The sample mixes low, middle and high indices. 0x100 lies one above the largest byte, so a
    // loop that ended at 0xFF would be caught. A PID with defaults does not belong here: 0x0C gets
    // its upper limit of 5000 back, not 0.
    for (std::int32_t pid : {0, 2, 0x12, 0x1C, 0x40, 0xFF, 0x100}) {
        EXPECT_EQ(device.PID_Receive_MakedData(pid), 0) << pid;
        EXPECT_EQ(device.PID_Receive_MaxData(pid), 0) << pid;
        EXPECT_EQ(device.PID_Receive_MinData(pid), 0) << pid;
        EXPECT_EQ(device.PID_Receive_Enabled(pid), 0) << pid;
        EXPECT_EQ(device.PID_Alarm_Hi(pid), 0) << pid;
    }
}

// Logs, snapshots and settings files carry these texts in CP932; none may lose a character there.
TEST_F(ELM327InfoTest, FactoryTextsSurviveTheAnsiCodePage)
{
    ELM327_Info device;
    device.Param_ALL_Clear();
    QStringList texts = {device.Application_title, device.Copy_light, device.Application_title2,
                         device.Copy_light2, device.Homepage_URL, device.t_LogComment, device.SpeechVoice};
    // The name tables are walked in full, last index included, because fieldTable compares only
    // some of their entries.
    for (std::int32_t i = 0; i <= ELM327_Info::ProtocolIndexMax; ++i)
        texts << device.ELM327_Protocol_Name(i);
    for (std::int32_t i = 0; i <= ELM327_Info::PidIndexMax; ++i)
        texts << device.PID_Name(i);
    for (std::int32_t i = 0; i <= ELM327_Info::DerivedIndexMax; ++i)
        texts << device.OP_Name(i);
    // Entries without a default, such as PID_Name(2), are empty and pass through here as well, so
    // representable must accept an empty text.
    for (const QString& text : texts)
        EXPECT_TRUE(Cp932::representable(text)) << text.toStdString();
}

namespace {

// One row per table: its last index, a read shown as text and a write of a marker value.
struct TableRow {
    const char* name;
    // The highest valid index and not the number of entries: lastIndex + 1 is already outside.
    std::int32_t lastIndex;
    std::function<QString(const ELM327_Info&, std::int32_t)> read;
    // Passes the index on unchecked, so the setter under test has to deal with one outside the
    // table.
    std::function<void(ELM327_Info&, std::int32_t)> mark;
    // Text of T{}: 0 for numbers, a quoted empty string for text. A read outside the table must
    // give this.
    QString zero;
    // Text of the value that mark writes: 7 for numbers, a quoted * for text.
    QString marker;
};

// Unlike entry, this leaves the index open as an argument of the closures, so one row serves valid
// and invalid indices alike.
template <typename T>
TableRow table(const char* name, T (ELM327_Info::*get)(std::int32_t) const,
               void (ELM327_Info::*set)(std::int32_t, const T&), std::int32_t lastIndex)
{
    // Derived from T{}, so it differs from the zero text. If the two were equal, a lost write and
    // a successful one would look the same.
    const T marker = changed(T{});
    return {name, lastIndex, [get](const ELM327_Info& d, std::int32_t i) { return show((d.*get)(i)); },
            [set, marker](ELM327_Info& d, std::int32_t i) { (d.*set)(i, marker); }, show(T{}), show(marker)};
}

// The third part names the index limit inside ELM327_Info, so a table that is resized there is
// tested at its new end.
#define TABLE(name, last) table(#name, &ELM327_Info::name, &ELM327_Info::set_##name, ELM327_Info::last)

// Built on the first call and then shared by both table tests. The rows hold member pointers,
// limits and texts but no device, so no state passes from one test to the other.
const std::vector<TableRow>& tableRows()
{
    static const std::vector<TableRow> rows = {
        TABLE(t_body_weight, BodyWeightIndexMax),
        TABLE(t_tire_size, TireSizeIndexMax),
        TABLE(ELM327_Protocol_Name, ProtocolIndexMax),
        TABLE(ELM327_Protocol_Enable, ProtocolIndexMax),
        TABLE(COM_Port_Enable, ComPortIndexMax),
        TABLE(COM_Port_bps, ComPortIndexMax),
        TABLE(COM_Port_MAX_bps, ComPortIndexMax),
        TABLE(Enabled_Mode1_PIDs, PidIndexMax),
        TABLE(PID_Receive_Data, PidIndexMax),
        TABLE(PID_Receive_MakedData, PidIndexMax),
        TABLE(PID_Receive_MaxData, PidIndexMax),
        TABLE(PID_Receive_MinData, PidIndexMax),
        TABLE(PID_Name, PidIndexMax),
        TABLE(PID_Receive_cycle, PidIndexMax),
        TABLE(PID_Receive_lasttime, PidIndexMax),
        TABLE(PID_Receive_Enabled, PidIndexMax),
        TABLE(PID_Alarm_Enabled, PidIndexMax),
        TABLE(PID_Alarm_Hi, PidIndexMax),
        TABLE(PID_Alarm_Lo, PidIndexMax),
        TABLE(PID_multiply, PidIndexMax),
        TABLE(PID_addition, PidIndexMax),
        TABLE(OP_Enabled, DerivedIndexMax),
        TABLE(OP_Alarm_Enabled, DerivedIndexMax),
        TABLE(OP_Alarm_Hi, DerivedIndexMax),
        TABLE(OP_Alarm_Lo, DerivedIndexMax),
        TABLE(OP_multiply, DerivedIndexMax),
        TABLE(OP_addition, DerivedIndexMax),
        TABLE(OP_MaxData, DerivedIndexMax),
        TABLE(OP_MinData, DerivedIndexMax),
        TABLE(OP_Name, DerivedIndexMax),
        TABLE(OP_MakeData, DerivedIndexMax),
    };
    return rows;
}

#undef TABLE

} // namespace

// Guards against an index check that is one too strict and refuses a valid end. No reset is
// called, so the test needs no program folder.
TEST(ELM327InfoTables, FirstAndLastEntriesReadBackWhatWasWritten)
{
    for (const TableRow& row : tableRows()) {
        ELM327_Info device;
        for (std::int32_t i : {0, row.lastIndex}) {
            row.mark(device, i);
            EXPECT_EQ(row.read(device, i), row.marker) << row.name << "(" << i << ")";
        }
    }
}

// The getter has to return the zero value and the setter has to drop the write when the index is
// outside the table.
TEST(ELM327InfoTables, IndexOutsideTheTableReadsZeroAndWritesNothing)
{
    const std::int32_t intMin = std::numeric_limits<std::int32_t>::min();
    const std::int32_t intMax = std::numeric_limits<std::int32_t>::max();
    for (const TableRow& row : tableRows()) {
        ELM327_Info device;
        // One step outside at each end, far beyond the end, and the two extremes of the type,
        // where a check that does arithmetic on the index could overflow, as in intMax + 1.
        for (std::int32_t outside : {-1, row.lastIndex + 1, row.lastIndex + 1000, intMin, intMax}) {
            row.mark(device, outside);
            EXPECT_EQ(row.read(device, outside), row.zero) << row.name << "(" << outside << ")";
        }
        // An outside write that was clamped to the table would land on one of its ends. The check
        // relies on a newly built object holding zero or empty text at both.
        EXPECT_EQ(row.read(device, 0), row.zero) << row.name;
        EXPECT_EQ(row.read(device, row.lastIndex), row.zero) << row.name;
    }
}

// Arayy_ALL_Data_Long takes the last index, the value and the table, and writes from index 0
// upwards.
TEST(ELM327InfoFills, FillStopsAtItsUpperBoundAndAtTheTableEnd)
{
    struct Case {
        // Inclusive: 2 sets three entries, 0 sets one, and a negative number sets none.
        std::int32_t upTo;
        std::vector<std::int32_t> expected;
    };
    // From 3 on, the last index of a four-entry table, a larger bound changes nothing more. The
    // extremes of the type must neither overflow nor run past the end.
    const Case cases[] = {
        {std::numeric_limits<std::int32_t>::min(), {9, 9, 9, 9}},
        {-1, {9, 9, 9, 9}},
        {0, {0, 9, 9, 9}},
        {2, {0, 0, 0, 9}},
        {3, {0, 0, 0, 0}},
        {4, {0, 0, 0, 0}},
        {std::numeric_limits<std::int32_t>::max(), {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // A new table per case, preset to 9, so that untouched entries stand out from those set to
        // 0.
        IndexedTable<std::int32_t, 4> table;
        table.fillUpTo(3, 9);
        ELM327_Info::Arayy_ALL_Data_Long(c.upTo, 0, table);
        std::vector<std::int32_t> actual;
        for (std::int32_t i = 0; i <= table.lastIndex; ++i)
            actual.push_back(table.get(i));
        EXPECT_EQ(actual, c.expected) << "up to " << c.upTo;
    }
}
