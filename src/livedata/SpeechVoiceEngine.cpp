/*
 * Connects the speech interface to the platform voice by passing each call straight on. The
 * factory gives null when no voice can be created, so an adapter made here holds a voice, and its
 * methods use it without checking. The adapter owns the voice and releases it with itself.
 */
#include "livedata/SpeechEngine.h"

#include "platform/media/SpeechVoice.h"

namespace velkari {
namespace {

class SpeechVoiceEngine final : public SpeechEngine {
public:
    explicit SpeechVoiceEngine(std::unique_ptr<SpeechVoice> voice) : voice_(std::move(voice)) {}

    void setRate(int rate) override { voice_->Rate = rate; }
    void setVolume(int volume) override { voice_->Volume = volume; }
    bool WaitUntilDone(int timeoutMs) override { return voice_->WaitUntilDone(timeoutMs); }
    void Speak(const QString& text, int flags) override { voice_->Speak(text, flags); }

private:
    std::unique_ptr<SpeechVoice> voice_;
};

} // namespace

std::unique_ptr<SpeechEngine> createSpeechVoiceEngine()
{
    auto voice = SpeechVoice::create();
    if (!voice)
        return nullptr;
    return std::make_unique<SpeechVoiceEngine>(std::move(voice));
}

} // namespace velkari
