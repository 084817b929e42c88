/*
 * Checks the binary settings record byte by byte, then how it is read back. Most tests fill the
 * fixture's device, write config.dat through written(), and either compare bytes at fixed offsets
 * or load the file into a fresh model. The return codes matter: 0 for a usable file, -1 when there
 * is no file to read or the write fails, and -2 when the file is unusable and has been deleted. A
 * bad single value is a milder case, where the read still succeeds and only that field falls back
 * to its factory value.
 */
#include "SettingsFileFixture.h"
#include "platform/ProgramFolder.h"
#include "settings/ConfigFile.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <functional>
#include <limits>

using namespace velkari;
using velkari::test::SettingsFileFixture;

namespace {

const QString configDat = QStringLiteral("config.dat");

// Offsets from the layout with the fixture's 9-byte title, 6-byte maker line and both folder
// texts empty: the header strings end at 71, the fixed block of fields 18 to 45 starts at 77.
constexpr qsizetype blockStart = 77;
constexpr qsizetype batteryCycleAt = blockStart + 56;
constexpr qsizetype distanceCountAt = blockStart + 72;
// This double starts four bytes after the 32-bit count before it, so the fields are packed with no
// alignment padding.
constexpr qsizetype distanceFractionAt = blockStart + 76;
constexpr qsizetype derivedAlarmHiAt = blockStart + 124;
constexpr qsizetype pidEnabledAt = blockStart + 284;
constexpr qsizetype pidAlarmHiAt = blockStart + 2340;
// Each entry is an 8-byte double. The gap up to protocolEnableAt is 2056 bytes, which is 257
// entries, so index 256 is the last one.
constexpr qsizetype pidCycleAt = blockStart + 10564;
// One byte per protocol, 0 to 12. These 13 bytes close the fixed block: 12620 + 13 = 12633.
constexpr qsizetype protocolEnableAt = blockStart + 12620;
constexpr qsizetype afterBlock = blockStart + 12633;
constexpr qsizetype logSamplingAt = afterBlock + 18;
constexpr qsizetype logCommentAt = afterBlock + 26;
// With a comment of n bytes the record ends with the time unit and the two vehicle tables.
constexpr qsizetype tireSizeAt(qsizetype n) { return logCommentAt + 2 + n + 4; }
// The 9 and 6 are the title and maker line lengths. For a 20-byte comment the record is 12806
// bytes and the tyre table starts at 12762, which leaves 44 bytes: six tyre and five weight
// integers of four bytes each.
constexpr qsizetype recordSize(qsizetype n) { return 12771 + 9 + 6 + n; }

// Adds a known starting model and two helpers to the settings fixture. The offset constants above
// hold only while a test leaves the two folder texts empty, as SetUp does.
class ConfigFileTest : public SettingsFileFixture {
protected:
    void SetUp() override
    {
        SettingsFileFixture::SetUp();
        // An empty text takes only its two-byte count. A folder text of any length would push
        // every later field away from the constants.
        device.t_SaveFilePath.clear();
        device.t_LogSaveFilePath.clear();
        device.t_LogComment = QStringLiteral("車両受信データ確認用"); // 20 bytes
    }
    // Returns what is on the disk, not what the model holds. It uses EXPECT because a gtest ASSERT
    // cannot stand in a function that returns a value.
    QByteArray written()
    {
        EXPECT_EQ(Write_ConfigFile(device), 0);
        return fileBytes(configDat);
    }
    // A fresh factory model that reads the file.
    std::int32_t readIntoFactoryModel(ELM327_Info& into) const
    {
        into.Param_ALL_Clear();
        // The reader compares the file's title and maker line with those of the model, and deletes
        // the file when they differ. They are therefore set after the reset and before the read.
        into.Application_title = device.Application_title;
        into.Copy_light = device.Copy_light;
        return Read_ConfigFile(into);
    }
};

TEST_F(ConfigFileTest, RecordBytesFollowTheLayout)
{
    device.ELM327_Protocol_No = 6;
    device.Select_ELM327_COM = 3;
    device.t_BATT_Check = 0;
    device.t_SaveFormat = 2;
    device.t_TERMS_OF_USE = 1;
    device.t_SaveFilePath_mode = 2;
    device.ELM327_Safemode = 1;
    device.BattVolt_cycle = 250;
    device.odd_met_Cnt1 = 1234;
    device.odd_met_Dbl_Cnt1 = 1234.5;
    device.set_OP_Alarm_Hi(4, 77.5);
    device.set_PID_Receive_Enabled(256, 1);
    device.set_PID_Receive_cycle(12, 150);
    device.set_ELM327_Protocol_Enable(12, 1);
    device.t_LogSampling = 2000;

    const QByteArray b = written();
    ASSERT_EQ(b.size(), recordSize(20));
    EXPECT_EQ(int32At(b, 0), 6);
    EXPECT_EQ(int32At(b, 4), 3);
    EXPECT_EQ(int32At(b, 8), 0);
    EXPECT_EQ(int32At(b, 12), 2);
    EXPECT_EQ(int32At(b, 40), 1);
    // The settings version. A file carrying 149 here is refused in the damage test below.
    EXPECT_EQ(int32At(b, 44), 150);
    EXPECT_EQ(int32At(b, 48), 0);
    EXPECT_EQ(countAt(b, 52), 9);
    EXPECT_EQ(b.mid(54, 9), QByteArray(titleBytes));
    EXPECT_EQ(countAt(b, 63), 6);
    EXPECT_EQ(b.mid(65, 6), QByteArray(makerBytes));
    EXPECT_EQ(int32At(b, 71), 2);
    EXPECT_EQ(countAt(b, 75), 0) << "an empty text is its count alone";
    EXPECT_EQ(int32At(b, blockStart + 8), 1);
    EXPECT_EQ(int32At(b, blockStart + 12), 1);
    // The period was set as 250 but is stored as a double, as are the periods in the PID table.
    EXPECT_EQ(doubleAt(b, batteryCycleAt), 250.0);
    EXPECT_EQ(int32At(b, distanceCountAt), 1234);
    EXPECT_EQ(doubleAt(b, distanceFractionAt), 1234.5);
    EXPECT_EQ(doubleAt(b, derivedAlarmHiAt + 4 * 8), 77.5);
    EXPECT_EQ(int32At(b, pidEnabledAt + 256 * 4), 1);
    EXPECT_EQ(doubleAt(b, pidCycleAt + 12 * 8), 150.0);
    // The explicit length of 13 is needed because the bytes begin with zeros, where a plain C
    // string would end. The test itself switched on only the last entry; 3 to 9 were already on.
    EXPECT_EQ(b.mid(protocolEnableAt, 13), QByteArray("\0\0\0\1\1\1\1\1\1\1\0\0\1", 13));
    EXPECT_EQ(int32At(b, logSamplingAt), 2000);
    EXPECT_EQ(int32At(b, tireSizeAt(20)), 185);
    // Index 3 of a table of 32-bit integers, so 12 bytes into it.
    EXPECT_EQ(int32At(b, tireSizeAt(20) + 3 * 4), 614);
    EXPECT_EQ(int32At(b, tireSizeAt(20) + 24), 1220) << "the weight table follows the six tyre entries";
}

TEST_F(ConfigFileTest, CommentIsItsByteCountAndCodePage932Bytes)
{
    struct Case {
        QString comment;
        QByteArray bytes;
    };
    // The first two texts both have ten characters but take 20 and 10 bytes. A count of characters
    // instead of bytes would pass for the second and fail for the first.
    const Case cases[] = {
        {QStringLiteral("車両受信データ確認用"),
         QByteArray("\x8e\xd4\x97\xbc\x8e\xf3\x90\x4d\x83\x66\x81\x5b\x83\x5e\x8a\x6d\x94\x46\x97\x70")},
        {QStringLiteral("ABCDEFGHIJ"), QByteArray("ABCDEFGHIJ")},
        {QString(), QByteArray()},
    };
    for (const Case& c : cases) {
        device.t_LogComment = c.comment;
        const QByteArray b = written();
        const auto n = c.bytes.size();
        EXPECT_EQ(b.size(), recordSize(n)) << c.comment.toStdString();
        EXPECT_EQ(countAt(b, logCommentAt), n) << c.comment.toStdString();
        EXPECT_EQ(b.mid(logCommentAt + 2, n), c.bytes) << c.comment.toStdString();
        // The fields behind the comment must move with its length: the tyre table starts at 12762,
        // 12752 and 12742 for the three cases.
        EXPECT_EQ(int32At(b, tireSizeAt(n)), 185) << c.comment.toStdString();
    }
}

TEST_F(ConfigFileTest, WrittenSettingsReadBackIntoAFactoryModel)
{
    device.ELM327_Protocol_No = 8;
    device.Select_ELM327_COM = 15;
    device.t_TERMS_OF_USE = 1;
    // With folder texts present the offset constants no longer apply, so this test compares
    // through the model's accessors and whole files only.
    device.t_SaveFilePath = QStringLiteral("/home/整備/スナップ");
    device.t_LogSaveFilePath = QStringLiteral("/var/log");
    device.t_LogComment = QStringLiteral("試走 2 回目");
    device.BattVolt_Alarm_On = 1;
    // The fractions used here, such as 11.5 and -42.25, are exact in binary, so they can be
    // compared for plain equality after the round trip.
    device.BattVolt_Alarm_Lo = 11.5;
    device.odd_met_Rev1 = 1;
    device.odd_met_Cnt1 = -42;
    device.odd_met_Dbl_Cnt1 = -42.25;
    device.set_OP_multiply(2, -0.5);
    device.set_PID_Alarm_Lo(0x3F, -29999.5);
    device.set_PID_Receive_cycle(0x0C, 600000);
    device.set_ELM327_Protocol_Enable(0, 1);
    device.t_LogSampling = 3600000;
    device.t_LogTimeUnit = 0;
    device.set_t_tire_size(3, 650);
    device.set_t_body_weight(4, 12);
    const QByteArray first = written();

    ELM327_Info loaded;
    ASSERT_EQ(readIntoFactoryModel(loaded), 0);
    EXPECT_EQ(loaded.ELM327_Protocol_No, 8);
    EXPECT_EQ(loaded.Select_ELM327_COM, 15);
    EXPECT_EQ(loaded.t_SaveFilePath, device.t_SaveFilePath);
    EXPECT_EQ(loaded.t_LogSaveFilePath, QStringLiteral("/var/log"));
    EXPECT_EQ(loaded.t_LogComment, QStringLiteral("試走 2 回目"));
    EXPECT_EQ(loaded.BattVolt_Alarm_Lo, 11.5);
    EXPECT_EQ(loaded.odd_met_Cnt1, -42);
    EXPECT_EQ(loaded.odd_met_Dbl_Cnt1, -42.25);
    EXPECT_EQ(loaded.OP_multiply(2), -0.5);
    EXPECT_EQ(loaded.PID_Alarm_Lo(0x3F), -29999.5);
    EXPECT_EQ(loaded.PID_Receive_cycle(0x0C), 600000);
    EXPECT_EQ(loaded.ELM327_Protocol_Enable(0), 1);
    EXPECT_EQ(loaded.t_LogSampling, 3600000);
    EXPECT_EQ(loaded.t_tire_size(3), 650);
    EXPECT_EQ(loaded.t_body_weight(4), 12);
    // Writing the loaded model again also covers fields changed above that have no check of their
    // own, such as t_LogTimeUnit and odd_met_Rev1: a value lost in reading would alter the second
    // file.
    ASSERT_EQ(Write_ConfigFile(loaded), 0);
    EXPECT_EQ(fileBytes(configDat), first) << "every field survives the round trip";
}

TEST_F(ConfigFileTest, MissingFileLeavesTheModelAsItWas)
{
    device.t_LogSampling = 777;
    // A missing file has its own code, apart from the -2 of a damaged one, and the 777 shows that
    // the read does not reset the model first.
    EXPECT_EQ(Read_ConfigFile(device), -1);
    EXPECT_EQ(device.t_LogSampling, 777);
}

TEST_F(ConfigFileTest, UnusableFileIsDeletedAndTheModelKeepsItsValues)
{
    // Both values differ from the factory ones, 1000 and 1. If the reader copied any of them
    // before it found the damage, the checks at the end of the loop would see 5000 or 7.
    device.t_LogSampling = 5000;
    device.Select_ELM327_COM = 7;
    const QByteArray good = written();
    struct Case {
        const char* what;
        std::function<QByteArray(QByteArray)> damage;
    };
    const Case cases[] = {
        {"settings version 149", [](QByteArray b) { putInt32(b, 44, 149); return b; }},
        {"another title", [](QByteArray b) { b[55] = 'X'; return b; }},
        {"another maker line", [](QByteArray b) { b[70] = 'X'; return b; }},
        {"empty file", [](QByteArray) { return QByteArray(); }},
        {"cut inside the header", [](QByteArray b) { return b.left(60); }},
        {"cut inside the fixed block", [](QByteArray b) { return b.left(pidCycleAt + 3); }},
        {"cut inside the comment", [](QByteArray b) { return b.left(logCommentAt + 10); }},
        {"one byte short", [](QByteArray b) { return b.left(b.size() - 1); }},
        {"comment count past the end", [](QByteArray b) { putCount(b, logCommentAt, 60000); return b; }},
        {"title count past the end", [](QByteArray b) { putCount(b, 52, 65535); return b; }},
        {"garbage", [](QByteArray b) { for (auto& c : b) c = static_cast<char>(0xA5); return b; }},
    };
    for (const Case& c : cases) {
        // The file has to be put back for each case, since the read before it deleted it.
        putFile(configDat, c.damage(good));
        ELM327_Info model;
        model.Param_ALL_Clear();
        model.Application_title = device.Application_title;
        model.Copy_light = device.Copy_light;
        EXPECT_EQ(Read_ConfigFile(model), -2) << c.what;
        EXPECT_FALSE(fileExists(configDat)) << c.what;
        EXPECT_EQ(model.t_LogSampling, 1000) << c.what;
        EXPECT_EQ(model.Select_ELM327_COM, 1) << c.what;
    }
}

TEST_F(ConfigFileTest, BytesAfterTheRecordAreIgnored)
{
    device.t_LogSampling = 5000;
    // Only a record that is too short is refused. The reader stops at the end of the last table
    // and does not ask for the file to end there.
    putFile(configDat, written() + QByteArray(300, '\x7f'));
    ELM327_Info loaded;
    EXPECT_EQ(readIntoFactoryModel(loaded), 0);
    EXPECT_EQ(loaded.t_LogSampling, 5000);
}

TEST_F(ConfigFileTest, ValuesAreKeptAsReadUnlessTheProgramWouldFailOnThem)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> patch;
        // Returns double so that integer, byte and floating-point fields share one expected
        // column; a 32-bit integer converts to it exactly.
        std::function<double(const ELM327_Info&)> field;
        double expected; // the stored value when kept, the factory value when refused
    };
    // Each limit is tried close to its edge. Protocol numbers run from 0 to 12, so 13 is refused;
    // ports run from 0 to 15, so 0 is kept and 16 falls back to 1. A period must be above zero but
    // has no upper limit here, so 600001 stays. NaN never equals anything, itself included, so a
    // NaN that slipped through would fail the comparison.
    const Case cases[] = {
        // kept: only the settings windows hold these to their ranges
        {"log period 10 ms", [](QByteArray& b) { putInt32(b, logSamplingAt, 10); },
         [](const ELM327_Info& m) { return m.t_LogSampling; }, 10},
        {"port 0", [](QByteArray& b) { putInt32(b, 4, 0); },
         [](const ELM327_Info& m) { return m.Select_ELM327_COM; }, 0},
        {"snapshot format 3", [](QByteArray& b) { putInt32(b, 12, 3); },
         [](const ELM327_Info& m) { return m.t_SaveFormat; }, 3},
        {"terms flag 2", [](QByteArray& b) { putInt32(b, 40, 2); },
         [](const ELM327_Info& m) { return m.t_TERMS_OF_USE; }, 2},
        {"engine speed period 600001", [](QByteArray& b) { putDouble(b, pidCycleAt + 0x0C * 8, 600001); },
         [](const ELM327_Info& m) { return m.PID_Receive_cycle(0x0C); }, 600001},
        {"engine speed limit 1e9", [](QByteArray& b) { putDouble(b, pidAlarmHiAt + 0x0C * 8, 1e9); },
         [](const ELM327_Info& m) { return m.PID_Alarm_Hi(0x0C); }, 1e9},
        {"protocol 3 allowed as 2", [](QByteArray& b) { b[protocolEnableAt + 3] = 2; },
         [](const ELM327_Info& m) { return m.ELM327_Protocol_Enable(3); }, 2},
        {"tyre diameter 0", [](QByteArray& b) { putInt32(b, tireSizeAt(20) + 3 * 4, 0); },
         [](const ELM327_Info& m) { return m.t_tire_size(3); }, 0},
        // refused: an index outside its table, a period without pause, no finite number, a negative size
        {"protocol 13", [](QByteArray& b) { putInt32(b, 0, 13); },
         [](const ELM327_Info& m) { return m.ELM327_Protocol_No; }, 0},
        {"protocol -1", [](QByteArray& b) { putInt32(b, 0, -1); },
         [](const ELM327_Info& m) { return m.ELM327_Protocol_No; }, 0},
        {"port 16", [](QByteArray& b) { putInt32(b, 4, 16); },
         [](const ELM327_Info& m) { return m.Select_ELM327_COM; }, 1},
        {"port -1", [](QByteArray& b) { putInt32(b, 4, -1); },
         [](const ELM327_Info& m) { return m.Select_ELM327_COM; }, 1},
        {"battery period 0", [](QByteArray& b) { putDouble(b, batteryCycleAt, 0); },
         [](const ELM327_Info& m) { return m.BattVolt_cycle; }, 100},
        {"engine speed period -5", [](QByteArray& b) { putDouble(b, pidCycleAt + 0x0C * 8, -5); },
         [](const ELM327_Info& m) { return m.PID_Receive_cycle(0x0C); }, 100},
        {"engine speed period NaN", [=](QByteArray& b) { putDouble(b, pidCycleAt + 0x0C * 8, nan); },
         [](const ELM327_Info& m) { return m.PID_Receive_cycle(0x0C); }, 100},
        {"log period 0", [](QByteArray& b) { putInt32(b, logSamplingAt, 0); },
         [](const ELM327_Info& m) { return m.t_LogSampling; }, 1000},
        {"engine speed limit NaN", [=](QByteArray& b) { putDouble(b, pidAlarmHiAt + 0x0C * 8, nan); },
         [](const ELM327_Info& m) { return m.PID_Alarm_Hi(0x0C); }, 5000},
        {"derived limit infinite", [](QByteArray& b) { putDouble(b, derivedAlarmHiAt, -INFINITY); },
         [](const ELM327_Info& m) { return m.OP_Alarm_Hi(0); }, 100},
        {"distance fraction infinite", [](QByteArray& b) { putDouble(b, distanceFractionAt, INFINITY); },
         [](const ELM327_Info& m) { return m.odd_met_Dbl_Cnt1; }, 0},
        {"tyre diameter -5", [](QByteArray& b) { putInt32(b, tireSizeAt(20) + 3 * 4, -5); },
         [](const ELM327_Info& m) { return m.t_tire_size(3); }, 614},
    };
    // The tyre cases patch at tireSizeAt(20), which is right only while this text takes 20 bytes.
    device.t_LogComment = QStringLiteral("車両受信データ確認用");
    device.t_LogSave_Enable = 1; // a neighbour that must still be read
    const QByteArray good = written();
    for (const Case& c : cases) {
        // Patching a copy keeps each case to one altered field.
        QByteArray b = good;
        c.patch(b);
        putFile(configDat, b);
        ELM327_Info loaded;
        // Still 0: one refused value does not condemn the file, and the neighbour checked below
        // must arrive as written.
        ASSERT_EQ(readIntoFactoryModel(loaded), 0) << c.what;
        EXPECT_EQ(c.field(loaded), c.expected) << c.what;
        EXPECT_EQ(loaded.t_LogSave_Enable, 1) << c.what;
    }
}

