/*
 * Drives a graph session with made-up clock values and checks the videos and pictures it leaves in
 * the test folder. A test sets recorder or trigger options on the model, runs the session through
 * connects, steps, clicks or disconnects, then looks at the files, the model's counters and the
 * canvas. Recorder option 1 asks for a video, option 2 for periodic panorama pictures. File names
 * hold a prefix, two digits each of year, month, day and hour, and a running number, so 2024-01-02
 * 09:05 gives 24010209-001.
 */
#include "GraphFileProbes.h"
#include "GraphFixture.h"
#include "oscilloscope/GraphSession.h"

#include <QImage>
#include <memory>

using namespace velkari;
using namespace velkari::test;

namespace {

// The graph at its factory defaults with its session; the local time is 2024-01-02 09:05.
class GraphStepTest : public GraphTest {
protected:
    void SetUp() override
    {
        GraphTest::SetUp();
        session = std::make_unique<GraphSession>(*canvas, *model);
        session->notices.TB_Status = [this](const QString& text) { said << text; };
    }
    void TearDown() override
    {
        // The session was built on the fixture's canvas and model and its callback writes to said,
        // so it has to go while they still exist.
        session.reset();
        GraphTest::TearDown();
    }
    void step(double clock) { session->Run_Graph(*model, *device, clock); }
    void triggerOnChannel1()
    {
        // Setting the trigger does not switch the mode by itself here; the mode is read after the
        // grid has been drawn. A failed ASSERT leaves this helper but not the calling test.
        model->set_ch_Trigger(1, 1);
        drawGrid();
        ASSERT_EQ(model->Oscillo_mode, 1);
    }
    QImage savedPicture(const char* name) const
    {
        // QImage comparison takes the pixel format into account, so both sides are brought to
        // RGB32. A file that cannot be loaded gives a null image and fails the comparison.
        return QImage(fileInFolder(QLatin1String(name))).convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<GraphSession> session;
    QStringList said;
};

} // namespace

TEST_F(GraphStepTest, RollModeRecordsOneFramePerPeriodIntoTheVideoOpenedAtConnect)
{
    model->t_Recorder = 1;
    session->afterConnectAttempt(QString(), true);
    ASSERT_TRUE(session->recorder().isOpen());
    const double T = 5000;
    // The expected frames fit periods of 200 counted from the first step: the late frame at 210
    // does not push the next one from 400 to 410. Counting from the last frame would give three
    // frames, at 210, 500 and 700.
    for (double offset : {0, 100, 210, 305, 400, 500, 600, 700, 800})
        step(T + offset);
    EXPECT_EQ(session->recorder().AVI_Frame_Count(), 4); // at T + 210, 400, 600 and 800
    session->beforeDisconnect(true);
    EXPECT_FALSE(session->recorder().isOpen());
    EXPECT_EQ(probeVideo(fileInFolder(QStringLiteral("Oa24010209-001.avi"))),
              QStringLiteral("width=524|height=320|r_frame_rate=4/1|nb_read_frames=4"));
    EXPECT_TRUE(filesIn(folder(), QStringLiteral("*.bmp")).isEmpty());
    EXPECT_TRUE(said.isEmpty());
}

TEST_F(GraphStepTest, AConnectThatDidNotReachTheVehicleOpensNoVideo)
{
    model->t_Recorder = 1;
    model->t_sampling_timer_x = 777;
    session->afterConnectAttempt(QString(), false);
    EXPECT_FALSE(session->recorder().isOpen());
    EXPECT_EQ(model->t_sampling_timer_x, -1.0); // the sample memory is emptied all the same
    // In roll mode a gap of 300 is long enough for a frame, so a video opened by mistake would
    // show up as a file.
    step(5000);
    step(5300);
    session->beforeDisconnect(true);
    EXPECT_TRUE(filesIn(folder(), QStringLiteral("Oa*")).isEmpty());
    EXPECT_TRUE(said.isEmpty());
}

TEST_F(GraphStepTest, APendingTriggerPictureIsSavedBeforeTheStepDrawsAndNamedAfterTheFiring)
{
    triggerOnChannel1();
    step(1000);
    EXPECT_TRUE(filesIn(folder(), QStringLiteral("*.bmp")).isEmpty());
    // Copied before the next step, because that step must save this picture and not the one it
    // draws itself.
    const QImage onShow = canvas->PIC_Graph().convertToFormat(QImage::Format_RGB32);
    canvas->Trig_Snapshot_Flag = 1;
    // The third field is the day of the week with Sunday as 0. The date differs from the fixture's
    // local time, so the file name shows which of the two was used.
    canvas->Graph_TimeStamp = LocalTimeValue{2023, 12, 0, 31, 23, 59, 59, 0};
    step(1100);
    EXPECT_EQ(canvas->Trig_Snapshot_Flag, 0);
    EXPECT_EQ(filesIn(folder(), QStringLiteral("*.bmp")), QStringList{QStringLiteral("Ot23123123-001.bmp")});
    EXPECT_EQ(savedPicture("Ot23123123-001.bmp"), onShow);
    step(1200);
    EXPECT_EQ(filesIn(folder(), QStringLiteral("*.bmp")).size(), 1);
}

TEST_F(GraphStepTest, TriggerModeWithVideoKeepsTheFileOpenWithoutFrames)
{
    triggerOnChannel1();
    model->t_Recorder = 1;
    session->afterConnectAttempt(QString(), true);
    // Covers far more clock time than the roll test needs for its four frames.
    for (double t = 5000; t <= 7000; t += 100)
        step(t);
    EXPECT_EQ(session->recorder().AVI_Frame_Count(), 0);
    EXPECT_EQ(model->t_Recorder_timer, 0);
    session->beforeDisconnect(true);
    EXPECT_TRUE(QFileInfo::exists(fileInFolder(QStringLiteral("Oa24010209-001.avi"))));
}

TEST_F(GraphStepTest, PanoramaPicturesFollowTheirPeriodAndOneMoreAtDisconnect)
{
    model->t_Recorder = 2;
    drawGrid();
    ASSERT_EQ(model->t_Recorder_timer_MAX, 16000);
    step(20000); // starts the period
    // 15999 after the start is one short of the period; 36000 completes it exactly, and 52000
    // completes the second.
    step(35999);
    EXPECT_TRUE(filesIn(folder(), QStringLiteral("*.bmp")).isEmpty());
    step(36000);
    const QImage first = canvas->PIC_Graph().convertToFormat(QImage::Format_RGB32);
    step(52000);
    EXPECT_EQ(filesIn(folder(), QStringLiteral("*.bmp")),
              (QStringList{QStringLiteral("Op24010209-001.bmp"), QStringLiteral("Op24010209-002.bmp")}));
    EXPECT_EQ(savedPicture("Op24010209-001.bmp"), first);
    EXPECT_EQ(bmpBitsPerPixel(fileInFolder(QStringLiteral("Op24010209-001.bmp"))), 24);

    session->beforeDisconnect(false); // graph window hidden: no last picture
    EXPECT_EQ(filesIn(folder(), QStringLiteral("*.bmp")).size(), 2);
    // Gets number 003, so the hidden disconnect before it used up no number.
    session->beforeDisconnect(true);
    EXPECT_TRUE(QFileInfo::exists(fileInFolder(QStringLiteral("Op24010209-003.bmp"))));
}

TEST_F(GraphStepTest, TheLastPanoramaPictureIsSavedInTriggerModeToo)
{
    model->t_Recorder = 2;
    triggerOnChannel1();
    // A single step cannot complete a period, so the one picture found comes from the disconnect.
    step(1000);
    session->beforeDisconnect(true);
    EXPECT_EQ(filesIn(folder(), QStringLiteral("*.bmp")), QStringList{QStringLiteral("Op24010209-001.bmp")});
}

TEST_F(GraphStepTest, PictureButtonsSaveNumberedSnapshotsAndCopyWithoutCounting)
{
    step(1000);
    session->PIC_ScreenCopy_Click();
    EXPECT_EQ(model->f_FileName_No_L, 0);
    session->PIC_Snapshot_Click();
    session->PIC_Snapshot_Click();
    EXPECT_EQ(filesIn(folder(), QStringLiteral("*.bmp")),
              (QStringList{QStringLiteral("Os24010209-001.bmp"), QStringLiteral("Os24010209-002.bmp")}));
}

TEST_F(GraphStepTest, TheConnectsCommentFolderHoldsItsVideo)
{
    model->t_Recorder = 1;
    model->t_LogSave_subFolder = 1;
    // The blanks around the comment are dropped, the slash and colon become their full-width
    // forms, and _bmp is added to make the folder name.
    session->afterConnectAttempt(QStringLiteral(" a/b:c "), true);
    session->beforeDisconnect(true);
    EXPECT_TRUE(QFileInfo::exists(fileInFolder(QStringLiteral("a／b：c_bmp/Oa24010209-001.avi"))));
    // The same comment again gets a new folder ending in -002, and the video number starts over at
    // 001 inside it.
    session->afterConnectAttempt(QStringLiteral(" a/b:c "), true);
    session->Close_AVI_File(); // a shut-down while connected
    EXPECT_TRUE(QFileInfo::exists(fileInFolder(QStringLiteral("a／b：c_bmp-002/Oa24010209-001.avi"))));
}
