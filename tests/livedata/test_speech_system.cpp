/*
 * Checks the model that reads vehicle values aloud, tick by tick, against a fake engine that logs
 * what it is told. The SpeakSpeech tests set device readings and speech switches, reset the cycle
 * with PID_DATA_ALL_Clear, then call SpeakSpeech once per tick and look at the shared log. The
 * reset has to follow the switches, because it counts the values that are on, and the attaching of
 * the engine, because it hands over rate and volume. The device clock stands still during the
 * ticks, so a reading marked as taken now stays current until a test takes it away.
 */
#include "livedata/SpeechSystem.h"
#include "core/ELM327_Info.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace velkari;

namespace {

// The engine as the read-aloud model drives it: each utterance lasts a number of idle checks.
class FakeEngine : public SpeechEngine {
public:
    // Shared with the fixture, because the speech model owns the engine and a test may drop it.
    // Rate and volume start at 99, a number no test applies, so 99 means never set.
    struct Log {
        QStringList spoken;
        int rate = 99;
        int volume = 99;
        int doneChecks = 0;
    };
    FakeEngine(std::shared_ptr<Log> log, int checksPerUtterance) : log_(std::move(log)), length_(checksPerUtterance) {}

    void setRate(int rate) override { log_->rate = rate; }
    void setVolume(int volume) override { log_->volume = volume; }
    // Time passes only when the model asks. With a length of 3, Speak sets busy_ to 3 and the next
    // checks answer false, false, true; with a length of 0 each check answers true. The test for 0
    // comes first so that busy_ cannot go negative. The expected timeout of 0 means that a tick
    // may ask but not wait.
    bool WaitUntilDone(int timeoutMs) override
    {
        EXPECT_EQ(timeoutMs, 0);
        ++log_->doneChecks;
        return busy_ == 0 || --busy_ == 0;
    }
    void Speak(const QString& text, int flags) override
    {
        EXPECT_EQ(flags, 1);
        log_->spoken << text;
        // A new utterance restarts the countdown; it does not add to what was left.
        busy_ = length_;
    }

private:
    std::shared_ptr<Log> log_;
    int length_;
    int busy_ = 0;
};

// With the default of 0 checks the engine is idle at once, so a value is spoken in the tick that
// finds it and a test sees the search order alone. A larger number makes found values wait.
struct SpeechFixture {
    SpeechFixture(int checksPerUtterance = 0)
    {
        device.Param_ALL_Clear();
        // The limit is read from the device that was just cleared. The engine is attached after
        // this call, so the log keeps its 99s until a reset applies the settings.
        speech.Param_ALL_Clear(device.Enabled_Mode1_PIDs_MAX);
        speech.objSpeech = std::make_unique<FakeEngine>(log, checksPerUtterance);
        // The battery and the derived values stand as read in the tick now running (clock 0).
        device.set_PID_Receive_Read(0, 1);
        for (std::int32_t k = 0; k <= ELM327_Info::DerivedIndexMax; ++k)
            device.set_OP_Computed_time(k, device.t_nowtime);
    }
    // A value the vehicle supplies, read in the tick now running.
    void supply(std::int32_t pid, double value)
    {
        // Supported, polled, valued and read are separate states, and supply() sets them together.
        // The speech switch is not among them: a test sets that itself.
        device.set_Enabled_Mode1_PIDs(pid, 1);
        device.set_PID_Receive_Enabled(pid, 1);
        device.set_PID_Receive_MakedData(pid, value);
        device.set_PID_Receive_Read(pid, 1);
    }
    // Connect, then a number of ticks.
    QStringList speak(int ticks)
    {
        // Recounts the values that are on and starts the cycle from its beginning, so switches
        // must be set before this call. The log is not emptied: a second speak() returns the
        // utterances of both runs.
        speech.PID_DATA_ALL_Clear();
        for (int i = 0; i < ticks; ++i)
            speech.SpeakSpeech(device);
        return log->spoken;
    }

