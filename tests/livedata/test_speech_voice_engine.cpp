/*
 * Runs the speech model with the real Japanese voice. CoolantSpeech prepares a model with one
 * value, 80, under a kanji name; one test compares the length of its synthesised text with the
 * same words in kana, the other sends it through the platform engine in a single tick.
 */
#include "livedata/SpeechEngine.h"
#include "livedata/SpeechSystem.h"
#include "platform/media/SpeechVoice.h"
#include "core/ELM327_Info.h"

#include <gtest/gtest.h>

using namespace velkari;

namespace {

struct CoolantSpeech {
    CoolantSpeech()
    {
        device.Param_ALL_Clear();
        device.set_Enabled_Mode1_PIDs(0x05, 1);
        device.set_PID_Receive_Enabled(0x05, 1);
        device.set_PID_Receive_MakedData(0x05, 80);
        device.set_PID_Receive_Read(0x05, 1); // read in the tick now running
        speech.Param_ALL_Clear(device.Enabled_Mode1_PIDs_MAX);
        speech.set_PID_On(0x05, 1);
        speech.set_PID_Name_1st(0x05, QStringLiteral("冷却水温"));
        speech.PID_DATA_ALL_Clear();
        // Chooses 0x05 by hand, so that utterance() can build its text without an engine or a
        // tick.
        speech.search_PID(1, device);
        speech.PID_OP_Flag = 1;
    }
    ELM327_Info device;
    SpeechSystem speech;
};

TEST(SpeechVoiceEngine, AnUtteranceWithAKanjiNameSynthesisesAsItsReading)
{
    auto voice = SpeechVoice::create();
    ASSERT_NE(voice, nullptr) << "no Japanese voice: MeCab or eSpeak NG missing";
    CoolantSpeech s;
    const QString utterance = s.speech.utterance(s.device);
    ASSERT_EQ(utterance, QStringLiteral("冷却水温、80ド"));
    const auto spoken = voice->synthesize(utterance);
    const auto kana = voice->synthesize(QStringLiteral("レイキャクスイオン、ハチジュード"));
    // Two empty recordings would also match in length, so the reference must last a while first.
    ASSERT_GT(kana.seconds(), 0.5);
    // Spelled out, each of the four kanji would take longer than its part of the reading.
    EXPECT_NEAR(spoken.seconds(), kana.seconds(), kana.seconds() * 0.2);
}

TEST(SpeechVoiceEngine, SpeaksThroughThePlatformVoiceWithoutWaiting)
{
    // Set before the engine exists, because SDL reads the driver name when audio starts.
    qputenv("SDL_AUDIODRIVER", "dummy");
    CoolantSpeech s;
    s.speech.objSpeech = createSpeechVoiceEngine();
    ASSERT_NE(s.speech.objSpeech, nullptr);
    // The constructor's reset ran without an engine; this one gives it rate and volume.
    s.speech.PID_DATA_ALL_Clear();
    s.speech.SpeakSpeech(s.device);
    EXPECT_EQ(s.speech.SpeechWait_Flag, 0);
    EXPECT_TRUE(s.speech.objSpeech->WaitUntilDone(10000));
}

} // namespace
