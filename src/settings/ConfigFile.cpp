/*
 * Moves the settings kept in the model to and from one binary-style record whose layout exists
 * only as the sequence of calls in transferConfigRecord. Read_ConfigFile and Write_ConfigFile both
 * hand that one function to SettingsRecordFile, so the two directions cannot drift apart. Adding,
 * removing or reordering a call shifts what follows it, and files written before the change no
 * longer line up.
 */
#include "settings/ConfigFile.h"

#include "settings/SettingsRecordFile.h"

namespace velkari {
namespace {

const QString fileName = QStringLiteral("config.dat");

// The record in file order.
template <class Io>
void transferConfigRecord(Io& io)
{
    using M = ELM327_Info;

    io.field(&M::ELM327_Protocol_No);
    io.field(&M::Select_ELM327_COM);
    io.field(&M::t_BATT_Check);
    io.field(&M::t_SaveFormat);
    io.field(&M::t_SaveAdd_Comment);
    io.field(&M::t_DiagOperation_mode3);
    io.field(&M::t_DiagOperation_mode7);
    io.field(&M::t_Not_Log_Save);
    io.field(&M::t_No_Warning);
    io.field(&M::t_Diag_change_alarm);
    io.field(&M::t_TERMS_OF_USE);
    // The header and reserved parts sit in the middle of the record, not at its start, and take no
    // member pointer. They have to keep this place between the same neighbours.
    io.headerVersion();
    io.reserved();
    io.headerTitle();
    io.headerMaker();
    io.field(&M::t_SaveFilePath_mode);
    io.field(&M::t_SaveFilePath);
    io.field(&M::t_all_time_ECU_Acccess);
    io.field(&M::t_Add_SensorData);
    io.field(&M::t_View_Oscillo);
    io.field(&M::ELM327_Safemode);
    io.field(&M::BattVolt_Alarm_On);
    io.field(&M::BattVolt_Alarm_Hi);
    io.field(&M::BattVolt_Alarm_Lo);
    io.field(&M::BattVolt_multiply);
    io.field(&M::BattVolt_addition);
    io.field(&M::BattVolt_cycle);
    io.field(&M::odd_met_BtOn1);
    io.field(&M::odd_met_Rev1);
    io.field(&M::odd_met_Cnt1);
    io.field(&M::odd_met_Dbl_Cnt1);
    // Tables go through a getter and setter pair with their index bounds instead of a member
    // pointer. The bounds come from the model's constants, so changing one of these maxima also
    // changes the record's length.
    io.table(&M::OP_Enabled, &M::set_OP_Enabled, 0, M::DerivedIndexMax);
    io.table(&M::OP_Alarm_Enabled, &M::set_OP_Alarm_Enabled, 0, M::DerivedIndexMax);
    io.table(&M::OP_Alarm_Hi, &M::set_OP_Alarm_Hi, 0, M::DerivedIndexMax);
    io.table(&M::OP_Alarm_Lo, &M::set_OP_Alarm_Lo, 0, M::DerivedIndexMax);
    io.table(&M::OP_multiply, &M::set_OP_multiply, 0, M::DerivedIndexMax);
    io.table(&M::OP_addition, &M::set_OP_addition, 0, M::DerivedIndexMax);
    io.table(&M::PID_Receive_Enabled, &M::set_PID_Receive_Enabled, 0, M::PidIndexMax);
    io.table(&M::PID_Alarm_Enabled, &M::set_PID_Alarm_Enabled, 0, M::PidIndexMax);
    io.table(&M::PID_Alarm_Hi, &M::set_PID_Alarm_Hi, 0, M::PidIndexMax);
    io.table(&M::PID_Alarm_Lo, &M::set_PID_Alarm_Lo, 0, M::PidIndexMax);
    io.table(&M::PID_multiply, &M::set_PID_multiply, 0, M::PidIndexMax);
    io.table(&M::PID_addition, &M::set_PID_addition, 0, M::PidIndexMax);
    io.table(&M::PID_Receive_cycle, &M::set_PID_Receive_cycle, 0, M::PidIndexMax);
    io.table(&M::ELM327_Protocol_Enable, &M::set_ELM327_Protocol_Enable, 0, M::ProtocolIndexMax);
    io.field(&M::t_LogSaveFormat);
    io.field(&M::t_Excel_soft);
    io.field(&M::t_LogSaveFilePath_mode);
    io.field(&M::t_LogSaveFilePath);
    io.field(&M::t_LogSave_Enable);
    io.field(&M::t_LogSampling);
    io.field(&M::t_LogSave_subFolder);
    io.field(&M::t_LogComment);
    io.field(&M::t_LogTimeUnit);
    io.table(&M::t_tire_size, &M::set_t_tire_size, 0, M::TireSizeIndexMax);
    io.table(&M::t_body_weight, &M::set_t_body_weight, 0, M::BodyWeightIndexMax);
}

} // namespace

std::int32_t Read_ConfigFile(ELM327_Info& device)
{
    // A separate model, cleared for this call, supplies the factory values, so they do not depend
    // on what device holds at the moment.
    ELM327_Info factory;
    factory.Param_ALL_Clear();
    return SettingsRecordFile::read(fileName, device, factory, device,
                                    [](auto& io) { transferConfigRecord(io); });
}

std::int32_t Write_ConfigFile(const ELM327_Info& device, QString* failure)
{
    // Writing needs no factory model; failure is passed on as given and is null when the caller
    // leaves it out.
    return SettingsRecordFile::write(fileName, device, device, [](auto& io) { transferConfigRecord(io); }, failure);
}

} // namespace velkari
