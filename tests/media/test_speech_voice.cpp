#include "platform/media/SpeechVoice.h"

#include <gtest/gtest.h>

using namespace velkari;

TEST(SpeechVoice, ReadsKanjiAsKanaPronunciation)
{
    auto voice = SpeechVoice::create();
    ASSERT_NE(voice, nullptr) << "no Japanese voice: MeCab or eSpeak NG missing";
    EXPECT_EQ(voice->reading(QStringLiteral("エンジン回転数は")), QStringLiteral("エンジンカイテンスーワ"));
    EXPECT_EQ(voice->reading(QStringLiteral("12.5")), QStringLiteral("12.5"));
}

TEST(SpeechVoice, AKanjiSentenceSynthesisesAsLongAsItsSpokenReading)
{
    auto voice = SpeechVoice::create();
    ASSERT_NE(voice, nullptr);
    const QString sentence = QStringLiteral("水温は八十度です");
    const auto spoken = voice->synthesize(sentence);
    const auto kana = voice->synthesize(QStringLiteral("スイオンワハチジュードデス"));
    ASSERT_GT(spoken.sampleRate, 0);
    ASSERT_GT(kana.seconds(), 0.5);
    // The reading, not a character-by-character spelling of unknown kanji.
    EXPECT_NEAR(spoken.seconds(), kana.seconds(), kana.seconds() * 0.1);
    EXPECT_LT(spoken.seconds(), 4.0);
}

TEST(SpeechVoice, SpeakReturnsAtOnceAndFinishes)
{
    auto voice = SpeechVoice::create();
    ASSERT_NE(voice, nullptr);
    voice->Speak(QStringLiteral("起動します"), SpeechVoice::SVSFlagsAsync);
    // Whether a device plays it or not, the engine ends the utterance by itself.
    EXPECT_TRUE(voice->WaitUntilDone(10000));
}

TEST(SpeechVoice, ATimeOutOfZeroAnswersAtOnceAndAWaitSeesEveryUtteranceEnd)
{
    auto voice = SpeechVoice::create();
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->WaitUntilDone(0)); // nothing spoken yet
    // Long enough that even without a sound device its synthesis outlasts the next call.
    voice->Speak(QStringLiteral("水温は八十度です。").repeated(40), SpeechVoice::SVSFlagsAsync);
    EXPECT_FALSE(voice->WaitUntilDone(0));
    // A second utterance cuts off the first; the wait lasts until that one has ended too.
    voice->Speak(QStringLiteral("起動します"), SpeechVoice::SVSFlagsAsync);
    EXPECT_TRUE(voice->WaitUntilDone(10000));
    EXPECT_TRUE(voice->WaitUntilDone(0));
}
