#pragma once
#include <QString>

#include <memory>

namespace velkari {

// The speech engine object as the read-aloud model uses it.
class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;
    virtual void setRate(int rate) = 0;       // -10 to 10
    virtual void setVolume(int volume) = 0;   // 0 to 100
    // True when all speech has ended; with a time-out of 0 it answers at once.
    virtual bool WaitUntilDone(int timeoutMs) = 0;
    // Flag 1: starts the utterance and returns at once.
    virtual void Speak(const QString& text, int flags) = 0;
};

// The platform's Japanese voice behind the interface; null when no voice can be opened.
std::unique_ptr<SpeechEngine> createSpeechVoiceEngine();

} // namespace velkari
