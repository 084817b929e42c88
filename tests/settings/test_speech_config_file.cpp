/*
 * Checks the binary sp_conf.dat record in both directions: known settings are written and examined
 * at computed byte offsets, and records, intact or altered, are read into a fresh SpeechSystem.
 * The record runs from an int32, title and maker line through speed, volume and the PID tables to
 * the counted PID texts, and ends with a smaller OP block built the same way. Texts vary in
 * length, so offsets past the first name hold only while the other texts are empty, which
 * silentSpeech arranges. Reading refuses a wrong maker line or broken text lengths, but takes
 * numbers as they are.
 */
#include "SettingsFileFixture.h"
#include "livedata/SpeechSystem.h"
#include "settings/SpeechConfigFile.h"

#include <functional>
#include <memory>

using namespace velkari;
using velkari::test::SettingsFileFixture;

namespace {

const QString spConfDat = QStringLiteral("sp_conf.dat");

// Offsets from the layout with the fixture's 9-byte title and 6-byte maker line.
constexpr qsizetype speedAt = 23;
// Speed sits at 23 because an int32 (4), the counted title (2 + 9) and the counted maker line (2 +
// 6) come before it; volume follows one int32 later.
constexpr qsizetype volumeAt = 27;
// A PID table holds 257 int32 values for indexes 0 to 256, which makes 1028 bytes.
constexpr qsizetype pidOnAt = 31;
// Skips PID_On and PID_On_1st: 31 + 2056 = 2087.
constexpr qsizetype pidOn2ndAt = pidOnAt + 2 * 1028;
constexpr qsizetype pidNamesAt = pidOnAt + 3 * 1028; // 3115: the 514 PID texts start here
// The fixed 4208 bytes are 16 for three int32 values and two header counts, 3084 for the PID
// tables, 1028 for the PID text counts, 60 for the OP tables and 20 for the ten OP text counts. An
// empty text still costs its two count bytes.
constexpr qsizetype recordSize(qsizetype textBytes) { return 4208 + 9 + 6 + textBytes; }

class SpeechConfigFileTest : public SettingsFileFixture {
protected:
    static std::unique_ptr<SpeechSystem> factorySpeech()
    {
        auto s = std::make_unique<SpeechSystem>();
        s->Param_ALL_Clear(63);
        return s;
    }
    // Every spoken text emptied, so the offsets after the PID texts are fixed.
    static std::unique_ptr<SpeechSystem> silentSpeech()
    {
        auto s = factorySpeech();
        for (int i = 0; i <= SpeechSystem::PidIndexMax; ++i) {
            s->set_PID_Name_1st(i, QString());
            s->set_PID_Name_2nd(i, QString());
        }
        for (int j = 0; j <= SpeechSystem::OpIndexMax; ++j) {
            s->set_OP_Name_1st(j, QString());
            s->set_OP_Name_2nd(j, QString());
        }
        return s;
    }
    QByteArray written(const SpeechSystem& speech)
    {
        // EXPECT is used because gtest's ASSERT macros cannot return from a function with a
        // non-void result.
        EXPECT_EQ(Write_SpeechConfigFile(device, speech), 0);
        return fileBytes(spConfDat);
    }
};

TEST_F(SpeechConfigFileTest, RecordBytesFollowTheLayout)
{
    auto speech = silentSpeech();
    speech->t_SpeechSpeed = -10;
    speech->t_SpeechVolume = 55;
    speech->set_PID_On(0x0D, 1);
    speech->set_PID_On_2nd(256, 0);
    speech->set_PID_Name_1st(0, QStringLiteral("バッテリーでんあつ"));
    speech->set_OP_On_1st(4, 0);
    speech->set_OP_Name_2nd(4, QStringLiteral("rpm"));

    const QByteArray b = written(*speech);
    ASSERT_EQ(b.size(), recordSize(18 + 3));
    EXPECT_EQ(int32At(b, 0), 150);
    EXPECT_EQ(b.mid(4, 11), QByteArray("\x09\x00", 2) + titleBytes);
    EXPECT_EQ(b.mid(15, 8), QByteArray("\x06\x00", 2) + makerBytes);
    EXPECT_EQ(int32At(b, speedAt), -10);
    EXPECT_EQ(int32At(b, volumeAt), 55);
    EXPECT_EQ(int32At(b, pidOnAt + 0x0D * 4), 1);
    EXPECT_EQ(int32At(b, pidOnAt + 1028), 1) << "PID_On_1st follows the whole PID_On table";
    EXPECT_EQ(int32At(b, pidOn2ndAt + 256 * 4), 0);
    // Counts are in encoded bytes, not characters: nine double-byte characters give 18.
    EXPECT_EQ(countAt(b, pidNamesAt), 18);
    EXPECT_EQ(b.mid(pidNamesAt + 2, 18),
              QByteArray("\x83\x6f\x83\x62\x83\x65\x83\x8a\x81\x5b\x82\xc5\x82\xf1\x82\xa0\x82\xc2"));
    // The first text takes 2 + 18 bytes, the other 256 first names and all 257 second names 2
    // each, so the OP block starts at 3115 + 20 + 512 + 514 = 4161.
    const qsizetype derivedAt = pidNamesAt + 20 + 256 * 2 + 257 * 2;
    EXPECT_EQ(int32At(b, derivedAt), 0) << "OP_On";
    EXPECT_EQ(int32At(b, derivedAt + 20 + 4 * 4), 0) << "OP_On_1st(4)";
    EXPECT_EQ(int32At(b, derivedAt + 40), 1) << "OP_On_2nd(0)";
    // Past the three 20-byte OP tables come five empty first names and four empty second names,
    // then the count of OP_Name_2nd(4).
    EXPECT_EQ(countAt(b, derivedAt + 60 + 5 * 2 + 4 * 2), 3);
    EXPECT_EQ(b.right(3), QByteArray("rpm"));
}

TEST_F(SpeechConfigFileTest, SettingsAndTextsSurviveARestart)
{
    auto speech = factorySpeech();
    speech->t_SpeechSpeed = 10;
    speech->t_SpeechVolume = 0;
    speech->set_PID_On(0, 1);
    speech->set_PID_Name_2nd(0x0C, QStringLiteral("回転"));
    speech->set_PID_Name_1st(200, QStringLiteral("予備"));
    speech->set_OP_On(3, 1);
    speech->set_OP_Name_1st(3, QString());
    const QByteArray first = written(*speech);

    auto loaded = factorySpeech();
    ASSERT_EQ(Read_SpeechConfigFile(device, *loaded), 0);
    EXPECT_EQ(loaded->t_SpeechSpeed, 10);
    EXPECT_EQ(loaded->t_SpeechVolume, 0);
    EXPECT_EQ(loaded->PID_On(0), 1);
    EXPECT_EQ(loaded->PID_Name_2nd(0x0C), QStringLiteral("回転"));
    EXPECT_EQ(loaded->PID_Name_1st(200), QStringLiteral("予備"));
    EXPECT_EQ(loaded->OP_On(3), 1);
    EXPECT_EQ(loaded->OP_Name_2nd(4), QStringLiteral("かいてん      ")) << "trailing blanks belong to the text";
    // Writing the loaded object again and comparing whole records covers the fields not checked
    // one by one.
    EXPECT_EQ(written(*loaded), first);
}

TEST_F(SpeechConfigFileTest, UnusableFileIsDeletedAndTheDefaultNamesStay)
{
    auto speech = factorySpeech();
    // Name and volume both differ from the cleared values, so a reader that applied part of a
    // refused record would show up below.
    speech->set_PID_Name_1st(0, QStringLiteral("でんあつ"));
    speech->t_SpeechVolume = 30;
    const QByteArray good = written(*speech);
    struct Case {
        const char* what;
        std::function<QByteArray(QByteArray)> damage;
    };
    // Index 16 + 6 = 22 is the last byte of the maker line, which occupies 17 to 22. The other two
    // cases leave the header intact and break the text lengths, at the end of the record and at
    // its first name.
    const Case cases[] = {
        {"another maker line", [](QByteArray b) { b[16 + 6] = 'x'; return b; }},
        {"last text cut short", [](QByteArray b) { return b.left(b.size() - 2); }},
        {"a text count past the end", [](QByteArray b) { putCount(b, pidNamesAt, 0xFFFF); return b; }},
    };
    for (const Case& c : cases) {
        // Needed in each round, as the read deletes the file it refuses.
        putFile(spConfDat, c.damage(good));
        auto loaded = factorySpeech();
        EXPECT_EQ(Read_SpeechConfigFile(device, *loaded), -2) << c.what;
        EXPECT_FALSE(fileExists(spConfDat)) << c.what;
        EXPECT_EQ(loaded->PID_Name_1st(0), QStringLiteral("バッテリーでんあつ")) << c.what;
        EXPECT_EQ(loaded->t_SpeechVolume, 100) << c.what;
    }
}

TEST_F(SpeechConfigFileTest, ValuesOutsideTheWindowsRangesAreKeptAsRead)
{
    auto speech = silentSpeech();
    speech->set_PID_Name_1st(0, QString(19, QLatin1Char('a'))); // the window keeps 18 characters
    speech->set_OP_On(1, 1);
    // The numbers are patched into the finished record at 23, 27 and 31 + 13 * 4 = 83, all ahead
    // of the first text, so its 19 bytes do not move them.
    QByteArray b = written(*speech);
    putInt32(b, speedAt, 11);
    putInt32(b, volumeAt, -1);
    putInt32(b, pidOnAt + 0x0D * 4, 2);
    putFile(spConfDat, b);

    auto loaded = factorySpeech();
    ASSERT_EQ(Read_SpeechConfigFile(device, *loaded), 0);
    EXPECT_EQ(loaded->t_SpeechSpeed, 11);
    EXPECT_EQ(loaded->t_SpeechVolume, -1);
    EXPECT_EQ(loaded->PID_On(0x0D), 2);
    EXPECT_EQ(loaded->PID_Name_1st(0), QString(19, QLatin1Char('a')));
    EXPECT_EQ(loaded->PID_Name_2nd(0), QString()) << "an empty text is read as empty";
    EXPECT_EQ(loaded->OP_On(1), 1);
}

} // namespace
