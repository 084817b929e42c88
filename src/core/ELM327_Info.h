#pragma once
#include "core/AlarmSources.h"
#include "core/IndexedTable.h"

#include <QString>
#include <cstdint>

namespace velkari {

// The one shared device and connection model of a run: plain fields, range-checked tables
// and the factory resets. It talks to nothing and reports nothing.
class ELM327_Info {
public:
    // Last valid index of each kind of table.
    static constexpr std::int32_t ProtocolIndexMax = 12;
    static constexpr std::int32_t ComPortIndexMax = 15;
    static constexpr std::int32_t PidIndexMax = 256;
    static constexpr std::int32_t DerivedIndexMax = 4;
    static constexpr std::int32_t TireSizeIndexMax = 5;
    static constexpr std::int32_t BodyWeightIndexMax = 4;

    std::int32_t DebugMode = 0;
    QString ELM327_information;
    QString ELM327_Protocol;
    std::int32_t ELM327_Protocol_No = 0;
    std::int32_t ELM327_DPN_Protocol_No = 0;
    std::int32_t Select_ELM327_COM = 0;
    double t_nowtime = 0;
    std::int32_t install_version = 0;
    QString Application_title;
    QString Copy_light;
    QString Application_title2;
    QString Copy_light2;
    QString Homepage_URL;
    std::int32_t t_TERMS_OF_USE = 0;
    std::int32_t t_No_Warning = 0;
    std::int32_t t_Diag_change_alarm = 0;
    std::int32_t ELM327_Safemode = 0;
    std::int32_t ELM327_Safemode_wait = 0;
    std::int16_t ELM327_Connect_Err_Counter = 0;
    std::int32_t t_HeaderON_OFF_set = 0;
    // 1 once a reply showed that the adapter restarted by itself, until its settings were sent again.
    std::int32_t ELM327_Restarted = 0;
    std::int32_t FunctionBusyFlag = 0;
    std::int32_t SpeechInstallCheck = 0;
    QString SpeechVoice;
    std::int32_t ExcelInstallCheck = 0;
    std::int32_t ExcelInstallVersion = 0;
    std::int32_t t_LogSaveFormat = 0;
    std::int32_t t_Excel_soft = 0;
    std::int32_t t_LogSaveFilePath_mode = 0;
    QString t_LogSaveFilePath;
    std::int32_t t_LogSave_Enable = 0;
    std::int32_t t_LogSave_subFolder = 0;
    QString t_LogComment;
    std::int32_t t_LogSampling = 0;
    std::int32_t t_LogTimeUnit = 0;
    std::int32_t ELM327_Header_ON = 0;
    std::int32_t COM_MAX = 0;
    std::int32_t Enabled_Mode1_PIDs_MAX = 0;
    std::int32_t Diag_Counts = 0;
    std::int32_t MeterChecklLamp = 0;
    std::int32_t PID_01_Diag_Counts = 0;
    std::int32_t PID_01_Diag_Counts_old = 0;
    std::int32_t t_BATT_Check = 0;
    std::int32_t BattVolt = 0;
    double BattVoltMaked = 0;
    std::int32_t BattIconFlag = 0;
    double BattVolt_cycle = 0;
    double BattVolt_lasttime = 0;
    double BattVolt_Alarm_On = 0;
    double BattVolt_Alarm_Hi = 0;
    double BattVolt_Alarm_Lo = 0;
    double BattVolt_multiply = 0;
    double BattVolt_addition = 0;
    double Alarm_Sound = 0;
    // Which values hold the alarm; the live-value reset empties it.
    AlarmSources Alarm_Sources;
    std::int32_t FI_IconFlag = 0;
    std::int32_t Checklamp_IconFlag = 0;
    std::int32_t odd_meter_diag_clear = 0;
    std::int32_t odd_meter_MIL_on = 0;
    std::int32_t VaduMeter_Main_On = 0;
    std::int32_t speed_old = 0;
    double speed_old_time = 0;
    // Clock of the latest speed reading (a poll of PID 0D that answered); -1 before the first.
    double speed_read_time = 0;
    std::int32_t Bt_Event_Odd_Met = 0;
    std::int32_t odd_met_BtOn1 = 0;
    std::int32_t odd_met_Rev1 = 0;
    std::int32_t odd_met_Cnt1 = 0;
    double odd_met_Dbl_Cnt1 = 0;
    std::int32_t odd_met_Reset1 = 0;
    std::int32_t t_SaveFormat = 0;
    std::int32_t t_SaveAdd_Comment = 0;
    std::int32_t t_DiagOperation_mode3 = 0;
    std::int32_t t_DiagOperation_mode7 = 0;
    std::int32_t t_Not_Log_Save = 0;
    std::int32_t t_SaveFilePath_mode = 0;
    QString t_SaveFilePath;
    std::int32_t t_all_time_ECU_Acccess = 0;
    std::int32_t t_Add_SensorData = 0;
    std::int32_t t_View_Oscillo = 0;
    std::int32_t Enable_PIDs = 0;
    std::int32_t OP_Data_Max = 0;

