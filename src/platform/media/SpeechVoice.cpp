/*
 * Speaks text on a worker thread. Speak leaves the text, rate and volume in a one-place mailbox
 * and wakes Worker::run, which synthesises without holding the mutex, plays the result and waits
 * for its end. A newer Speak overwrites the mailbox and stops the sound, so there is no queue and
 * the latest text wins. Worker::mutex guards the mailbox and the busy and quit flags, while eSpeak
 * has its own process-wide lock.
 */
#include "SpeechVoice.h"

#include "AudioOutput.h"
#include "KanaReading.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace velkari {
namespace {
// eSpeak keeps global state: every call into it goes through this lock.
std::mutex& espeakLock()
{
    static std::mutex m;
    return m;
}

int espeakSampleRate()
{
    // Initialises eSpeak once; 0 stands for failure and is kept for the rest of the process.
    static const int rate = [] {
        std::lock_guard<std::mutex> guard(espeakLock());
        const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
        if (r <= 0 || espeak_SetVoiceByName("ja") != EE_OK)
            return 0;
        return r;
    }();
    return rate;
}

// eSpeak hands over samples in pieces; user_data is the byte array passed to espeak_Synth.
// Returning 0 lets the synthesis go on.
int collect(short* samples, int count, espeak_EVENT* events)
{
    if (samples && count > 0 && events && events->user_data) {
        auto* out = static_cast<QByteArray*>(events->user_data);
        out->append(reinterpret_cast<const char*>(samples), count * static_cast<int>(sizeof(short)));
    }
    return 0;
}

// The engine's rate of -10..10 steps the speaking speed geometrically around eSpeak's default.
int wordsPerMinute(int rate)
{
    // Rate 0 gives 175 words a minute, 10 gives 378 and -10 gives 81.
    const double wpm = 175.0 * std::pow(1.08, std::clamp(rate, -10, 10));
    return static_cast<int>(std::lround(wpm));
}

// The sound at the given volume of 0..100.
QByteArray scaled(QByteArray pcm, int volume)
{
    // The gain never exceeds 1, so a scaled sample still fits a short: at volume 50, 1001 becomes
    // 501.
    const double gain = std::clamp(volume, 0, 100) / 100.0;
    auto* samples = reinterpret_cast<short*>(pcm.data());
    for (int i = 0; i < pcm.size() / 2; ++i)
        samples[i] = static_cast<short>(std::lround(samples[i] * gain));
    return pcm;
}
} // namespace

struct SpeechVoice::Worker {
    std::unique_ptr<KanaReading> kana;
    AudioOutput output;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done; // signalled whenever an utterance ends
    QString pendingText;
    bool pending = false;
    bool busy = false; // synthesising or playing the utterance picked up last
    bool quit = false;
    int rate = 0;
    int volume = 100;
    std::thread thread;
    const SpeechVoice* owner = nullptr;

    bool idle() const { return !pending && !busy; }

    void run()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return quit || pending; });
            if (quit)
                return;
            // The job is copied and pending cleared under the lock, so a Speak during synthesis
            // shows up as a new request.
            const QString text = pendingText;
            const int jobRate = rate;
            const int jobVolume = volume;
            pending = false;
            busy = true;
            lock.unlock();
            const Synthesis s = owner->synthesizeAt(text, jobRate);
            AudioOutput::Format format;
            format.sampleRate = s.sampleRate;
            const QByteArray pcm = scaled(s.pcm, jobVolume);
            lock.lock();
            // A request or quit that came during synthesis drops this sound. The check and play
            // share one hold of the mutex, so the stop() in Speak comes either before the check,
            // which then sees pending, or after play, which it cuts off.
            if (!pending && !quit) {
                output.play(pcm, format, false);
                lock.unlock();
                output.waitUntilStopped(); // a new utterance or the end of the voice stops it early
                lock.lock();
            }
            busy = false;
            done.notify_all();
        }
    }
};

std::unique_ptr<SpeechVoice> SpeechVoice::create()
{
    if (espeakSampleRate() <= 0)
        return nullptr;
    auto kana = KanaReading::open();
    if (!kana)
        return nullptr;
    std::unique_ptr<SpeechVoice> voice(new SpeechVoice());
    // The worker reads kana and owner, so both are set before its thread starts.
    voice->worker_->kana = std::move(kana);
    voice->worker_->owner = voice.get();
    voice->worker_->thread = std::thread([w = voice->worker_.get()] { w->run(); });
    return voice;
}

SpeechVoice::SpeechVoice() : worker_(std::make_unique<Worker>()) {}

SpeechVoice::~SpeechVoice()
{
    {
        std::lock_guard<std::mutex> guard(worker_->mutex);
        worker_->quit = true;
        worker_->output.stop();
    }
    worker_->wake.notify_all();
    // The thread uses this object through owner, so it must end before the members go.
    if (worker_->thread.joinable())
        worker_->thread.join();
    worker_->output.stop();
}

void SpeechVoice::Speak(const QString& text, int)
{
    std::lock_guard<std::mutex> guard(worker_->mutex);
    worker_->output.stop();
    worker_->pendingText = text;
    // Copied here because the worker must not read the public fields while the caller changes
    // them.
    worker_->rate = Rate;
    worker_->volume = Volume;
    worker_->pending = true;
    worker_->wake.notify_all();
}

bool SpeechVoice::WaitUntilDone(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(worker_->mutex);
    // The predicate is tested before any waiting, so 0 or a negative time-out only polls.
    return worker_->done.wait_for(lock, std::chrono::milliseconds(std::max(0, timeoutMs)), [this] { return worker_->idle(); });
}

QString SpeechVoice::reading(const QString& text) const
{
    return worker_->kana ? worker_->kana->read(text) : text;
}

SpeechVoice::Synthesis SpeechVoice::synthesize(const QString& text) const
{
    int rate = 0;
    {
        std::lock_guard<std::mutex> guard(worker_->mutex);
        // The rate of the last Speak, or 0 before the first.
        rate = worker_->rate;
    }
    return synthesizeAt(text, rate);
}

SpeechVoice::Synthesis SpeechVoice::synthesizeAt(const QString& text, int rate) const
{
    Synthesis s;
    s.sampleRate = espeakSampleRate();
    if (s.sampleRate <= 0)
        return s;
    const QByteArray utf8 = reading(text).toUtf8();
    std::lock_guard<std::mutex> guard(espeakLock());
    espeak_SetSynthCallback(&collect);
    espeak_SetParameter(espeakRATE, wordsPerMinute(rate), 0);
    // The size counts the terminating zero. s.pcm is filled through the callback, so it must stay
    // in place until espeak_Synchronize returns.
    espeak_Synth(utf8.constData(), static_cast<size_t>(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                 espeakCHARS_UTF8, nullptr, &s.pcm);
    espeak_Synchronize();
    return s;
}

} // namespace velkari
