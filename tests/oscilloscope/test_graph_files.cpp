/*
 * Checks how graph pictures, videos and comment folders get their names and places on disk.
 * Make_FilePass writes its result into the graph object, and its counters there carry over from
 * call to call, so the order of calls within a test matters. A name counts as taken only once a
 * file exists, which is why the tests create empty files for the paths handed out. Program folder,
 * desktop and clock are all replaced, so results depend on neither the real desktop nor the hour
 * of the run.
 */
#include "oscilloscope/model/GraphFileNames.h"
#include "oscilloscope/model/Oscilloscope.h"
#include "ProgramFolderTest.h"
#include "platform/Desktop.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

using namespace velkari;
using velkari::test::ProgramFolderTest;

namespace {

// Sets only the fields down to the minute; the others keep the defaults of LocalTimeValue.
LocalTimeValue at(int year, int month, int day, int hour, int minute = 0)
{
    LocalTimeValue t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    return t;
}

class GraphFileNamesTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Without a valid temporary folder the desktop cases would have no place of their own, so
        // the test stops here.
        ASSERT_TRUE(desktop_.isValid());
        Desktop::setFolderOverride(desktop_.path());
        graph = std::make_unique<Oscilloscope>();
        graph->Param_ALL_Clear();
        clock = at(2024, 1, 15, 10, 30);
        // The lambda reads the member at each call, so a test can move the time by assigning to
        // clock.
        LocalTime::setOverride([this] { return clock; });
    }
    void TearDown() override
    {
        Desktop::setFolderOverride({});
        ProgramFolderTest::TearDown();
    }

    void touch(const QString& path) const
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    }
    // Makes the path the group handed out, as a saved picture would.
    QString takePicture(std::int32_t mode, const LocalTimeValue& t)
    {
        // An EXPECT is used because fatal assertions need a function returning void, and this one
        // returns the name.
        EXPECT_TRUE(Make_FilePass(*graph, mode, t));
        const QString path = mode == VideoFile             ? graph->fa_FilePass
                             : mode == PanoramaPictureFile ? graph->fp_FilePass
                                                           : graph->f_FilePass;
        // Creating the file is what occupies the number; without it the next call could hand out
        // the same path again.
        touch(path);
        return QFileInfo(path).fileName();
    }

    QTemporaryDir desktop_;
    std::unique_ptr<Oscilloscope> graph;
    LocalTimeValue clock;
};

} // namespace

TEST(GraphFileNameParts, DateAndNumberTexts)
{
    struct DateCase {
        LocalTimeValue time;
        const char* text;
    };
    // The year keeps its last two digits, so 2009 gives 09 and 2100 gives 00. The hour closes the
    // text, which makes each hour a new series.
    for (const DateCase& c : {DateCase{at(2024, 1, 15, 10), "24011510"}, DateCase{at(2009, 12, 31, 23), "09123123"},
                              DateCase{at(2100, 3, 5, 0), "00030500"}})
        EXPECT_EQ(Make_FileName_Date(c.time), QLatin1String(c.text));

    struct NumberCase {
        std::int64_t number;
        const char* text;
    };
    // Three digits are a minimum width, not a limit: 9 becomes 009, while 10000 keeps all five
    // digits.
    for (const NumberCase& c : {NumberCase{1, "001"}, NumberCase{9, "009"}, NumberCase{10, "010"}, NumberCase{99, "099"},
                                NumberCase{100, "100"}, NumberCase{9999, "9999"}, NumberCase{10000, "10000"}})
        EXPECT_EQ(graphFileNumberText(c.number), QLatin1String(c.text));
}

TEST_F(GraphFileNamesTest, ManualSnapshotTakesTheNextFreeNumberOfTheCurrentHour)
{
    touch(fileInFolder(QStringLiteral("Os24011510-001.bmp")));
    touch(fileInFolder(QStringLiteral("Os24011510-002.bmp")));
    // The time argument of a manual snapshot is ignored: the clock decides.
    ASSERT_TRUE(Make_FilePass(*graph, ManualPictureFile, at(2020, 6, 6, 6)));
    EXPECT_EQ(graph->f_FilePass, fileInFolder(QStringLiteral("Os24011510-003.bmp")));
    EXPECT_EQ(graph->f_FileName_No_L, 3);
    EXPECT_EQ(graph->f_FileName_No_S, QStringLiteral("003"));
    EXPECT_EQ(graph->f_FileName_Date, QStringLiteral("24011510"));
}

