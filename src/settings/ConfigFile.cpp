#include "settings/ConfigFile.h"

#include "settings/RecordChecks.h"
#include "settings/SettingsRecordFile.h"

namespace velkari {
namespace {

const QString fileName = QStringLiteral("config.dat");

// The record in file order. Ranges are those the settings windows accept.
template <class Io>
void transferConfigRecord(Io& io)
{
    using M = ELM327_Info;
    using namespace record::check;
    const auto limit = realBetween(-30000, 30000);
    const auto cycle = realBetween(50, 600000);

    io.field(&M::ELM327_Protocol_No, between(0, M::ProtocolIndexMax));
    io.field(&M::Select_ELM327_COM, between(1, M::ComPortIndexMax));
    io.field(&M::t_BATT_Check, flag());
    io.field(&M::t_SaveFormat, between(1, 2));
    io.field(&M::t_SaveAdd_Comment, flag());
    io.field(&M::t_DiagOperation_mode3, flag());
    io.field(&M::t_DiagOperation_mode7, flag());
    io.field(&M::t_Not_Log_Save, flag());
    io.field(&M::t_No_Warning, flag());
    io.field(&M::t_Diag_change_alarm, flag());
    io.field(&M::t_TERMS_OF_USE, flag());
    io.headerVersion();
    io.reserved();
    io.headerTitle();
    io.headerMaker();
    io.field(&M::t_SaveFilePath_mode, between(0, 2));
    io.field(&M::t_SaveFilePath, anyValue());
    io.field(&M::t_all_time_ECU_Acccess, flag());
    io.field(&M::t_Add_SensorData, flag());
    io.field(&M::t_View_Oscillo, flag());
    io.field(&M::ELM327_Safemode, flag());
    io.field(&M::BattVolt_Alarm_On, flag());
    io.field(&M::BattVolt_Alarm_Hi, limit);
    io.field(&M::BattVolt_Alarm_Lo, limit);
    io.field(&M::BattVolt_multiply, limit);
    io.field(&M::BattVolt_addition, limit);
    io.field(&M::BattVolt_cycle, cycle);
    io.field(&M::odd_met_BtOn1, flag());
    io.field(&M::odd_met_Rev1, flag());
    io.field(&M::odd_met_Cnt1, anyValue());
    io.field(&M::odd_met_Dbl_Cnt1, finite());
    io.table(&M::OP_Enabled, &M::set_OP_Enabled, 0, M::DerivedIndexMax, flag());
    io.table(&M::OP_Alarm_Enabled, &M::set_OP_Alarm_Enabled, 0, M::DerivedIndexMax, flag());
    io.table(&M::OP_Alarm_Hi, &M::set_OP_Alarm_Hi, 0, M::DerivedIndexMax, limit);
    io.table(&M::OP_Alarm_Lo, &M::set_OP_Alarm_Lo, 0, M::DerivedIndexMax, limit);
    io.table(&M::OP_multiply, &M::set_OP_multiply, 0, M::DerivedIndexMax, limit);
    io.table(&M::OP_addition, &M::set_OP_addition, 0, M::DerivedIndexMax, limit);
    io.table(&M::PID_Receive_Enabled, &M::set_PID_Receive_Enabled, 0, M::PidIndexMax, flag());
    io.table(&M::PID_Alarm_Enabled, &M::set_PID_Alarm_Enabled, 0, M::PidIndexMax, flag());
    io.table(&M::PID_Alarm_Hi, &M::set_PID_Alarm_Hi, 0, M::PidIndexMax, limit);
    io.table(&M::PID_Alarm_Lo, &M::set_PID_Alarm_Lo, 0, M::PidIndexMax, limit);
    io.table(&M::PID_multiply, &M::set_PID_multiply, 0, M::PidIndexMax, limit);
    io.table(&M::PID_addition, &M::set_PID_addition, 0, M::PidIndexMax, limit);
    io.table(&M::PID_Receive_cycle, &M::set_PID_Receive_cycle, 0, M::PidIndexMax, cycle);
    io.table(&M::ELM327_Protocol_Enable, &M::set_ELM327_Protocol_Enable, 0, M::ProtocolIndexMax, flag());
    io.field(&M::t_LogSaveFormat, between(1, 2));
    io.field(&M::t_Excel_soft, between(1, 2));
    io.field(&M::t_LogSaveFilePath_mode, between(0, 2));
    io.field(&M::t_LogSaveFilePath, anyValue());
    io.field(&M::t_LogSave_Enable, flag());
    io.field(&M::t_LogSampling, between(50, 3600000));
    io.field(&M::t_LogSave_subFolder, flag());
    io.field(&M::t_LogComment, textUpTo(50));
    io.field(&M::t_LogTimeUnit, flag());
    // Sizes and weights feed divisions and sums of the derived values; none is negative.
    io.table(&M::t_tire_size, &M::set_t_tire_size, 0, M::TireSizeIndexMax, atLeast(0));
    io.table(&M::t_body_weight, &M::set_t_body_weight, 0, M::BodyWeightIndexMax, atLeast(0));
}

} // namespace

std::int32_t Read_ConfigFile(ELM327_Info& device)
{
    ELM327_Info factory;
    factory.Param_ALL_Clear();
    return SettingsRecordFile::read(fileName, device, factory, device,
                                    [](auto& io) { transferConfigRecord(io); });
}

std::int32_t Write_ConfigFile(const ELM327_Info& device, QString* failure)
{
    return SettingsRecordFile::write(fileName, device, device, [](auto& io) { transferConfigRecord(io); }, failure);
}

} // namespace velkari
