/*
 * Runs a GraphRecorder against real files in the test's program folder and checks what ends up on
 * disk. The fixture fixes the clock, puts the picture size into the graph and collects status
 * texts in said. Make_FilePass stores the next file name in the graph, Open_AVI_File opens it,
 * frames follow, and closing turns the file into one that probeVideo can read back; the tests
 * depend on that order. Starting a next file, refused writes and closing in the middle of a write
 * are judged by file names, sizes, frame counts and the texts said.
 */
#include "GraphFileProbes.h"
#include "ProgramFolderTest.h"
#include "oscilloscope/GraphFileNotices.h"
#include "oscilloscope/GraphRecorder.h"
#include "oscilloscope/model/GraphFileNames.h"
#include "oscilloscope/model/Oscilloscope.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTimer>

#include <csignal>
#include <memory>
#include <sys/resource.h>

using namespace velkari;
using namespace velkari::test;

namespace {

class GraphRecorderTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The lambda needs no capture because stamp is static. With the clock fixed, file names
        // made inside the recorder match the literals in the tests.
        LocalTime::setOverride([] { return stamp; });
        graph = std::make_unique<Oscilloscope>();
        graph->Param_ALL_Clear();
        notices.TB_Status = [this](const QString& text) { said << text; };
    }

    // A recorder for pictures of the given size whose files hold at most maxBytes.
    GraphRecorder& recorder(int width, int height, qint64 maxBytes = AviWriter::MaxFileBytes)
    {
        graph->picturebox_width = width;
        graph->picturebox_height = height;
        recorder_ = std::make_unique<GraphRecorder>(*graph, notices, maxBytes);
        return *recorder_;
    }
    void openFirstFile(GraphRecorder& r)
    {
        // ASSERT_TRUE leaves this helper but not the calling test, so a test carries on after a
        // failure here. The name has to be in the graph before Open_AVI_File, which takes no
        // argument.
        ASSERT_TRUE(Make_FilePass(*graph, VideoFile, stamp));
        r.Open_AVI_File();
    }
    static QImage picture(int width, int height, int shade)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(qRgb(shade % 256, 40, 80));
        return image;
    }
    QString probe(const char* name) const { return probeVideo(fileInFolder(QLatin1String(name))); }

    // File names take 24, 01, 15 and 10 from the first, second, fourth and fifth values, which
    // gives Oa24011510; the third value does not show in the name.
    static constexpr LocalTimeValue stamp{2024, 1, 1, 15, 10, 0, 0, 0};
    std::unique_ptr<Oscilloscope> graph;
    GraphFileNotices notices;
    QStringList said;
    // Declared last and so destroyed first, while the graph, the notices and the said list that
    // its status texts go to still exist.
    std::unique_ptr<GraphRecorder> recorder_;
};

} // namespace

TEST_F(GraphRecorderTest, TheFourThousandthFrameClosesTheFileAndTheNextGoesIntoANewOne)
{
    GraphRecorder& r = recorder(8, 4);
    openFirstFile(r);
    EXPECT_EQ(graph->t_Recorder_timer_MAX, 200);
    const QImage frame = picture(8, 4, 1);
    for (int i = 0; i < 3999; ++i)
        r.Write_AVI_Frame(frame, stamp);
    EXPECT_EQ(r.AVI_Frame_Count(), 3999);
    // Any value other than 0 would do: it shows that the reset below comes from the change of file
    // and not from a timer that was 0 all along.
    graph->t_Recorder_timer = 12345;
    // Frame 4000 is still part of file 1. The recorder finishes that file and opens the next
    // within this same call, so isOpen() stays true while the count is back at 0.
    r.Write_AVI_Frame(frame, stamp);
    EXPECT_TRUE(QFileInfo::exists(fileInFolder(QStringLiteral("Oa24011510-001.avi"))));
    EXPECT_TRUE(r.isOpen());
    EXPECT_EQ(r.AVI_Frame_Count(), 0);
    EXPECT_EQ(graph->t_Recorder_timer, 0); // the new file starts its period afresh
    r.Write_AVI_Frame(frame, stamp);
    r.Close_AVI_File();
    EXPECT_FALSE(r.isOpen());
    EXPECT_EQ(probe("Oa24011510-001.avi"), QStringLiteral("width=8|height=4|r_frame_rate=4/1|nb_read_frames=4000"));
    EXPECT_EQ(probe("Oa24011510-002.avi"), QStringLiteral("width=8|height=4|r_frame_rate=4/1|nb_read_frames=1"));
    EXPECT_TRUE(said.isEmpty());
}