TEST_F(ConfigFileTest, ACommentLongerThanItsBoxIsKeptWhole)
{
    // Neither writing nor reading shortens the text; 51 characters come back as 51.
    device.t_LogComment = QString(51, QLatin1Char('a'));
    written();
    ELM327_Info loaded;
    ASSERT_EQ(readIntoFactoryModel(loaded), 0);
    EXPECT_EQ(loaded.t_LogComment, QString(51, QLatin1Char('a')));
}

TEST_F(ConfigFileTest, WriteReplacesAnOlderLongerFileWhole)
{
    // The old file is longer than the 12806-byte record. Overwriting it in place would leave 7194
    // old bytes at the end.
    putFile(configDat, QByteArray(20000, '\x11'));
    const QByteArray b = written();
    EXPECT_EQ(b.size(), recordSize(20));
    // The wildcard and the Hidden flag also catch a temporary file named after config.dat with
    // something appended.
    EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("config.dat*")}, QDir::Files | QDir::Hidden),
              QStringList{configDat})
        << "no temporary file is left behind";
}

TEST_F(ConfigFileTest, WriteWithoutAProgramFolderReportsFailure)
{
    // The folder does not exist, and the write must report that without creating it.
    ProgramFolder::setOverride(QDir(folder()).filePath(QStringLiteral("gone")));
    EXPECT_EQ(Write_ConfigFile(device), -1);
    EXPECT_FALSE(QFileInfo::exists(QDir(folder()).filePath(QStringLiteral("gone"))));
}

TEST_F(ConfigFileTest, WriteThatCannotReplaceTheFileReportsFailure)
{
    // A file cannot take the place of a folder, so this makes the final step fail while the
    // program folder itself is still usable.
    ASSERT_TRUE(QDir(folder()).mkdir(configDat)); // a folder stands where the file should go
    EXPECT_EQ(Write_ConfigFile(device), -1);
    EXPECT_TRUE(QFileInfo(fileInFolder(configDat)).isDir());
}

} // namespace
