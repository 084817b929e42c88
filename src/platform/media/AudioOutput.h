#pragma once
#include <QByteArray>
#include <cstdint>
#include <memory>

namespace velkari {

// One playing sound on the desktop's audio output (SDL2 underneath).
// With no usable device every call fails quietly and the program goes on silently.
class AudioOutput {
public:
    struct Format {
        int sampleRate = 22050;
        int channels = 1;
        uint16_t sdlFormat = 0; // SDL audio format; 0 means signed 16-bit native
    };

    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Starts the PCM bytes (replacing whatever played); false when no device could be opened.
    bool play(const QByteArray& pcm, const Format& format, bool loop);
    // Starts a RIFF WAVE file held in memory; false for a file SDL cannot read or no device.
    bool playWav(const QByteArray& wav, bool loop);
    void stop();
    // True while a started sound has not played to its end (a looping one until stopped).
    bool isPlaying() const;
    // Blocks until the sound has played to its end or was stopped (at once when none plays).
    void waitUntilStopped() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace velkari