TEST_F(GraphRecorderTest, AFrameThatWouldPassTheSizeLimitStartsTheNextFileEarlier)
{
    // A frame takes 100 * 100 * 3 = 30000 bytes. Three make 90000 and leave room for the headers,
    // while a fourth would need 120000, so seven frames are split 3, 3 and 1.
    const qint64 limit = 105000; // three frames of 100 x 100 and the headers
    GraphRecorder& r = recorder(100, 100, limit);
    openFirstFile(r);
    for (int i = 0; i < 7; ++i)
        r.Write_AVI_Frame(picture(100, 100, i * 30), stamp);
    r.Close_AVI_File();
    const QStringList files = filesIn(folder(), QStringLiteral("Oa*"));
    ASSERT_EQ(files, (QStringList{QStringLiteral("Oa24011510-001.avi"), QStringLiteral("Oa24011510-002.avi"),
                                  QStringLiteral("Oa24011510-003.avi")}));
    for (const QString& f : files)
        EXPECT_LE(QFileInfo(fileInFolder(f)).size(), limit) << f.toStdString();
    EXPECT_EQ(probe("Oa24011510-001.avi"), QStringLiteral("width=100|height=100|r_frame_rate=4/1|nb_read_frames=3"));
    EXPECT_EQ(probe("Oa24011510-003.avi"), QStringLiteral("width=100|height=100|r_frame_rate=4/1|nb_read_frames=1"));
}

// A limit of 1000 bytes cannot hold even one frame of 30000. Moving on to a next file would not
// help, so the frame is dropped and the open file stays, which is why a single file without frames
// is left at the end.
TEST_F(GraphRecorderTest, APictureTooLargeForAnyFileIsSkippedAndSaidOnce)
{
    GraphRecorder& r = recorder(100, 100, 1000);
    openFirstFile(r);
    r.Write_AVI_Frame(picture(100, 100, 1), stamp);
    r.Write_AVI_Frame(picture(100, 100, 2), stamp);
    EXPECT_EQ(r.AVI_Frame_Count(), 0);
    EXPECT_EQ(said, QStringList{QStringLiteral("グラフの画像が大きすぎるため、録画できません。")});
    r.Close_AVI_File();
    EXPECT_EQ(filesIn(folder(), QStringLiteral("Oa*")), QStringList{QStringLiteral("Oa24011510-001.avi")});
}

TEST_F(GraphRecorderTest, AFileThatCannotBeCreatedRecordsNothingAndSaysSoOnce)
{
    GraphRecorder& r = recorder(8, 4);
    // The folder "gone" does not exist, so creating the file fails whatever rights the test runs
    // with.
    graph->fa_FilePass = fileInFolder(QStringLiteral("gone/Oa24011510-001.avi"));
    r.Open_AVI_File();
    EXPECT_FALSE(r.isOpen());
    r.Write_AVI_Frame(picture(8, 4, 1), stamp);
    r.Close_AVI_File();
    // The second failure adds no text: what has been said is remembered across Close_AVI_File, and
    // writing without an open file is silent too.
    r.Open_AVI_File();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("録画ファイルを作成できません: ")));
    EXPECT_TRUE(filesIn(folder(), QStringLiteral("Oa*")).isEmpty());
}

TEST_F(GraphRecorderTest, AFailedFrameWriteDoesNotCountAndIsSaidOnce)
{
    GraphRecorder& r = recorder(100, 100);
    openFirstFile(r);
    r.Write_AVI_Frame(picture(100, 100, 1), stamp);
    ASSERT_EQ(r.AVI_Frame_Count(), 1);

    // The file system refuses to let the file grow, as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    // SIGXFSZ has to be ignored first, since its default action ends the process; ignored, it lets
    // the write return an error. The limit holds for the whole process, so the old value is kept
    // and put back before anything else writes files.
    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
    rlimit small = original;
    // The first frame and the headers fit below 40000 bytes, while a second frame would take the
    // file past 60000. Just the soft limit is lowered, so it can be raised again without special
    // rights.
    small.rlim_cur = 40000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    r.Write_AVI_Frame(picture(100, 100, 2), stamp);
    r.Write_AVI_Frame(picture(100, 100, 3), stamp);
    // Read while the limit is in force but checked after it is lifted, so that a failing check
    // does not leave the limit behind or have its own output cut off.
    const std::int32_t countWhileFull = r.AVI_Frame_Count();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &original), 0);

    EXPECT_EQ(countWhileFull, 1);
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("録画ファイルに書き込めません: ")));
    // The recorder goes on once there is room. The file ends with 2 frames, the first and this
    // one, so the two refused writes left nothing in it that a reader counts.
    r.Write_AVI_Frame(picture(100, 100, 4), stamp);
    EXPECT_EQ(r.AVI_Frame_Count(), 2);
    r.Close_AVI_File();
    EXPECT_EQ(probe("Oa24011510-001.avi"), QStringLiteral("width=100|height=100|r_frame_rate=4/1|nb_read_frames=2"));
}

