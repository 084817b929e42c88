/*
 * Starts and stops a looping sound on SDL's dummy driver and checks two separate states:
 * requested, which PlaySound sets even if it fails, and audible, which needs a sound that could be
 * loaded. Both belong to the class and not to an object, so each test ends with StopSound to leave
 * nothing for the next.
 */
#include "platform/media/AlarmPlayer.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace velkari;

namespace {
// A short 8 kHz 16-bit mono RIFF WAVE file.
QByteArray tinyWave()
{
    const int samples = 800;
    QByteArray data(samples * 2, '\0');
    QByteArray wav;
    // WAVE numbers are little-endian on every machine, so they are converted and not copied from
    // memory.
    auto u32 = [&](quint32 v) { char b[4]; qToLittleEndian(v, b); wav.append(b, 4); };
    auto u16 = [&](quint16 v) { char b[2]; qToLittleEndian(v, b); wav.append(b, 2); };
    // The size field leaves out its own 8 leading bytes: 36 + 1600 = 1636 for a file of 1644
    // bytes.
    wav += "RIFF"; u32(36 + data.size()); wav += "WAVE";
    // The byte rate must match the format: 8000 samples of 2 bytes make 16000 per second.
    wav += "fmt "; u32(16); u16(1); u16(1); u32(8000); u32(16000); u16(2); u16(16);
    wav += "data"; u32(data.size()); wav += data;
    return wav;
}
} // namespace

TEST(AlarmPlayer, LoopsUntilStoppedOnTheDummyDevice)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(AlarmPlayer::PlaySound(tinyWave()));
    EXPECT_TRUE(AlarmPlayer::isRequested());
    EXPECT_TRUE(AlarmPlayer::isAudible());
    AlarmPlayer::StopSound();
    EXPECT_FALSE(AlarmPlayer::isRequested());
    EXPECT_FALSE(AlarmPlayer::isAudible());
}

TEST(AlarmPlayer, AnUnreadableSoundFailsQuietlyButStaysRequested)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A missing "alarm.wav" is held as one zero byte.
    EXPECT_FALSE(AlarmPlayer::PlaySound(QByteArray(1, '\0')));
    EXPECT_TRUE(AlarmPlayer::isRequested());
    EXPECT_FALSE(AlarmPlayer::isAudible());
    // The request outlives the failed start, so it has to be withdrawn here.
    AlarmPlayer::StopSound();
}