TEST_F(GraphFileNamesTest, ManualAndTriggerPicturesShareOneCounterVideoAndPanoramaHaveTheirOwn)
{
    // 10:45 lies in the same hour as the clock's 10:30, so manual and trigger pictures share the
    // date text 24011510 and the counter is not reset between them.
    const LocalTimeValue trigger = at(2024, 1, 15, 10, 45);
    const std::vector<std::pair<std::int32_t, const char*>> road = {
        {ManualPictureFile, "Os24011510-001.bmp"},
        {TriggerPictureFile, "Ot24011510-001.bmp"}, // tests 001 again: no Ot file has it
        {ManualPictureFile, "Os24011510-002.bmp"},  // 001 is taken, so the shared counter moves on
        {VideoFile, "Oa24011510-001.avi"},
        {PanoramaPictureFile, "Op24011510-001.bmp"},
        {PanoramaPictureFile, "Op24011510-002.bmp"},
        {TriggerPictureFile, "Ot24011510-002.bmp"},
        {VideoFile, "Oa24011510-002.avi"},
    };
    for (const auto& [mode, name] : road)
        EXPECT_EQ(takePicture(mode, trigger), QLatin1String(name)) << "mode " << mode;
}

TEST_F(GraphFileNamesTest, ANewHourStartsAtOneAndADeletedFileIsReused)
{
    for (int i = 0; i < 5; ++i)
        takePicture(PanoramaPictureFile, at(2024, 1, 15, 10, 59));
    // The counter stands at 5 for hour 10; the picture at 11:00 has another date text and so
    // begins again at 001.
    EXPECT_EQ(graph->fp_FileName_No_L, 5);
    EXPECT_EQ(takePicture(PanoramaPictureFile, at(2024, 1, 15, 11, 0)), QStringLiteral("Op24011511-001.bmp"));
    EXPECT_EQ(takePicture(PanoramaPictureFile, at(2024, 1, 15, 11, 1)), QStringLiteral("Op24011511-002.bmp"));
    // The counter still stands at 2, and that number is tried again before moving on, so the freed
    // 002 comes back instead of 003.
    ASSERT_TRUE(QFile::remove(fileInFolder(QStringLiteral("Op24011511-002.bmp"))));
    EXPECT_EQ(takePicture(PanoramaPictureFile, at(2024, 1, 15, 11, 2)), QStringLiteral("Op24011511-002.bmp"));
    // A trigger picture near the hour's edge takes the trigger's hour, not the clock's.
    EXPECT_EQ(takePicture(TriggerPictureFile, at(2024, 1, 15, 9, 59)), QStringLiteral("Ot24011509-001.bmp"));
}

TEST_F(GraphFileNamesTest, WhenEveryNumberIsTakenNoExistingFileIsHandedOut)
{
    // The date text must equal the clock's hour, 24011510; with another one the counter would
    // start at 1 again and never meet the end of the range.
    graph->fp_FileName_Date = QStringLiteral("24011510");
    graph->fp_FileName_No_L = 9999;
    const QString last = fileInFolder(QStringLiteral("Op24011510-10000.bmp"));
    touch(fileInFolder(QStringLiteral("Op24011510-9999.bmp")));
    touch(last);
    EXPECT_FALSE(Make_FilePass(*graph, PanoramaPictureFile, clock));
    EXPECT_TRUE(graph->fp_FilePass.isEmpty());
    // The search tries 9999, then 10000, and stops there. The counter stays at 10000, which is why
    // the same number can be handed out below once its file is gone.
    EXPECT_EQ(graph->fp_FileName_No_L, 10000);
    // Number 10000 itself is still handed out while it is free.
    ASSERT_TRUE(QFile::remove(last));
    ASSERT_TRUE(Make_FilePass(*graph, PanoramaPictureFile, clock));
    EXPECT_EQ(graph->fp_FilePass, last);
}