    ELM327_Info device;
    SpeechSystem speech;
    std::shared_ptr<FakeEngine::Log> log = std::make_shared<FakeEngine::Log>();
};

TEST(SpeechDefaults, HoldTheFactoryTextsAndSwitches)
{
    SpeechFixture f;
    EXPECT_EQ(f.speech.t_SpeechSpeed, -1);
    EXPECT_EQ(f.speech.t_SpeechVolume, 100);
    EXPECT_EQ(f.speech.PID_Name_1st(0), QStringLiteral("バッテリーでんあつ"));
    EXPECT_EQ(f.speech.PID_Name_2nd(0x10), QStringLiteral("グラム パー セック"));
    EXPECT_EQ(f.speech.PID_Name_1st(0x14), QStringLiteral("オーツーセンサ\u3000バンク１センサ１"));
    EXPECT_EQ(f.speech.PID_Name_1st(0x3C), QStringLiteral("しょくばいオンド バンク１センサ１"));
    EXPECT_EQ(f.speech.PID_Name_2nd(0x03), QString());
    EXPECT_EQ(f.speech.OP_Name_1st(3), QString());
    EXPECT_EQ(f.speech.OP_Name_2nd(4), QStringLiteral("かいてん      "));
    EXPECT_EQ(f.speech.PID_Name_1st(0x02), QString());
    // 0 and 256 are the ends of the table; 257 below is the first index past it and reads as 0.
    for (std::int32_t i : {0, 0x0D, 256}) {
        EXPECT_EQ(f.speech.PID_On(i), 0);
        EXPECT_EQ(f.speech.PID_On_1st(i), 1);
        EXPECT_EQ(f.speech.PID_On_2nd(i), 1);
    }
    EXPECT_EQ(f.speech.OP_On_2nd(4), 1);
    EXPECT_EQ(f.speech.PID_On(257), 0) << "outside the table";
}

TEST(SpeechDefaults, TheResetRestoresNamedTextsAndKeepsTheOthers)
{
    SpeechFixture f;
    f.speech.set_PID_Name_1st(0x0D, QStringLiteral("車速"));
    // 0x02 has no factory text, so the reset has nothing to put back and this one stays, while
    // 0x0D gets its own again.
    f.speech.set_PID_Name_1st(0x02, QStringLiteral("凍結フレーム"));
    f.speech.set_PID_On(0x0D, 1);
    f.speech.set_OP_On_1st(2, 0);
    f.speech.t_SpeechSpeed = 7;
    // Only one value is switched on here, so a recount could not give 5 by chance.
    f.speech.SpeechCounts = 5;
    f.speech.Param_SpeechSetting_Clear();
    EXPECT_EQ(f.speech.PID_Name_1st(0x0D), QStringLiteral("ソクど"));
    EXPECT_EQ(f.speech.PID_Name_1st(0x02), QStringLiteral("凍結フレーム"));
    EXPECT_EQ(f.speech.PID_On(0x0D), 0);
    EXPECT_EQ(f.speech.OP_On_1st(2), 1);
    EXPECT_EQ(f.speech.t_SpeechSpeed, -1);
    EXPECT_EQ(f.speech.SpeechCounts, 5) << "the reset does not recount";
}

TEST(SpeechCount, CountsSwitchedOnValuesUpToTheHighestPid)
{
    SpeechFixture f;
    f.speech.set_PID_On(0, 1);
    f.speech.set_PID_On(63, 1);
    f.speech.set_PID_On(64, 1);
    f.speech.set_PID_On(0x0C, 2);  // only 1 counts as on
    f.speech.set_OP_On(4, 1);
    f.speech.PID_DATA_ALL_Clear();
    // The three are PID 0, PID 63 and derived value 4. PID 64 lies past the highest index, and
    // 0x0C holds a 2.
    EXPECT_EQ(f.speech.SpeechCounts, 3);
}

TEST(SpeakSpeech, CyclesThroughQualifyingPidsThenDerivedValues)
{
    SpeechFixture f;
    f.supply(0x0C, 812.5);
    f.supply(0x0D, 60);
    f.supply(0x05, 80);  // supplied but not switched on for speech
    f.device.set_OP_Enabled(0, 1);
    f.device.set_OP_MakeData(0, 1.5);
    f.speech.set_PID_On(0x0C, 1);
    f.speech.set_PID_On(0x0D, 1);
    f.speech.set_OP_On(0, 1);
    // The order follows the index, not the supply() calls, and derived values come after the PIDs.
    // Tick 4 is already back at 0x0C: after the derived value the cycle restarts without a silent
    // tick.
    EXPECT_EQ(f.speak(4), (QStringList{"エンジンかいてんすう、812.5カイテン", "ソクど、60キロ",
                                       "かそくど、1.5メートル パァ セック スケア", "エンジンかいてんすう、812.5カイテン"}));
}

TEST(SpeakSpeech, SkipsValuesTheVehicleDoesNotSupply)
{
    struct Case {
        const char* name;
        std::uint8_t supported;
        std::int32_t polled;
    };
    const Case cases[] = {{"not supported", 0, 1}, {"not polled", 1, 0}};
    for (const Case& c : cases) {
        SpeechFixture f;
        f.supply(0x0D, 60);
        f.device.set_Enabled_Mode1_PIDs(0x0C, c.supported);
        f.device.set_PID_Receive_Enabled(0x0C, c.polled);
        f.speech.set_PID_On(0x0C, 1);
        f.speech.set_PID_On(0x0D, 1);
        // Three ticks give two utterances, at ticks 1 and 3: with the speed alone left, the search
        // finds nothing in tick 2.
        EXPECT_EQ(f.speak(3), (QStringList{"ソクど、60キロ", "ソクど、60キロ"})) << c.name;
    }
}

TEST(SpeakSpeech, TheBatteryIsSpokenOnlyWhileItIsRead)
{
    for (std::int32_t check : {0, 1}) {
        SpeechFixture f;
        // The fixture has already marked the battery as read, so this field alone decides between
        // the two cases. The battery needs no supply() call.
        f.device.t_BATT_Check = check;
        f.device.BattVoltMaked = 12.5;
        f.speech.set_PID_On(0, 1);
        // With one value the search finds nothing on every second tick, between two utterances.
        const QStringList spoken = f.speak(5);
        EXPECT_EQ(spoken.size(), check == 1 ? 3 : 0);
        if (check == 1) {
            EXPECT_EQ(spoken.front(), QStringLiteral("バッテリーでんあつ、12.5ボルト"));
        }
    }
}

// A value not read in the tick is passed over: the cycle goes on with the next one that is.
TEST(SpeakSpeech, AValueNotReadInTheTickIsNeverSpoken)
{
    struct Case {
        const char* name;
        std::function<void(ELM327_Info&)> unread;
        QStringList spoken;
    };
    const QString speed = QStringLiteral("ソクど、60キロ");
    const QString acceleration = QStringLiteral("かそくど、1.5メートル パァ セック スケア");
    const QString battery = QStringLiteral("バッテリーでんあつ、12.5ボルト");
    const Case cases[] = {
        {"everything read", [](ELM327_Info&) {}, {battery, speed, acceleration, battery}},
        {"the battery never read", [](ELM327_Info& d) { d.set_PID_Receive_Read(0, 0); }, {speed, acceleration, speed, acceleration}},
        {"the speed's last poll failed, so nothing was derived from it",
         [](ELM327_Info& d) {
             // Speed and acceleration fall away together, which leaves the battery alone: spoken
             // at ticks 1 and 3, silent at 2 and 4.
             d.set_PID_Receive_Read(0x0D, 0);
             d.set_OP_Computed_time(0, -1);
         },
         {battery, battery}},
        {"the speed came due and was not asked for (its group not polled)",
         [](ELM327_Info& d) { d.t_nowtime = d.PID_Receive_cycle(0x0D); }, {battery, battery}},
        // With nothing after the speed the search finds nothing in one tick, then starts again.
        {"the acceleration computed in an earlier tick", [](ELM327_Info& d) { d.set_OP_Computed_time(0, -100); },
         {battery, speed, battery}},
    };
    for (const Case& c : cases) {
        SpeechFixture f;
        f.device.t_BATT_Check = 1;
        f.device.BattVoltMaked = 12.5;
        f.supply(0x0D, 60);
        f.device.set_OP_Enabled(0, 1);
        f.device.set_OP_MakeData(0, 1.5);
        f.speech.set_PID_On(0, 1);
        f.speech.set_PID_On(0x0D, 1);
        f.speech.set_OP_On(0, 1);
        // Runs after everything was marked read, so a case takes away just its own reading. The
        // case that moves the clock also leaves the acceleration's computing time behind at 0, so
        // that value drops out along with the speed.
        c.unread(f.device);
        // The battery stays read across the ticks, whose clock does not move here.
        if (f.device.t_nowtime != 0)
            f.device.BattVolt_lasttime = f.device.t_nowtime;
        EXPECT_EQ(f.speak(4), c.spoken) << c.name;
    }
}

TEST(SpeakSpeech, AValueWhoseReadFailsWhileTheEngineSpeaksIsPassedOver)
{
    // With two checks per utterance the engine is still busy at the check in tick 2 and done at
    // the one in tick 3. In between, the waiting value can lose its reading.
    SpeechFixture f(2);
    f.supply(0x0C, 812.5);
    f.supply(0x0D, 60);
    f.speech.set_PID_On(0x0C, 1);
    f.speech.set_PID_On(0x0D, 1);
    EXPECT_EQ(f.speak(1), QStringList{QStringLiteral("エンジンかいてんすう、812.5カイテン")});
    f.speech.SpeakSpeech(f.device); // the speed is found, the engine still speaks
    EXPECT_EQ(f.speech.SpeechWait_Flag, 1);
    f.device.set_PID_Receive_Read(0x0D, 0);
    f.speech.SpeakSpeech(f.device); // idle now: the speed has lost its reading
    // The waiting value is dropped, not spoken late: its reading is judged again once the engine
    // is idle, and the flag falls from 1 to 0 although nothing was said.
    EXPECT_EQ(f.log->spoken.size(), 1);
    EXPECT_EQ(f.speech.SpeechWait_Flag, 0);
    f.speech.SpeakSpeech(f.device);
    EXPECT_EQ(f.log->spoken.last(), QStringLiteral("エンジンかいてんすう、812.5カイテン"));
}

TEST(SpeakSpeech, WaitsForTheEngineAndStartsAtMostOneUtterancePerTick)
{
    // Tick 2 finds nothing and does not ask the engine, so the three checks fall in ticks 3, 4 and
    // 5. The utterances therefore start in ticks 1, 5 and 9.
    SpeechFixture f(3);
    f.device.t_BATT_Check = 1;
    f.speech.set_PID_On(0, 1);
    f.speech.PID_DATA_ALL_Clear();
    // Found again at tick 3, then held until the engine reports the end at tick 5.
    const int expectedAfterTick[] = {1, 1, 1, 1, 2, 2, 2, 2, 3};
    for (int spoken : expectedAfterTick) {
        f.speech.SpeakSpeech(f.device);
        EXPECT_EQ(f.log->spoken.size(), spoken);
    }
    EXPECT_EQ(f.speech.SpeechWait_Flag, 0);
}

TEST(SpeakSpeech, ThePrefixAndSuffixSwitchesShapeTheText)
{
    struct Case {
        std::int32_t first;
        std::int32_t second;
        const char* text;
    };
    // The comma belongs to the prefix: without the prefix the text starts at the number, and
    // without the suffix it ends there.
    const Case cases[] = {{1, 1, "ソクど、60キロ"}, {0, 1, "60キロ"}, {1, 0, "ソクど、60"}, {0, 0, "60"}};
    for (const Case& c : cases) {
        SpeechFixture f;
        f.supply(0x0D, 60);
        f.speech.set_PID_On(0x0D, 1);
        f.speech.set_PID_On_1st(0x0D, c.first);
        f.speech.set_PID_On_2nd(0x0D, c.second);
        EXPECT_EQ(f.speak(1), QStringList{QString::fromUtf8(c.text)});
    }
}

TEST(SpeakSpeech, DistanceIsSpokenAsTheWholeCount)
{
    SpeechFixture f;
    f.supply(0x0D, 40);
    f.device.set_OP_Enabled(1, 1);
    // The spoken number comes from this counter; no set_OP_MakeData call is needed for derived
    // value 1.
    f.device.odd_met_Cnt1 = 1234;
    f.speech.set_OP_On(1, 1);
    EXPECT_EQ(f.speak(1), QStringList{QStringLiteral("きょり、1234メートル")});
}

TEST(SpeakSpeech, DerivedValuesNeedTheirSourcePid)
{
    struct Case {
        std::int32_t k;
        std::int32_t sourcePid;
    };
    // The fixture has stamped the derived values as computed now, so the first speak() lacks only
    // the source PID. Both calls share one log, which is empty after the first, so the size of 1
    // is the second call's own utterance.
    for (const Case& c : {Case{0, 0x0D}, Case{2, 0x33}, Case{3, 0x0D}, Case{4, 0x0D}}) {
        SpeechFixture f;
        f.device.set_OP_Enabled(c.k, 1);
        f.speech.set_OP_On(c.k, 1);
        EXPECT_TRUE(f.speak(1).isEmpty()) << c.k;
        f.supply(c.sourcePid, 1);
        EXPECT_EQ(f.speak(1).size(), 1) << c.k;
    }
}

TEST(SpeakSpeech, APidAboveTheHighestIndexIsNeverSpoken)
{
    SpeechFixture f;
    f.supply(0x40, 5);
    f.speech.set_PID_On(0x40, 1);
    // 0x40 is 64, one past the highest index. Even with a reading and its switch on it is not
    // found, so no idle check is made either.
    EXPECT_TRUE(f.speak(3).isEmpty());
    EXPECT_EQ(f.log->doneChecks, 0);
}

TEST(SpeakSpeech, WithNothingSwitchedOnTheEngineIsNeverAsked)
{
    SpeechFixture f;
    // A reading is on offer, so the silence comes from the switches.
    f.supply(0x0D, 60);
    f.speak(5);
    EXPECT_EQ(f.log->doneChecks, 0);
    EXPECT_TRUE(f.log->spoken.isEmpty());
}

TEST(SpeakSpeech, WithoutAnEngineObjectNothingHappens)
{
    SpeechFixture f;
    f.supply(0x0D, 60);
    f.speech.set_PID_On(0x0D, 1);
    f.speech.objSpeech.reset();
    f.speak(3);
    // The flag is still -1, neither the 1 of a waiting value nor the 0 left after an utterance,
    // and the search has not moved.
    EXPECT_EQ(f.speech.SpeechWait_Flag, -1);
    EXPECT_EQ(f.speech.SpeechCounterPID, 0);
}

TEST(SpeechConnect, AppliesRateAndVolumeOnlyAtTheReset)
{
    SpeechFixture f;
    f.speech.t_SpeechSpeed = 4;
    f.speech.t_SpeechVolume = 30;
    // Setting the fields does not reach the engine; the reset below hands both over.
    EXPECT_EQ(f.log->rate, 99);
    f.speech.PID_DATA_ALL_Clear();
    EXPECT_EQ(f.log->rate, 4);
    EXPECT_EQ(f.log->volume, 30);
}

} // namespace