    // Every factory default; start-up calls it before the settings files are read.
    void Param_ALL_Clear();
    // Defaults of the common settings; leaves the comment, stable mode, graph, terms, port and protocol.
    void Param_ALL_Clear_common_setting();
    // Defaults of the acquisition settings, including a live-value reset at clock 0.
    void Param_ALL_Clear_information();
    // Live-value reset: vn_time becomes the time of the last poll of every value.
    void PID_DATA_ALL_Clear(double vn_time);

    // Records whether one value (an AlarmSources number) is outside its limits and keeps
    // Alarm_Sound at 1.0 while any value is; returns what the caller must do with the sound.
    AlarmSources::Sound Report_Alarm(std::int32_t source, bool outOfRange);

    // Store Data_i into entries 0 to Arayy_MAX of Arayy (nothing when Arayy_MAX is negative).
    template <std::size_t Size>
    static void Arayy_ALL_Data_Long(std::int32_t Arayy_MAX, std::int32_t Data_i,
                                    IndexedTable<std::int32_t, Size>& Arayy)
    {
        Arayy.fillUpTo(Arayy_MAX, Data_i);
    }
    template <std::size_t Size>
    static void Arayy_ALL_Data_byte(std::int32_t Arayy_MAX, std::uint8_t Data_i,
                                    IndexedTable<std::uint8_t, Size>& Arayy)
    {
        Arayy.fillUpTo(Arayy_MAX, Data_i);
    }
    template <std::size_t Size>
    static void Arayy_ALL_Data_Double(std::int32_t Arayy_MAX, double Data_i,
                                      IndexedTable<double, Size>& Arayy)
    {
        Arayy.fillUpTo(Arayy_MAX, Data_i);
    }

    VELKARI_INDEXED_PROPERTY(std::int32_t, t_body_weight, BodyWeightIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, t_tire_size, TireSizeIndexMax)
    VELKARI_INDEXED_PROPERTY(QString, ELM327_Protocol_Name, ProtocolIndexMax)
    VELKARI_INDEXED_PROPERTY(std::uint8_t, ELM327_Protocol_Enable, ProtocolIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, COM_Port_Enable, ComPortIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, COM_Port_bps, ComPortIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, COM_Port_MAX_bps, ComPortIndexMax)
    VELKARI_INDEXED_PROPERTY(std::uint8_t, Enabled_Mode1_PIDs, PidIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, PID_Receive_Data, PidIndexMax)
    VELKARI_INDEXED_PROPERTY(double, PID_Receive_MakedData, PidIndexMax)
    VELKARI_INDEXED_PROPERTY(double, PID_Receive_MaxData, PidIndexMax)
    VELKARI_INDEXED_PROPERTY(double, PID_Receive_MinData, PidIndexMax)
    VELKARI_INDEXED_PROPERTY(QString, PID_Name, PidIndexMax)
    VELKARI_INDEXED_PROPERTY(double, PID_Receive_cycle, PidIndexMax)
    VELKARI_INDEXED_PROPERTY(double, PID_Receive_lasttime, PidIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, PID_Receive_Enabled, PidIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, PID_Alarm_Enabled, PidIndexMax)
    VELKARI_INDEXED_PROPERTY(double, PID_Alarm_Hi, PidIndexMax)
    VELKARI_INDEXED_PROPERTY(double, PID_Alarm_Lo, PidIndexMax)
    VELKARI_INDEXED_PROPERTY(double, PID_multiply, PidIndexMax)
    VELKARI_INDEXED_PROPERTY(double, PID_addition, PidIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, OP_Enabled, DerivedIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, OP_Alarm_Enabled, DerivedIndexMax)
    VELKARI_INDEXED_PROPERTY(double, OP_Alarm_Hi, DerivedIndexMax)
    VELKARI_INDEXED_PROPERTY(double, OP_Alarm_Lo, DerivedIndexMax)
    VELKARI_INDEXED_PROPERTY(double, OP_multiply, DerivedIndexMax)
    VELKARI_INDEXED_PROPERTY(double, OP_addition, DerivedIndexMax)
    VELKARI_INDEXED_PROPERTY(double, OP_MaxData, DerivedIndexMax)
    VELKARI_INDEXED_PROPERTY(double, OP_MinData, DerivedIndexMax)
    VELKARI_INDEXED_PROPERTY(QString, OP_Name, DerivedIndexMax)
    VELKARI_INDEXED_PROPERTY(double, OP_MakeData, DerivedIndexMax)
    // 1 once a value has been recorded since the live-value reset, so that a genuine 0 counts
    // as a minimum and maximum (slot 0 of the PID table is the battery voltage).
    VELKARI_INDEXED_PROPERTY(std::int32_t, PID_Receive_Recorded, PidIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, OP_Recorded, DerivedIndexMax)
    // 1 while the latest poll of a value answered, 0 after the live-value reset and after a failed
    // poll (slot 0 is the battery voltage); see core/Readings.h.
    VELKARI_INDEXED_PROPERTY(std::int32_t, PID_Receive_Read, PidIndexMax)
    // The tick clock at which derived value k was last computed from readings; -1 before the first.
    VELKARI_INDEXED_PROPERTY(double, OP_Computed_time, DerivedIndexMax)

private:
    void Set_Protocol_Name_Table();
    void Set_PID_Receive_cycle_Default();
    void Set_PID_Name_Default();
    void Set_PID_Receive_Enabled_Default();
    void Set_Alarm_Hi_Lo();
};

} // namespace velkari

