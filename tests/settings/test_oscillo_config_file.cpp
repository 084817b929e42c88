/*
 * Pins down the binary layout of os_conf.dat and the rules for reading it back into an
 * Oscilloscope. Tests write a graph's settings, then inspect the bytes at computed offsets or
 * patch them and read the file into a graph with factory values. Three outcomes are kept apart: 0
 * for a file that was read, -1 when there is none or it cannot be written, and -2 for an unusable
 * file, which is also deleted. A single bad value does not spoil the file; it falls back to its
 * factory value.
 */
#include "SettingsFileFixture.h"
#include "oscilloscope/model/Oscilloscope.h"
#include "platform/ProgramFolder.h"
#include "settings/OscilloConfigFile.h"

#include <QDir>
#include <functional>
#include <limits>
#include <optional>
#include <memory>

using namespace velkari;
using velkari::test::SettingsFileFixture;

namespace {

const QString osConfDat = QStringLiteral("os_conf.dat");

// Offsets from the layout with the fixture's 9-byte title and 6-byte maker line.
constexpr qsizetype timeDivAt = 23;
// The 23 bytes before the settings are a 4-byte version, 2 + 9 for the title and 2 + 6 for the
// maker line. Three 4-byte values follow, so the tables begin at 23 + 12 = 35.
constexpr qsizetype channelTablesAt = 35; // twelve tables of seven entries from here
// Seven entries of 4 bytes make 28. Entry 6 of table 1 is at 35 + 28 + 24 = 87.
constexpr qsizetype channelTableAt(int table) { return channelTablesAt + table * 28; }
// 35 + 12 * 28 = 371, directly behind the twelfth table.
constexpr qsizetype positionDivAt = 371;
constexpr qsizetype folderModeAt = 375;
// A 2-byte length comes first, then the text. Everything behind it moves with the text's length,
// hence the functions below.
constexpr qsizetype folderAt = 379;
// With a folder text of n bytes the three value tables follow the sub-folder switch.
constexpr qsizetype voltDivAt(qsizetype n) { return folderAt + 2 + n + 4; }
// Each value table has 1101 doubles, 0 to 1100, which is 8808 bytes. The order is scale, trigger,
// threshold, so the threshold table is two tables on.
constexpr qsizetype thresholdAt(qsizetype n) { return voltDivAt(n) + 2 * 8808; }
// The fixed part is 4 + 2 + 2 for version and lengths, 12 for three values, 336 for the channel
// tables, 8 for position and folder mode, 2 + 4 for folder length and switch, and 3 * 8808 =
// 26424, together 26794.
constexpr qsizetype recordSize(qsizetype n) { return 26794 + 9 + 6 + n; }

class OscilloConfigFileTest : public SettingsFileFixture {
protected:
    void SetUp() override
    {
        SettingsFileFixture::SetUp();
        graph = std::make_unique<Oscilloscope>();
        // Starts from factory values, since some layout checks read fields no test has set. The
        // folder text is emptied afterwards so that the offsets for a length of 0 apply.
        graph->Param_ALL_Clear();
        graph->t_LogSaveFilePath.clear();
    }
    QByteArray written()
    {
        // Fails the running test if the write does not succeed, but still returns whatever the
        // file holds.
        EXPECT_EQ(Write_OscilloConfigFile(device, *graph), 0);
        return fileBytes(osConfDat);
    }
    // A separate graph to read into, so that a value found there came from the file or the factory
    // settings and not from the graph that was written.
    static std::unique_ptr<Oscilloscope> factoryGraph()
    {
        auto g = std::make_unique<Oscilloscope>();
        g->Param_ALL_Clear();
        return g;
    }

