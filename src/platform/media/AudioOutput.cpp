/*
 * Plays one sound at a time through an SDL2 device opened for that sound. playWav decodes a file
 * and hands the PCM to play, which fills State and starts the device; SDL's audio thread then
 * pulls bytes through State::feed until the data ends or stop closes the device. Both endings go
 * through markStopped, which wakes waitUntilStopped. The PCM and loop flag change only while no
 * device is open, so feed reads them without a lock.
 */
#include "AudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>

namespace velkari {

struct AudioOutput::State {
    SDL_AudioDeviceID device = 0;
    QByteArray pcm;
    bool loop = false;
    int position = 0; // guarded by the SDL audio lock
    std::atomic<bool> playing{false};
    // Never held while the device closes, so the callback may take it.
    std::mutex stateLock;
    std::condition_variable stopped;

    void markStopped()
    {
        {
            // Changed under the lock so that a waiter cannot test the flag, miss the notification
            // and then sleep on.
            std::lock_guard<std::mutex> guard(stateLock);
            playing = false;
        }
        stopped.notify_all();
    }

    // Called by SDL for the next len bytes. A looping sound may wrap within one call: with 3000
    // bytes of PCM and len 4096, it copies 3000, rewinds, copies 1096 and leaves position at 1096.
    static void feed(void* self, Uint8* out, int len)
    {
        auto* s = static_cast<State*>(self);
        int written = 0;
        while (written < len && s->playing.load()) {
            const int left = static_cast<int>(s->pcm.size()) - s->position;
            if (left <= 0) {
                // Without the empty check a looping sound of no bytes would rewind forever.
                if (s->loop && !s->pcm.isEmpty()) {
                    s->position = 0;
                    continue;
                }
                s->markStopped();
                break;
            }
            const int n = std::min(left, len - written);
            std::memcpy(out + written, s->pcm.constData() + s->position, static_cast<size_t>(n));
            s->position += n;
            written += n;
        }
        if (written < len)
            std::memset(out + written, 0, static_cast<size_t>(len - written));
    }
};

namespace {
bool audioReady()
{
    // Tried once per process; a failure is remembered too.
    static const bool ready = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    return ready;
}
} // namespace

AudioOutput::AudioOutput() : state_(std::make_unique<State>()) {}

AudioOutput::~AudioOutput()
{
    stop();
}

bool AudioOutput::play(const QByteArray& pcm, const Format& format, bool loop)
{
    stop();
    if (pcm.isEmpty() || !audioReady())
        return false;
    SDL_AudioSpec want{};
    want.freq = format.sampleRate;
    want.format = format.sdlFormat ? format.sdlFormat : AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(std::clamp(format.channels, 1, 8));
    want.samples = 2048;
    want.callback = &State::feed;
    want.userdata = state_.get();
    state_->pcm = pcm;
    state_->loop = loop;
    state_->position = 0;
    {
        // Set before the device is unpaused, or the first callback would find nothing to play.
        std::lock_guard<std::mutex> guard(state_->stateLock);
        state_->playing = true;
    }
    // SDL converts our format to the device's; we always hand it the format we opened with.
    state_->device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (state_->device == 0) {
        state_->markStopped();
        return false;
    }
    SDL_PauseAudioDevice(state_->device, 0);
    return true;
}

bool AudioOutput::playWav(const QByteArray& wav, bool loop)
{
    stop();
    if (wav.size() < 12 || !audioReady())
        return false;
    SDL_RWops* rw = SDL_RWFromConstMem(wav.constData(), static_cast<int>(wav.size()));
    if (!rw)
        return false;
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw itself, on failure as well.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length))
        return false;
    // A deep copy, so SDL's buffer can be freed before playing.
    const QByteArray pcm(reinterpret_cast<const char*>(buffer), static_cast<int>(length));
    SDL_FreeWAV(buffer);
    return play(pcm, Format{spec.freq, spec.channels, spec.format}, loop);
}

void AudioOutput::stop()
{
    if (state_->device != 0) {
        SDL_CloseAudioDevice(state_->device); // waits for the callback to finish
        state_->device = 0;
    }
    state_->markStopped();
}

bool AudioOutput::isPlaying() const
{
    return state_->device != 0 && state_->playing.load();
}

void AudioOutput::waitUntilStopped() const
{
    std::unique_lock<std::mutex> lock(state_->stateLock);
    state_->stopped.wait(lock, [this] { return !state_->playing.load(); });
}

} // namespace velkari
