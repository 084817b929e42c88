#pragma once
#include "livedata/SpeechEngine.h"
#include "core/IndexedTable.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace velkari {

class ELM327_Info;

// The read-aloud settings and the speaker: one switched-on live value per utterance, in a
// fixed cycle (the PID table with the battery voltage at index 0, then the derived values).
// It never waits for the engine and never asks the vehicle.
class SpeechSystem {
public:
    static constexpr std::int32_t PidIndexMax = 256;
    static constexpr std::int32_t OpIndexMax = 4;

    // The engine; created at connect and released at disconnect by the main window.
    std::unique_ptr<SpeechEngine> objSpeech;
    std::int32_t SpeechCounterPID = 0;
    std::int32_t SpeechCounterOP = 0;
    std::int32_t SpeechCounts = 0;
    std::int32_t PID_OP_Flag = 0;       // 1 walking the PID table, 2 the derived values
    std::int32_t SpeechWait_Flag = -1;  // -1 fresh, 0 ready, 1 a found value waits for the engine
    std::int32_t Mode1_PIDs_MAX = 0;
    std::int32_t t_SpeechSpeed = -1;
    std::int32_t t_SpeechVolume = 100;

    // Start-up: the highest PID index searched, the factory settings and a fresh cycle.
    void Param_ALL_Clear(std::int32_t highestPid);
    // Factory settings (also the settings window's reset); texts the defaults do not name stay.
    void Param_SpeechSetting_Clear();
    // At connect: rate and volume to the engine (when there is one), a fresh cycle, a recount.
    void PID_DATA_ALL_Clear();

    // Once per tick while connected: starts at most one utterance, never blocks.
    void SpeakSpeech(const ELM327_Info& device);
    // cmd 1 from the start of the table, 2 after the current counter; 1 found, else 0.
    std::int32_t search_PID(std::int32_t cmd, const ELM327_Info& device);
    std::int32_t search_OP(std::int32_t cmd, const ELM327_Info& device);
    // The utterance for the current table and counter.
    QString utterance(const ELM327_Info& device) const;

    template <std::size_t Size>
    static void Arayy_ALL_Data_Long(std::int32_t Arayy_MAX, std::int32_t Data_i, IndexedTable<std::int32_t, Size>& Arayy)
    {
        Arayy.fillUpTo(Arayy_MAX, Data_i);
    }

    VELKARI_INDEXED_PROPERTY(std::int32_t, PID_On, PidIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, PID_On_1st, PidIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, PID_On_2nd, PidIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, OP_On, OpIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, OP_On_1st, OpIndexMax)
    VELKARI_INDEXED_PROPERTY(std::int32_t, OP_On_2nd, OpIndexMax)
    VELKARI_INDEXED_PROPERTY(QString, PID_Name_1st, PidIndexMax)
    VELKARI_INDEXED_PROPERTY(QString, PID_Name_2nd, PidIndexMax)
    VELKARI_INDEXED_PROPERTY(QString, OP_Name_1st, OpIndexMax)
    VELKARI_INDEXED_PROPERTY(QString, OP_Name_2nd, OpIndexMax)

private:
    void Count_Speech_Items();
    void Set_Default_Speech_Name();
    void Set_Default_Speech_Unit();
    // Finds the next value after an utterance started (or after a reset); true when found.
    bool chooseNext(const ELM327_Info& device);
    // Whether the value the counters point at holds a reading in the tick now running.
    bool currentIsReading(const ELM327_Info& device) const;
};

} // namespace velkari

