/*
 * Reads and writes the speech settings as one record. A single transfer function lists the fields,
 * and the shared read and write templates run it with a decoder, a copier or an encoder, so the
 * directions cannot drift apart in order or extent.
 */
#include "settings/SpeechConfigFile.h"

#include "settings/SettingsRecordFile.h"

#include <memory>

namespace velkari {
namespace {

const QString fileName = QStringLiteral("sp_conf.dat");

// The record in file order.
template <class Io>
void transferSpeechRecord(Io& io)
{
    using M = SpeechSystem;

    // The order of these calls is the file layout. Moving, inserting or dropping one shifts what
    // follows, and records already on disk no longer match.
    io.headerVersion();
    io.headerTitle();
    io.headerMaker();
    io.field(&M::t_SpeechSpeed);
    io.field(&M::t_SpeechVolume);
    // Tables go through a getter and a setter instead of a member pointer, with their index bounds
    // alongside.
    io.table(&M::PID_On, &M::set_PID_On, 0, M::PidIndexMax);
    io.table(&M::PID_On_1st, &M::set_PID_On_1st, 0, M::PidIndexMax);
    io.table(&M::PID_On_2nd, &M::set_PID_On_2nd, 0, M::PidIndexMax);
    io.table(&M::PID_Name_1st, &M::set_PID_Name_1st, 0, M::PidIndexMax);
    io.table(&M::PID_Name_2nd, &M::set_PID_Name_2nd, 0, M::PidIndexMax);
    io.table(&M::OP_On, &M::set_OP_On, 0, M::OpIndexMax);
    io.table(&M::OP_On_1st, &M::set_OP_On_1st, 0, M::OpIndexMax);
    io.table(&M::OP_On_2nd, &M::set_OP_On_2nd, 0, M::OpIndexMax);
    io.table(&M::OP_Name_1st, &M::set_OP_Name_1st, 0, M::OpIndexMax);
    io.table(&M::OP_Name_2nd, &M::set_OP_Name_2nd, 0, M::OpIndexMax);
}

} // namespace

std::int32_t Read_SpeechConfigFile(const ELM327_Info& device, SpeechSystem& SpeechDB)
{
    const auto factory = std::make_unique<SpeechSystem>();
    // The factory values depend on the device's PID limit, so the device model must be filled
    // before this is called.
    factory->Param_ALL_Clear(device.Enabled_Mode1_PIDs_MAX);
    return SettingsRecordFile::read(fileName, SpeechDB, *factory, device, [](auto& io) { transferSpeechRecord(io); });
}

std::int32_t Write_SpeechConfigFile(const ELM327_Info& device, const SpeechSystem& SpeechDB, QString* failure)
{
    // The generic lambda lets the template choose the Io type; reading needs two of them, writing
    // one.
    return SettingsRecordFile::write(fileName, SpeechDB, device, [](auto& io) { transferSpeechRecord(io); }, failure);
}

} // namespace velkari