TEST_F(GraphFileNamesTest, UnknownModesAreRefused)
{
    EXPECT_FALSE(Make_FilePass(*graph, 4, clock));
    EXPECT_FALSE(Make_FilePass(*graph, -1, clock));
}

TEST_F(GraphFileNamesTest, BaseFolderByModeWithTheDesktopForAMissingChosenFolder)
{
    // Mode 1 selects the desktop and mode 2 the chosen folder. Only the folder part is compared,
    // so the file number plays no role here.
    graph->t_LogSaveFilePath_mode = 1;
    ASSERT_TRUE(Make_FilePass(*graph, VideoFile, clock));
    EXPECT_EQ(QFileInfo(graph->fa_FilePass).absolutePath(), QDir(desktop_.path()).absolutePath());

    QTemporaryDir chosen;
    graph->t_LogSaveFilePath_mode = 2;
    graph->t_LogSaveFilePath = chosen.path();
    ASSERT_TRUE(Make_FilePass(*graph, VideoFile, clock));
    EXPECT_EQ(QFileInfo(graph->fa_FilePass).absolutePath(), QDir(chosen.path()).absolutePath());

    // The chosen folder does not exist, so the desktop takes over and also replaces the path in
    // the setting. Later files therefore stay on the desktop even if the folder appears.
    graph->t_LogSaveFilePath = chosen.path() + QStringLiteral("/gone");
    ASSERT_TRUE(Make_FilePass(*graph, VideoFile, clock));
    EXPECT_EQ(QFileInfo(graph->fa_FilePass).absolutePath(), QDir(desktop_.path()).absolutePath());
    EXPECT_EQ(graph->t_LogSaveFilePath, QDir(desktop_.path()).absolutePath()); // kept in the setting
}