TEST_F(GraphRecorderTest, AFileThatCannotBeFinishedIsNamedWithItsFramesAndLeavesNothing)
{
    GraphRecorder& r = recorder(100, 100);
    openFirstFile(r);
    r.Write_AVI_Frame(picture(100, 100, 1), stamp);
    r.Write_AVI_Frame(picture(100, 100, 2), stamp);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
    rlimit none = original;
    none.rlim_cur = 1; // neither the index nor the header counts can be written
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    // The returned text names a lost file and its frame count for the caller, while the status
    // text is a separate message without the count. An empty return means that nothing was lost.
    const QString lost = r.Close_AVI_File();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &original), 0);

    EXPECT_EQ(lost, QDir::toNativeSeparators(fileInFolder(QStringLiteral("Oa24011510-001.avi")))
                        + QStringLiteral("：録画ファイルを完成できませんでした（2 フレーム）"));
    // The pattern also matches the ".part" name that a file can have, so the unfinished temporary
    // file must be gone as well.
    EXPECT_TRUE(filesIn(folder(), QStringLiteral("Oa*")).isEmpty());
    EXPECT_EQ(said, QStringList{QStringLiteral("録画ファイルを完成できません: ")
                                + QDir::toNativeSeparators(fileInFolder(QStringLiteral("Oa24011510-001.avi")))});
}

TEST_F(GraphRecorderTest, AFileWhoseNameWasTakenKeepsItsFramesUnderItsTemporaryNameAndIsNotLost)
{
    GraphRecorder& r = recorder(8, 4);
    openFirstFile(r);
    r.Write_AVI_Frame(picture(8, 4, 1), stamp);
    // Another file takes the final name while the recording is still open. Closing must not
    // overwrite it, so the finished video stays under ".part" and the return value is empty
    // because its frames can still be read.
    QFile taken(fileInFolder(QStringLiteral("Oa24011510-001.avi")));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    EXPECT_EQ(r.Close_AVI_File(), QString());
    EXPECT_EQ(probe("Oa24011510-001.avi.part"), QStringLiteral("width=8|height=4|r_frame_rate=4/1|nb_read_frames=1"));
}

TEST_F(GraphRecorderTest, ADisconnectDuringTheNextFilesNameSearchLeavesNoFileOpen)
{
    GraphRecorder& r = recorder(100, 100, 40000); // one frame a file
    openFirstFile(r);
    r.Write_AVI_Frame(picture(100, 100, 1), stamp);
    // The search passes over -001 and processes window events: the disconnect click is among them.
    QTimer::singleShot(0, [&r] { r.Close_AVI_File(); });
    // The second frame does not fit into 40000 bytes, so this call finishes -001 and looks for the
    // next name. The timer fires during that search and closes the recorder from inside the write;
    // the write has to notice this when the search returns, or it would open -002 after the
    // disconnect.
    r.Write_AVI_Frame(picture(100, 100, 2), stamp);
    EXPECT_FALSE(r.isOpen());
    EXPECT_EQ(filesIn(folder(), QStringLiteral("Oa*")), QStringList{QStringLiteral("Oa24011510-001.avi")});
    EXPECT_EQ(probe("Oa24011510-001.avi"), QStringLiteral("width=100|height=100|r_frame_rate=4/1|nb_read_frames=1"));
}

TEST_F(GraphRecorderTest, OpeningAgainFinishesTheOpenFileUnderItsOwnName)
{
    GraphRecorder& r = recorder(8, 4);
    openFirstFile(r);
    r.Write_AVI_Frame(picture(8, 4, 1), stamp);
    openFirstFile(r); // the recording in progress holds -001, so the next file is -002
    EXPECT_EQ(QFileInfo(graph->fa_FilePass).fileName(), QStringLiteral("Oa24011510-002.avi"));
    EXPECT_TRUE(r.isOpen());
    EXPECT_EQ(r.Close_AVI_File(), QString()) << "a finished file is not lost";
    // The second file received no frame and is still finished under its own name, just as the
    // first one is.
    EXPECT_EQ(filesIn(folder(), QStringLiteral("Oa*")),
              (QStringList{QStringLiteral("Oa24011510-001.avi"), QStringLiteral("Oa24011510-002.avi")}));
    EXPECT_EQ(probe("Oa24011510-001.avi"), QStringLiteral("width=8|height=4|r_frame_rate=4/1|nb_read_frames=1"));
    EXPECT_TRUE(said.isEmpty());
}
