#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

namespace velkari {

// The read-aloud engine: Japanese text is read into kana, synthesised in memory and played
// in the background. Speak never blocks the window thread.
class SpeechVoice {
public:
    // Speak flag: return at once while the engine speaks.
    static constexpr int SVSFlagsAsync = 1;

    struct Synthesis {
        QByteArray pcm; // signed 16-bit mono
        int sampleRate = 0;
        double seconds() const { return sampleRate > 0 ? pcm.size() / 2.0 / sampleRate : 0.0; }
    };

    // Null when no Japanese voice can be opened ("not installed").
    static std::unique_ptr<SpeechVoice> create();
    ~SpeechVoice();
    SpeechVoice(const SpeechVoice&) = delete;
    SpeechVoice& operator=(const SpeechVoice&) = delete;

    int Rate = 0;     // -10 .. 10
    int Volume = 100; // 0 .. 100

    // Starts an utterance; any utterance still playing is cut off.
    void Speak(const QString& text, int flags = SVSFlagsAsync);
    // True when all speech has ended; with a time-out of 0 it answers at once.
    bool WaitUntilDone(int timeoutMs);

    // Kana reading then synthesis, without playing; used by Speak and by checks.
    Synthesis synthesize(const QString& text) const;
    QString reading(const QString& text) const;

private:
    SpeechVoice();
    Synthesis synthesizeAt(const QString& text, int rate) const;
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

} // namespace velkari