TEST(GraphCommentFolderName, CommentsBecomeSafeFolderNames)
{
    struct Case {
        const char16_t* comment;
        const char16_t* name;
    };
    // Characters not allowed in file names become full-width ones, except the double quote, which
    // becomes a space. A tab turns into two wide spaces, while line breaks and other control
    // characters vanish. The suffix is added even to an empty comment.
    const std::vector<Case> cases = {
        {u" a/b:c ", u"a／b：c_bmp"},
        {u"", u"_bmp"},
        {u"run\r\n2", u"run2_bmp"},
        {u"a\tb", u"a\u3000\u3000b_bmp"},
        {u"x\\y*z?\"<>|", u"x￥y＊z？ ＜＞｜_bmp"},
        {u"\u3000試走\u3000", u"\u3000試走\u3000_bmp"}, // only plain spaces are removed around it
        {u"bell\u0007\u007f", u"bell_bmp"},
        {u"..", u".._bmp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(commentSubFolderName(QString::fromUtf16(c.comment)), QString::fromUtf16(c.name));

    // 50 tabs become 100 three-byte spaces: the comment is cut so that even "-1000" fits 255 bytes.
    const QString cut = commentSubFolderName(QString(50, QLatin1Char('\t')));
    EXPECT_TRUE(cut.endsWith(QStringLiteral("_bmp")));
    EXPECT_LE((cut + QStringLiteral("-1000")).toUtf8().size(), 255);
    // The lower bound demands the longest cut that fits. The suffix and -1000 take 9 bytes,
    // leaving 246, or 82 spaces of 3 bytes: 255 in all. With 81 spaces the total would be 252 and
    // fail.
    EXPECT_GT((cut + QStringLiteral("-1000")).toUtf8().size(), 252);
    // A character outside the basic plane is never split.
    const QString emoji = commentSubFolderName(QStringLiteral("\U0001F697").repeated(70));
    // Each character takes two UTF-16 units. Without the four units of _bmp, a high surrogate at
    // the end would be the first half of a split pair.
    EXPECT_FALSE(emoji.chopped(4).back().isHighSurrogate());
    EXPECT_LE((emoji + QStringLiteral("-1000")).toUtf8().size(), 255);
}

TEST_F(GraphFileNamesTest, EachConnectMakesANewCommentFolder)
{
    graph->t_LogSave_subFolder = 1;
    const QString comment = QStringLiteral(" a/b:c ");
    // The folders stay on disk between the rounds, so the plain name is free only once and the
    // following rounds get -002 and -003.
    for (const char16_t* expected : {u"a／b：c_bmp", u"a／b：c_bmp-002", u"a／b：c_bmp-003"}) {
        ASSERT_TRUE(Make_Comment_SubFolder(*graph, comment));
        EXPECT_EQ(graph->f_FolderName, QString::fromUtf16(expected));
        EXPECT_TRUE(QFileInfo(fileInFolder(graph->f_FolderName)).isDir());
    }
    // Files of the connection go into its folder, and into the base folder once it is gone.
    ASSERT_TRUE(Make_FilePass(*graph, VideoFile, clock));
    EXPECT_EQ(graph->fa_FilePass, fileInFolder(QStringLiteral("a／b：c_bmp-003/Oa24011510-001.avi")));
    ASSERT_TRUE(QDir(fileInFolder(graph->f_FolderName)).removeRecursively());
    ASSERT_TRUE(Make_FilePass(*graph, VideoFile, clock));
    // The number is 001 again because the path inside the removed folder was handed out but no
    // file was made.
    EXPECT_EQ(graph->fa_FilePass, fileInFolder(QStringLiteral("Oa24011510-001.avi")));
}

TEST_F(GraphFileNamesTest, CommentFolderOffOrWithoutABaseFolderCreatesNothing)
{
    graph->f_FolderName = QStringLiteral("earlier_bmp");
    graph->t_LogSave_subFolder = 0;
    // Switched off counts as success, and the name from an earlier connection is left as it was.
    EXPECT_TRUE(Make_Comment_SubFolder(*graph, QStringLiteral("x")));
    EXPECT_FALSE(QFileInfo::exists(fileInFolder(QStringLiteral("x_bmp"))));
    EXPECT_EQ(graph->f_FolderName, QStringLiteral("earlier_bmp"));

    graph->t_LogSave_subFolder = 1;
    ProgramFolder::setOverride(folder() + QStringLiteral("/missing"));
    EXPECT_TRUE(Make_Comment_SubFolder(*graph, QStringLiteral("x")));
    EXPECT_EQ(graph->f_FolderName, QStringLiteral("earlier_bmp"));
    EXPECT_FALSE(QFileInfo::exists(folder() + QStringLiteral("/missing")));
}

TEST_F(GraphFileNamesTest, CommentFolderNumbersRunTo1000AndAFileInTheWayIsPassedOver)
{
    graph->t_LogSave_subFolder = 1;
    QDir base(folder());
    touch(fileInFolder(QStringLiteral("c_bmp"))); // a file, not a folder, holds the plain name
    // Folders -002 to -099 are taken, so together with the file at the plain name the first free
    // one is -100.
    for (int i = 2; i <= 99; ++i)
        ASSERT_TRUE(base.mkdir(QStringLiteral("c_bmp-") + graphFileNumberText(i)));
    ASSERT_TRUE(Make_Comment_SubFolder(*graph, QStringLiteral("c")));
    EXPECT_EQ(graph->f_FolderName, QStringLiteral("c_bmp-100"));

    // The results are not checked because -100 already exists from the step above, and mkdir
    // reports false for it.
    for (int i = 100; i <= 999; ++i)
        base.mkdir(QStringLiteral("c_bmp-") + graphFileNumberText(i));
    ASSERT_TRUE(Make_Comment_SubFolder(*graph, QStringLiteral("c")));
    EXPECT_EQ(graph->f_FolderName, QStringLiteral("c_bmp-1000"));
    ASSERT_TRUE(Make_Comment_SubFolder(*graph, QStringLiteral("c"))); // -1000 is taken as it is
    EXPECT_EQ(graph->f_FolderName, QStringLiteral("c_bmp-1000"));

    // A file at -1000 leaves no folder to take: files then go to the base folder, not an older one.
    ASSERT_TRUE(base.rmdir(QStringLiteral("c_bmp-1000")));
    touch(fileInFolder(QStringLiteral("c_bmp-1000")));
    EXPECT_FALSE(Make_Comment_SubFolder(*graph, QStringLiteral("c")));
    EXPECT_TRUE(graph->f_FolderName.isEmpty());
}