    std::unique_ptr<Oscilloscope> graph;
};

TEST_F(OscilloConfigFileTest, RecordBytesFollowTheLayout)
{
    graph->sch_time_div = 2000;
    graph->sch_time_div_unit = 2;
    graph->t_Recorder = 1;
    graph->set_ch_PID(6, 1004);
    graph->set_ch_Reserved(3, -7);
    graph->sch_Position_div = 9;
    graph->t_LogSaveFilePath_mode = 1;
    graph->t_LogSave_subFolder = 1;
    graph->set_PID_Volt_div(12, 500);
    graph->set_PID_Volt_div(100, 5);   // not carried: written as 0.0
    graph->set_PID_Volt_div(1004, 25);
    graph->set_PID_Threshold_Value(1010, 3.25);

    const QByteArray b = written();
    ASSERT_EQ(b.size(), recordSize(0));
    EXPECT_EQ(int32At(b, 0), 150);
    EXPECT_EQ(countAt(b, 4), 9);
    EXPECT_EQ(b.mid(6, 9), QByteArray(titleBytes));
    EXPECT_EQ(countAt(b, 15), 6);
    EXPECT_EQ(b.mid(17, 6), QByteArray(makerBytes));
    EXPECT_EQ(int32At(b, timeDivAt), 2000);
    EXPECT_EQ(int32At(b, timeDivAt + 4), 2);
    EXPECT_EQ(int32At(b, timeDivAt + 8), 1);
    // This entry, like the colour and the 200 below, was not set here and shows the factory value.
    EXPECT_EQ(int32At(b, channelTableAt(0)), 1) << "entry 0 of a channel table is stored too";
    EXPECT_EQ(int32At(b, channelTableAt(1) + 6 * 4), 1004);
    EXPECT_EQ(int32At(b, channelTableAt(2) + 1 * 4), 0x00FFFF);
    EXPECT_EQ(int32At(b, channelTableAt(7) + 0 * 4), 200);
    EXPECT_EQ(int32At(b, channelTableAt(10) + 3 * 4), -7);
    EXPECT_EQ(int32At(b, positionDivAt), 9);
    EXPECT_EQ(int32At(b, folderModeAt), 1);
    EXPECT_EQ(countAt(b, folderAt), 0);
    EXPECT_EQ(int32At(b, folderAt + 2), 1);
    EXPECT_EQ(doubleAt(b, voltDivAt(0) + 12 * 8), 500.0);
    EXPECT_EQ(doubleAt(b, voltDivAt(0) + 100 * 8), 0.0);
    EXPECT_EQ(doubleAt(b, voltDivAt(0) + 1004 * 8), 25.0);
    EXPECT_EQ(doubleAt(b, thresholdAt(0) + 1010 * 8), 3.25);
    // 1100 is the last entry of each table.
    EXPECT_EQ(doubleAt(b, thresholdAt(0) + 1100 * 8), 0.0);
}

TEST_F(OscilloConfigFileTest, FolderTextMovesTheValueTables)
{
    // In CP932 the slash takes one byte and each kanji two, so three characters count as 5 bytes.
    // The length is in bytes, and the value tables move by the same 5.
    graph->t_LogSaveFilePath = QStringLiteral("/媒体");
    graph->set_PID_Volt_div(0, 4);
    const QByteArray b = written();
    ASSERT_EQ(b.size(), recordSize(5));
    EXPECT_EQ(countAt(b, folderAt), 5);
    EXPECT_EQ(b.mid(folderAt + 2, 5), QByteArray("/\x94\x7d\x91\xcc"));
    EXPECT_EQ(doubleAt(b, voltDivAt(5)), 4.0);
}

TEST_F(OscilloConfigFileTest, ReadingRestoresTheCarriedEntriesAndLeavesTheOthers)
{
    graph->sch_time_div = 50;
    graph->set_ch_Trigger(2, 1);
    graph->set_ch_Reserved(0, 99);
    graph->set_ch_LineColor(4, 0x123456);
    graph->t_LogSaveFilePath = QStringLiteral("/tmp/グラフ");
    graph->set_PID_Trigger_Value(63, -99999);
    graph->set_PID_Volt_div(1004, 99999);
    graph->set_PID_Trigger_Value(1007, 12.5);
    graph->set_PID_Threshold_Value(500, 8);
    written();

    auto loaded = factoryGraph();
    // Entry 100 is stored as 0.0 but not carried. The 9 has to survive reading, which shows that
    // the stored zero is skipped and not copied over the model.
    loaded->set_PID_Volt_div(100, 9);
    ASSERT_EQ(Read_OscilloConfigFile(device, *loaded), 0);
    EXPECT_EQ(loaded->sch_time_div, 50);
    EXPECT_EQ(loaded->ch_Trigger(2), 1);
    EXPECT_EQ(loaded->ch_Reserved(0), 99);
    EXPECT_EQ(loaded->ch_LineColor(4), 0x123456);
    EXPECT_EQ(loaded->t_LogSaveFilePath, QStringLiteral("/tmp/グラフ"));
    EXPECT_EQ(loaded->PID_Trigger_Value(63), -99999);
    EXPECT_EQ(loaded->PID_Volt_div(1004), 99999);
    EXPECT_EQ(loaded->PID_Trigger_Value(1007), 12.5);
    EXPECT_EQ(loaded->PID_Threshold_Value(500), 0) << "an entry that is not carried keeps the model's value";
    EXPECT_EQ(loaded->PID_Volt_div(100), 9);
}

TEST_F(OscilloConfigFileTest, UnusableFileIsDeletedAndTheGraphKeepsItsFactoryValues)
{
    graph->sch_time_div = 50;
    const QByteArray good = written();
    struct Case {
        const char* what;
        std::function<QByteArray(QByteArray)> damage;
    };
    // Byte 17 is the first of the maker line, and the written version is 150. The last two cases
    // end or point past the data, so reading must check lengths before it uses them.
    const Case cases[] = {
        {"another maker line", [](QByteArray b) { b[17] = 'x'; return b; }},
        {"settings version 151", [](QByteArray b) { putInt32(b, 0, 151); return b; }},
        {"cut inside the value tables", [](QByteArray b) { return b.left(voltDivAt(0) + 100); }},
        {"folder count past the end", [](QByteArray b) { putCount(b, folderAt, 40000); return b; }},
    };
    for (const Case& c : cases) {
        // The file is written anew for each case because a failed read deletes it.
        putFile(osConfDat, c.damage(good));
        auto loaded = factoryGraph();
        EXPECT_EQ(Read_OscilloConfigFile(device, *loaded), -2) << c.what;
        EXPECT_FALSE(fileExists(osConfDat)) << c.what;
        // The file says 50, and in the cut case that value lies well before the cut. Finding 1000
        // proves that nothing is applied until the whole record has been accepted.
        EXPECT_EQ(loaded->sch_time_div, 1000) << c.what;
    }
}

TEST_F(OscilloConfigFileTest, ValuesAreKeptAsReadUnlessTheProgramWouldFailOnThem)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> patch;
        std::function<double(const Oscilloscope&)> field;
        std::optional<double> kept; // the stored value; none when the factory value is taken
    };
    // Odd but harmless values stay as stored, even a scale of 0. Replaced are a time per division
    // of 0, value numbers outside the tables' 0 to 1100, a negative single count and a scale that
    // is not a number. So 1100 is kept and 1101 is not.
    const Case cases[] = {
        {"unit 3", [](QByteArray& b) { putInt32(b, timeDivAt + 4, 3); },
         [](const Oscilloscope& g) { return g.sch_time_div_unit; }, 3},
        {"value number 64", [](QByteArray& b) { putInt32(b, channelTableAt(1) + 3 * 4, 64); },
         [](const Oscilloscope& g) { return g.ch_PID(3); }, 64},
        {"value number 1100", [](QByteArray& b) { putInt32(b, channelTableAt(1) + 3 * 4, 1100); },
         [](const Oscilloscope& g) { return g.ch_PID(3); }, 1100},
        {"colour beyond 24 bits", [](QByteArray& b) { putInt32(b, channelTableAt(2) + 2 * 4, 0x1000000); },
         [](const Oscilloscope& g) { return g.ch_LineColor(2); }, 0x1000000},
        {"ground 8 divisions up", [](QByteArray& b) { putInt32(b, channelTableAt(3) + 1 * 4, 8); },
         [](const Oscilloscope& g) { return g.ch_GND_div(1); }, 8},
        {"single count 0", [](QByteArray& b) { putInt32(b, channelTableAt(6) + 5 * 4, 0); },
         [](const Oscilloscope& g) { return g.ch_Single_Count(5); }, 0},
        {"trigger position 18", [](QByteArray& b) { putInt32(b, positionDivAt, 18); },
         [](const Oscilloscope& g) { return g.sch_Position_div; }, 18},
        {"engine speed scale 0", [](QByteArray& b) { putDouble(b, voltDivAt(0) + 12 * 8, 0); },
         [](const Oscilloscope& g) { return g.PID_Volt_div(12); }, 0},
        {"engine speed level 100000", [](QByteArray& b) { putDouble(b, voltDivAt(0) + 8808 + 12 * 8, 100000); },
         [](const Oscilloscope& g) { return g.PID_Trigger_Value(12); }, 100000},
        {"time per division 0", [](QByteArray& b) { putInt32(b, timeDivAt, 0); },
         [](const Oscilloscope& g) { return g.sch_time_div; }, std::nullopt},
        {"value number 1101", [](QByteArray& b) { putInt32(b, channelTableAt(1) + 3 * 4, 1101); },
         [](const Oscilloscope& g) { return g.ch_PID(3); }, std::nullopt},
        {"value number -1", [](QByteArray& b) { putInt32(b, channelTableAt(1) + 3 * 4, -1); },
         [](const Oscilloscope& g) { return g.ch_PID(3); }, std::nullopt},
        {"single count -1", [](QByteArray& b) { putInt32(b, channelTableAt(6) + 5 * 4, -1); },
         [](const Oscilloscope& g) { return g.ch_Single_Count(5); }, std::nullopt},
        {"engine speed scale NaN", [=](QByteArray& b) { putDouble(b, voltDivAt(0) + 12 * 8, nan); },
         [](const Oscilloscope& g) { return g.PID_Volt_div(12); }, std::nullopt},
    };
    graph->t_Recorder = 2; // a neighbour that must still be read
    const QByteArray good = written();
    const auto factory = factoryGraph();
    for (const Case& c : cases) {
        // Each case patches its own copy of the good record, so exactly one field differs.
        QByteArray b = good;
        c.patch(b);
        putFile(osConfDat, b);
        auto loaded = factoryGraph();
        // The file still counts as read although one value may be refused.
        ASSERT_EQ(Read_OscilloConfigFile(device, *loaded), 0) << c.what;
        // Without a stored value to expect, the comparison is with the same field of an untouched
        // factory graph.
        EXPECT_EQ(c.field(*loaded), c.kept.value_or(c.field(*factory))) << c.what;
        EXPECT_EQ(loaded->t_Recorder, 2) << c.what;
    }
}

TEST_F(OscilloConfigFileTest, FileWrittenWithoutAProgramFolderDoesNotExist)
{
    graph->sch_time_div = 50;
    ProgramFolder::setOverride(QDir(folder()).filePath(QStringLiteral("gone")));
    EXPECT_EQ(Write_OscilloConfigFile(device, *graph), -1);
    // Back in the real folder there is still no file, so the failed write left nothing there.
    // Reading gives -1, not the -2 of an unusable file, and the graph is unchanged.
    ProgramFolder::setOverride(folder());
    auto loaded = factoryGraph();
    EXPECT_EQ(Read_OscilloConfigFile(device, *loaded), -1);
    EXPECT_EQ(loaded->sch_time_div, 1000);
}

} // namespace
