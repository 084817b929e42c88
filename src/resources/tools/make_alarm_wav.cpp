// Writes the program's alarm sound: a two-tone beep that loops without a click,
// 16-bit mono PCM at 22050 Hz in a RIFF/WAVE file. Usage: make_alarm_wav <file>.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Tone {
    double hertz; // 0 for silence
    double seconds;
};

void appendTone(std::vector<std::int16_t>& samples, const Tone& tone)
{
    const int count = static_cast<int>(tone.seconds * kRate);
    const int fade = kRate / 200; // 5 ms in and out, so the tones start and stop softly
    for (int i = 0; i < count; ++i) {
        double level = 0.45;
        if (i < fade)
            level *= static_cast<double>(i) / fade;
        else if (count - i < fade)
            level *= static_cast<double>(count - i) / fade;
        const double value = tone.hertz > 0 ? level * std::sin(2 * kPi * tone.hertz * i / kRate) : 0.0;
        samples.push_back(static_cast<std::int16_t>(std::lround(value * 32767)));
    }
}

void put32(std::ofstream& out, std::uint32_t v)
{
    const char bytes[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
    out.write(bytes, 4);
}

void put16(std::ofstream& out, std::uint16_t v)
{
    const char bytes[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
    out.write(bytes, 2);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_alarm_wav <file>\n");
        return 2;
    }
    std::vector<std::int16_t> samples;
    for (const Tone& tone : {Tone{1320, 0.18}, Tone{0, 0.04}, Tone{990, 0.18}, Tone{0, 0.20}})
        appendTone(samples, tone);

    // Written beside the target and renamed once every byte arrived, so a full disk leaves no short sound.
    const std::string target = argv[1];
    const std::string temporary = target + ".tmp";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);         // PCM
    put16(out, 1);         // mono
    put32(out, kRate);
    put32(out, kRate * 2); // bytes per second
    put16(out, 2);         // bytes per frame
    put16(out, 16);        // bits per sample
    out.write("data", 4);
    put32(out, dataBytes);
    for (const std::int16_t s : samples)
        put16(out, static_cast<std::uint16_t>(s));
    out.close();
    if (!out || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        std::fprintf(stderr, "make_alarm_wav: cannot write %s\n", target.c_str());
        return 1;
    }
    return 0;
}
