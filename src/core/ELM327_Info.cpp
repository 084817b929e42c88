/*
 * Restores the device model to its factory state from constant tables kept beside the code. The
 * full reset sets the plain fields, then runs the common-settings reset, and ends with the
 * acquisition reset, which in turn clears the live values and loads names, cycles, switches and
 * alarm limits. The two partial resets and the live-value reset can also be called alone, and each
 * leaves fields outside its own group as they are. Within the acquisition reset whole tables are
 * filled before the listed defaults are written, so that order matters. Alarm reports share the
 * source set and the sound flag with these resets.
 */
#include "core/ELM327_Info.h"

#include "platform/ProgramFolder.h"

namespace velkari {
namespace {

// Factory texts; the settings files compare Application_title and Copy_light in their headers.
constexpr const char* applicationTitle = "ヴェルカリ Ver1.50";
constexpr const char* applicationTitle2 = "Velkari 1.50";
// Settings headers are compared with this text as well as with the title, so an edit here affects
// how existing settings files are matched.
constexpr const char* copyLight = "Copyright (C) 2009-2015 ヴェルカリ工房";
constexpr const char* copyLight2 = "Copyright (C) 2009-2015 Velkari Works. All rights reserved.";
constexpr const char* homepageUrl = "https://velkari.example/";
constexpr const char* speechVoice = "Microsoft Server Speech Text to Speech Voice (ja-JP, Haruka)";
constexpr const char* logComment = "車両受信データ";

// Indexed by protocol number, 0 to 12. Too many entries fail to compile, but a missing one becomes
// a null pointer and so an empty name.
constexpr const char* protocolNames[ELM327_Info::ProtocolIndexMax + 1] = {
    "自動通信モード",    "J1850 PWM",        "J1850 VWM",   "ISO 9141 Kライン",
    "ISO 14230 Kライン", "ISO 14230 Kライン fast", "CAN 500kbps", "拡張CAN 500kbps",
    "CAN 250kbps",       "拡張CAN 250kbps",  "J1939 CAN 250kbps", "CAN 125kbps",
    "CAN 50kbps",
};

// Same index as protocolNames: 3 (ISO 9141) to 9 (extended CAN 250kbps) start enabled; automatic
// mode, both J1850 variants, J1939 and the two slowest CAN rates start disabled.
constexpr std::uint8_t protocolEnableDefaults[ELM327_Info::ProtocolIndexMax + 1] = {
    0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0};
constexpr std::int32_t tireSizeDefaults[ELM327_Info::TireSizeIndexMax + 1] = {185, 70, 14, 614, 614, 0};
constexpr std::int32_t bodyWeightDefaults[ELM327_Info::BodyWeightIndexMax + 1] = {1220, 70, 50, 30, 0};

// The only PIDs that the reset names, times, enables or gives alarm limits.
struct PidDefault {
    // Used as the table index, so row order is free; if a PID were listed twice, the later row
    // would win.
    std::int32_t pid;
    const char* name;
    double cycle;
    // Switches reception only. The alarm switch is a separate table, which the reset leaves at 0
    // for every PID.
    std::int32_t enabled;
    double alarmHi;
    // Only 0x2F has a lower limit above zero, 15; the other rows use 0 or a negative number.
    double alarmLo;
};

constexpr PidDefault pidDefaults[] = {
    {0x01, "ダイアグ数", 1000, 1, 1, 0},
    {0x03, "噴射制御", 380, 1, 8, -1},
    {0x04, "E/G負荷％", 200, 0, 80, -1},
    {0x05, "冷却水温℃", 1400, 1, 140, -10},
    {0x06, "B1 IJ補正%", 420, 0, 70, -70},
    {0x07, "B1 IJ調整%", 3000, 0, 60, -60},
    {0x08, "B2 IJ補正%", 420, 0, 70, -70},
    {0x09, "B2 IJ調整%", 3000, 0, 60, -60},
    {0x0A, "燃圧[kPa]", 510, 0, 600, -10},
    {0x0B, "吸気圧[kPa]", 200, 1, 25, -10},
    {0x0C, "E/G回転数", 100, 1, 5000, -100},
    {0x0D, "速度[km/h]", 300, 1, 100, -1},
    {0x0E, "点火時期°", 100, 1, 100, -100},
    {0x0F, "吸気温度℃", 1000, 0, 80, -10},
    {0x10, "吸入[g/sec]", 350, 0, 500, -1},
    {0x11, "ｱｸｾﾙ開度%", 250, 0, 60, -1},
    {0x14, "O2 b1s1[V]", 300, 1, 1.5, -0.5},
    {0x15, "O2 b1s2[V]", 300, 0, 1.5, -0.5},
    {0x16, "O2 b1s3[V]", 300, 0, 1.5, -0.5},
    {0x17, "O2 b1s4[V]", 300, 0, 1.5, -0.5},
    {0x18, "O2 b2s1[V]", 300, 0, 1.5, -0.5},
    {0x19, "O2 b2s2[V]", 300, 0, 1.5, -0.5},
    {0x1A, "O2 b2s3[V]", 300, 0, 1.5, -0.5},
    {0x1B, "O2 b2s4[V]", 300, 0, 1.5, -0.5},
    {0x2C, "EGR動作[%]", 320, 0, 110, -10},
    {0x2E, "ﾊﾟｰｼﾞﾊﾞﾙﾌﾞ", 300, 0, 110, -1},
    {0x2F, "ｶﾞｿﾘﾝ残量%", 1800, 0, 110, 15},
    {0x33, "大気圧[kPa]", 800, 0, 10, -10},
    {0x3C, "触媒b1s1℃", 950, 0, 300, -10},
    {0x3D, "触媒b2s1℃", 950, 0, 300, -10},
    {0x3E, "触媒b1s2℃", 950, 0, 300, -10},
    {0x3F, "触媒b2s2℃", 950, 0, 300, -10},
};

// Derived values by index: 0 acceleration, 1 distance, 2 altitude, 3 horsepower, 4 tyre speed.
struct DerivedDefault {
    const char* name;
    std::int32_t enabled;
    double alarmHi;
    double alarmLo;
};

// Position k is also the alarm source AlarmSources::derived(k), so horsepower, k = 3, reports as
// 257 + 3 = 260. Reordering rows would attach names and limits to the wrong values.
constexpr DerivedDefault derivedDefaults[ELM327_Info::DerivedIndexMax + 1] = {
    {"加速[m/s2]", 1, 100, -1},
    {"距離[m]", 1, 100000, -100000},
    {"標高[m]", 0, 100000, -100000},
    {"馬力[PS]", 1, 100, -100},
    {"タイヤ[rpm]", 0, 100, -1},
};

// The literals must reach this as UTF-8 bytes, or the Japanese names come out garbled.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

} // namespace

// DebugMode, t_nowtime, FunctionBusyFlag and ExcelInstallVersion are not touched here and keep
// their values through a reset.
void ELM327_Info::Param_ALL_Clear()
{
    Application_title = text(applicationTitle);
    Application_title2 = text(applicationTitle2);
    Copy_light2 = text(copyLight2);
    Copy_light = text(copyLight);
    Homepage_URL = text(homepageUrl);
    // The version in the titles without its point: 1.50 gives 150. Change them together.
    install_version = 150;
    ELM327_information.clear();
    ELM327_Protocol.clear();

    BattVoltMaked = 0;
    BattVolt_lasttime = 0;
    ELM327_Protocol_No = 0;
    Select_ELM327_COM = 1;
    ELM327_Header_ON = 0;
    COM_MAX = 15;
    Enabled_Mode1_PIDs_MAX = 63;
    Diag_Counts = -1;
    MeterChecklLamp = 0;
    BattVolt = 0;
    BattIconFlag = 105;
    FI_IconFlag = 120;
    Checklamp_IconFlag = 130;
    t_LogComment = text(logComment);
    Alarm_Sound = 0;
    odd_meter_diag_clear = 0;
    odd_meter_MIL_on = 0;

    Param_ALL_Clear_common_setting();

    ELM327_Safemode = 0;
    ELM327_Safemode_wait = 100;
    ELM327_Connect_Err_Counter = 0;
    ELM327_DPN_Protocol_No = 0;
    t_HeaderON_OFF_set = 0;
    ELM327_Restarted = 0;
    SpeechInstallCheck = 0;
    SpeechVoice = text(speechVoice);
    odd_met_BtOn1 = 1;
    t_View_Oscillo = 1;
    odd_met_Dbl_Cnt1 = 0;
    ExcelInstallCheck = 0;
    t_TERMS_OF_USE = 0;
    OP_Data_Max = 4;
    Bt_Event_Odd_Met = 0;
    odd_met_Rev1 = 0;
    odd_met_Cnt1 = 0;
    Enable_PIDs = 0;

    Arayy_ALL_Data_Long(ComPortIndexMax, 0, COM_Port_Enable_table);
    Arayy_ALL_Data_Long(ComPortIndexMax, 38400, COM_Port_bps_table);
    Arayy_ALL_Data_Long(ComPortIndexMax, 38400, COM_Port_MAX_bps_table);
    Arayy_ALL_Data_byte(PidIndexMax, 0, Enabled_Mode1_PIDs_table);

    Set_Protocol_Name_Table();

    Param_ALL_Clear_information();
}

void ELM327_Info::Param_ALL_Clear_common_setting()
{
    const QString programFolder = ProgramFolder::path();

    t_all_time_ECU_Acccess = 1;
    t_Add_SensorData = 0;
    t_No_Warning = 0;
    t_Diag_change_alarm = 0;
    t_SaveFormat = 1;
    t_SaveAdd_Comment = 1;
    t_DiagOperation_mode3 = 0;
    t_DiagOperation_mode7 = 0;
    t_Not_Log_Save = 1;
    t_SaveFilePath_mode = 0;
    t_SaveFilePath = programFolder;
    t_LogSaveFormat = 1;
    t_Excel_soft = 1;
    t_LogSaveFilePath_mode = 0;
    t_LogSaveFilePath = programFolder;
    t_LogSave_Enable = 0;
    t_LogSave_subFolder = 0;
    t_LogSampling = 1000;
    t_LogTimeUnit = 1;

    // The IndexMax constants are last valid indexes, not sizes, hence <= here: 12 means 13
    // entries.
    for (std::int32_t i = 0; i <= ProtocolIndexMax; ++i)
        set_ELM327_Protocol_Enable(i, protocolEnableDefaults[i]);
    for (std::int32_t i = 0; i <= TireSizeIndexMax; ++i)
        set_t_tire_size(i, tireSizeDefaults[i]);
    for (std::int32_t i = 0; i <= BodyWeightIndexMax; ++i)
        set_t_body_weight(i, bodyWeightDefaults[i]);
}

void ELM327_Info::Param_ALL_Clear_information()
{
    BattVolt_cycle = 100;
    BattVolt_Alarm_On = 0;
    // Factor 1 and offset 0 are the neutral correction; the PID and derived tables below get the
    // same pair.
    BattVolt_multiply = 1;
    BattVolt_addition = 0;
    t_BATT_Check = 1;

    PID_DATA_ALL_Clear(0);

    Set_PID_Receive_cycle_Default();
    Set_PID_Name_Default();

    // The defaults write only the rows of pidDefaults, so without this fill a PID enabled outside
    // that list would stay enabled. Filling afterwards would erase the defaults.
    Arayy_ALL_Data_Long(PidIndexMax, 0, PID_Receive_Enabled_table);
    Set_PID_Receive_Enabled_Default();

    Arayy_ALL_Data_Long(PidIndexMax, 0, PID_Alarm_Enabled_table);
    Arayy_ALL_Data_Double(PidIndexMax, 0, PID_Alarm_Hi_table);
    Arayy_ALL_Data_Double(PidIndexMax, 0, PID_Alarm_Lo_table);
    Arayy_ALL_Data_Double(PidIndexMax, 1, PID_multiply_table);
    Arayy_ALL_Data_Double(PidIndexMax, 0, PID_addition_table);

    Arayy_ALL_Data_Long(DerivedIndexMax, 0, OP_Alarm_Enabled_table);
    Arayy_ALL_Data_Double(DerivedIndexMax, 0, OP_Alarm_Hi_table);
    Arayy_ALL_Data_Double(DerivedIndexMax, 0, OP_Alarm_Lo_table);
    Arayy_ALL_Data_Double(DerivedIndexMax, 1, OP_multiply_table);
    Arayy_ALL_Data_Double(DerivedIndexMax, 0, OP_addition_table);

    // Must follow the zero fills of the limit tables, which would otherwise wipe the limits.
    // Alarms still stay off, as their switches were just set to 0.
    Set_Alarm_Hi_Lo();
}

// Clears readings and their history but keeps names, cycles, switches, limits and corrections, so
// it can run without losing settings.
void ELM327_Info::PID_DATA_ALL_Clear(double vn_time)
{
    Arayy_ALL_Data_Long(PidIndexMax, 0, PID_Receive_Data_table);
    Arayy_ALL_Data_Double(PidIndexMax, 0, PID_Receive_MakedData_table);
    Arayy_ALL_Data_Double(PidIndexMax, 0, PID_Receive_MaxData_table);
    Arayy_ALL_Data_Double(PidIndexMax, 0, PID_Receive_MinData_table);
    Arayy_ALL_Data_Double(PidIndexMax, vn_time, PID_Receive_lasttime_table);

    BattVolt_lasttime = vn_time;
    // -1 marks "no reading yet", since 0 is a possible clock value.
    speed_old_time = -1;
    speed_read_time = -1;
    PID_01_Diag_Counts = 0;
    // Differs from the current count of 0, so the two start out unequal.
    PID_01_Diag_Counts_old = -1;
    MeterChecklLamp = 0;
    VaduMeter_Main_On = -3;
    speed_old = 0;
    odd_met_Reset1 = 0;

    Arayy_ALL_Data_Double(DerivedIndexMax, 0, OP_MakeData_table);
    Arayy_ALL_Data_Double(DerivedIndexMax, 0, OP_MaxData_table);
    Arayy_ALL_Data_Double(DerivedIndexMax, 0, OP_MinData_table);
    // The zeros put into the minimum and maximum tables are placeholders; with these flags at 0
    // they are not taken for recorded readings.
    Arayy_ALL_Data_Long(PidIndexMax, 0, PID_Receive_Recorded_table);
    Arayy_ALL_Data_Long(DerivedIndexMax, 0, OP_Recorded_table);
    Arayy_ALL_Data_Long(PidIndexMax, 0, PID_Receive_Read_table);
    Arayy_ALL_Data_Double(DerivedIndexMax, -1, OP_Computed_time_table);
    // Alarm_Sound is left alone, so a sound still playing is stopped by a later report that finds
    // no active source.
    Alarm_Sources.clear();
}

// Say two values leave their limits: the first report starts the sound and sets the flag to 1, the
// second keeps it. When the first returns to range the sound is kept for the other, and only the
// last return gives Stop and sets 0.
AlarmSources::Sound ELM327_Info::Report_Alarm(std::int32_t source, bool outOfRange)
{
    const AlarmSources::Sound sound = Alarm_Sources.report(source, outOfRange, Alarm_Sound != 0);
    if (sound == AlarmSources::Sound::Start)
        Alarm_Sound = 1.0;
    else if (sound == AlarmSources::Sound::Stop)
        Alarm_Sound = 0;
    // The flag is already updated, but no sound has been started or stopped here; a caller that
    // drops this result leaves the two out of step.
    return sound;
}

void ELM327_Info::Set_Protocol_Name_Table()
{
    for (std::int32_t i = 0; i <= ProtocolIndexMax; ++i)
        set_ELM327_Protocol_Name(i, text(protocolNames[i]));
}

// Nothing fills the cycle table first, so PIDs outside pidDefaults keep the cycle they had; the
// same holds for names.
void ELM327_Info::Set_PID_Receive_cycle_Default()
{
    for (const PidDefault& row : pidDefaults)
        set_PID_Receive_cycle(row.pid, row.cycle);
}

void ELM327_Info::Set_PID_Name_Default()
{
    for (const PidDefault& row : pidDefaults)
        set_PID_Name(row.pid, text(row.name));
    for (std::int32_t k = 0; k <= DerivedIndexMax; ++k)
        set_OP_Name(k, text(derivedDefaults[k].name));
}

void ELM327_Info::Set_PID_Receive_Enabled_Default()
{
    for (const PidDefault& row : pidDefaults)
        set_PID_Receive_Enabled(row.pid, row.enabled);
    // derivedDefaults covers every index, so this table needs no fill beforehand.
    for (std::int32_t k = 0; k <= DerivedIndexMax; ++k)
        set_OP_Enabled(k, derivedDefaults[k].enabled);
}

void ELM327_Info::Set_Alarm_Hi_Lo()
{
    // The battery's limits are fields of their own, not slot 0 of the PID limit tables.
    BattVolt_Alarm_Hi = 18;
    BattVolt_Alarm_Lo = -1;
    for (const PidDefault& row : pidDefaults) {
        set_PID_Alarm_Hi(row.pid, row.alarmHi);
        set_PID_Alarm_Lo(row.pid, row.alarmLo);
    }
    for (std::int32_t k = 0; k <= DerivedIndexMax; ++k) {
        set_OP_Alarm_Hi(k, derivedDefaults[k].alarmHi);
        set_OP_Alarm_Lo(k, derivedDefaults[k].alarmLo);
    }
}

} // namespace velkari
