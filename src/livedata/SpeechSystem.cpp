/*
 * Picks one switched-on value at a time and hands its text to the speech engine without waiting
 * for it. Each tick SpeakSpeech either keeps a value found earlier or lets chooseNext walk on
 * through the PID table and then the derived values. PID_OP_Flag and the two counters hold the
 * place in that cycle, and SpeechWait_Flag tells whether the cycle is fresh, ready or holding a
 * value. The settings must be in place before PID_DATA_ALL_Clear, which passes them to the engine
 * and counts the switched-on items.
 */
#include "livedata/SpeechSystem.h"

#include "livedata/SpeechDefaults.h"
#include "core/ELM327_Info.h"
#include "core/NumberText.h"
#include "core/PidPolling.h"
#include "core/Readings.h"

namespace velkari {
namespace {

constexpr std::int32_t SpeedPid = 0x0D;
constexpr std::int32_t BarometricPid = 0x33;
constexpr std::int32_t SpeakAsync = 1;

// The PID a derived value is computed from: altitude from the barometric pressure, the others from the speed.
std::int32_t sourcePidOf(std::int32_t k) { return k == 2 ? BarometricPid : SpeedPid; }

// U+3001, the Japanese comma, separates the name from the value; the unit follows directly. Name
// A, value 60 and unit B give "A、60B", and with both switches off just "60".
QString composed(bool withPrefix, const QString& prefix, const QString& value, bool withSuffix, const QString& suffix)
{
    QString text;
    if (withPrefix)
        text += prefix + QChar(0x3001);
    text += value;
    if (withSuffix)
        text += suffix;
    return text;
}

} // namespace

void SpeechSystem::Param_ALL_Clear(std::int32_t highestPid)
{
    // Set first, because the recount at the end of the reset uses it as its upper bound.
    Mode1_PIDs_MAX = highestPid;
    Param_SpeechSetting_Clear();
    PID_DATA_ALL_Clear();
}

void SpeechSystem::Param_SpeechSetting_Clear()
{
    t_SpeechSpeed = -1;
    t_SpeechVolume = 100;
    Arayy_ALL_Data_Long(PidIndexMax, 0, PID_On_table);
    Arayy_ALL_Data_Long(OpIndexMax, 0, OP_On_table);
    Arayy_ALL_Data_Long(PidIndexMax, 1, PID_On_1st_table);
    Arayy_ALL_Data_Long(PidIndexMax, 1, PID_On_2nd_table);
    Arayy_ALL_Data_Long(OpIndexMax, 1, OP_On_1st_table);
    Arayy_ALL_Data_Long(OpIndexMax, 1, OP_On_2nd_table);
    Set_Default_Speech_Name();
    Set_Default_Speech_Unit();
}

void SpeechSystem::PID_DATA_ALL_Clear()
{
    if (objSpeech) {
        objSpeech->setRate(t_SpeechSpeed);
        objSpeech->setVolume(t_SpeechVolume);
    }
    // -1 makes the next chooseNext begin at index 0 of the PID table and set PID_OP_Flag itself,
    // so that flag needs no reset here.
    SpeechWait_Flag = -1;
    SpeechCounterPID = 0;
    SpeechCounterOP = 0;
    Count_Speech_Items();
}

// Counts switches only, whether or not the vehicle supplies the values, so that SpeakSpeech can
// leave early when nothing is switched on. The PID bound matches the one in search_PID.
void SpeechSystem::Count_Speech_Items()
{
    std::int32_t count = 0;
    for (std::int32_t i = 0; i <= Mode1_PIDs_MAX && i <= PidIndexMax; ++i)
        count += PID_On(i) == 1 ? 1 : 0;
    for (std::int32_t k = 0; k <= OpIndexMax; ++k)
        count += OP_On(k) == 1 ? 1 : 0;
    SpeechCounts = count;
}

void SpeechSystem::Set_Default_Speech_Name()
{
    for (const SpeechText& t : defaultPidSpeech())
        set_PID_Name_1st(t.index, QString::fromUtf16(t.prefix));
    for (const SpeechText& t : defaultOpSpeech())
        set_OP_Name_1st(t.index, QString::fromUtf16(t.prefix));
}

void SpeechSystem::Set_Default_Speech_Unit()
{
    for (const SpeechText& t : defaultPidSpeech())
        set_PID_Name_2nd(t.index, QString::fromUtf16(t.suffix));
    for (const SpeechText& t : defaultOpSpeech())
        set_OP_Name_2nd(t.index, QString::fromUtf16(t.suffix));
}

std::int32_t SpeechSystem::search_PID(std::int32_t cmd, const ELM327_Info& device)
{
    // Continuing starts one past the counter, so the value just spoken is not found again: with 5
    // and 13 on and the counter at 5, cmd 2 finds 13, and the next cmd 2 finds nothing and returns
    // the counter to 0.
    const std::int32_t start = cmd == 2 ? SpeechCounterPID + 1 : 0;
    for (std::int32_t i = start; i <= Mode1_PIDs_MAX && i <= PidIndexMax; ++i) {
        if (PID_On(i) != 1)
            continue;
        // Index 0 is the battery voltage, which is no vehicle PID and so has its own switch and
        // reading test.
        const bool qualifies = i == 0 ? device.t_BATT_Check == 1 && batteryReading(device)
                                      : suppliedAndPolled(device, i) && pidReading(device, i);
        if (qualifies) {
            SpeechCounterPID = i;
            return 1;
        }
    }
    SpeechCounterPID = 0;
    return 0;
}

std::int32_t SpeechSystem::search_OP(std::int32_t cmd, const ELM327_Info& device)
{
    const std::int32_t start = cmd == 2 ? SpeechCounterOP + 1 : 0;
    for (std::int32_t k = start; k <= OpIndexMax; ++k) {
        // A derived value also needs its source PID supplied and polled: altitude (2) is skipped
        // when 33 is not, even with its own switch on.
        if (OP_On(k) == 1 && device.OP_Enabled(k) == 1 && suppliedAndPolled(device, sourcePidOf(k))
            && derivedReading(device, k)) {
            SpeechCounterOP = k;
            return 1;
        }
    }
    SpeechCounterOP = 0;
    return 0;
}

bool SpeechSystem::chooseNext(const ELM327_Info& device)
{
    const bool fromStart = SpeechWait_Flag == -1;
    if (fromStart || PID_OP_Flag == 1) {
        PID_OP_Flag = 1;
        if (search_PID(fromStart ? 1 : 2, device) == 1)
            return true;
        // The flag stays at 2 even if no derived value is found. With a single PID on, this call
        // then fails, and the next one returns to the start of the PID table and finds it again.
        PID_OP_Flag = 2;
        return search_OP(1, device) == 1;
    }
    if (search_OP(2, device) == 1)
        return true;
    PID_OP_Flag = 1;
    return search_PID(1, device) == 1;
}

void SpeechSystem::SpeakSpeech(const ELM327_Info& device)
{
    if (SpeechCounts < 1 || !objSpeech)
        return;
    // A waiting value skips the search, otherwise each tick spent waiting would move the cycle on
    // and drop it.
    if (SpeechWait_Flag != 1 && !chooseNext(device))
        return;
    if (!objSpeech->WaitUntilDone(0)) {
        SpeechWait_Flag = 1;
        return;
    }
    // A value found earlier may have lost its reading while the engine spoke: it is passed over.
    if (currentIsReading(device))
        objSpeech->Speak(utterance(device), SpeakAsync);
    // Set even when the value was passed over, so the next tick goes on to the one after it.
    SpeechWait_Flag = 0;
}

bool SpeechSystem::currentIsReading(const ELM327_Info& device) const
{
    if (PID_OP_Flag == 2)
        return derivedReading(device, SpeechCounterOP);
    return SpeechCounterPID == 0 ? batteryReading(device) : pidReading(device, SpeechCounterPID);
}

QString SpeechSystem::utterance(const ELM327_Info& device) const
{
    if (PID_OP_Flag == 2) {
        const std::int32_t k = SpeechCounterOP;
        // Distance (1) is read from the distance meter's own counter, the other derived values
        // from OP_MakeData.
        const QString value = k == 1 ? QString::number(device.odd_met_Cnt1) : numberText(device.OP_MakeData(k));
        return composed(OP_On_1st(k) == 1, OP_Name_1st(k), value, OP_On_2nd(k) == 1, OP_Name_2nd(k));
    }
    const std::int32_t i = SpeechCounterPID;
    const QString value = numberText(i == 0 ? device.BattVoltMaked : device.PID_Receive_MakedData(i));
    return composed(PID_On_1st(i) == 1, PID_Name_1st(i), value, PID_On_2nd(i) == 1, PID_Name_2nd(i));
}

} // namespace velkari
