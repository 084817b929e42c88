/*
 * Tests the ways a graph picture leaves the program: saved as a BMP under a given path, saved
 * under a name built from a prefix, date, hour and running number, or copied to the clipboard. The
 * tests work in the folder their base class provides and under a fixed clock, so file names are
 * known in advance; notices to the user are collected in a list. A refused save returns false, and
 * a file that was there before keeps its content.
 */
#include "GraphFileProbes.h"
#include "InjectedFileFaults.h"
#include "ProgramFolderTest.h"
#include "oscilloscope/GraphFileNotices.h"
#include "oscilloscope/GraphPictures.h"
#include "oscilloscope/model/GraphFileNames.h"
#include "oscilloscope/model/Oscilloscope.h"
#include "platform/ProgramFolder.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <memory>
#include <sys/stat.h>

using namespace velkari;
using namespace velkari::test;

namespace {

QImage testPicture()
{
    // The marks differ in colour and place, so a picture turned upside down or with red and blue
    // swapped would not compare equal. The far corner is 523, 319 because the size is 524 by 320.
    QImage picture(524, 320, QImage::Format_RGB32);
    picture.fill(qRgb(32, 32, 32));
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(523, 319, qRgb(0, 0, 255));
    picture.setPixel(6, 20, qRgb(0, 100, 0));
    return picture;
}

class GraphPicturesTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        graph = std::make_unique<Oscilloscope>();
        graph->Param_ALL_Clear();
        // Gives file names the stem 24011510: year 24, month 01, day 15, hour 10. The 1 between
        // month and day and the 30 after the hour do not show in it.
        LocalTime::setOverride([] { return LocalTimeValue{2024, 1, 1, 15, 10, 30, 0, 0}; });
        notices.TB_Status = [this](const QString& text) { said << text; };
    }

    std::unique_ptr<Oscilloscope> graph;
    GraphFileNotices notices;
    QStringList said;
};

} // namespace

TEST_F(GraphPicturesTest, APictureReadsBackAsA24BitBmp)
{
    const QString path = fileInFolder(QStringLiteral("Os24011510-001.bmp"));
    ASSERT_TRUE(saveGraphPicture(testPicture(), path));
    EXPECT_EQ(bmpBitsPerPixel(path), 24);
    const QImage back(path);
    ASSERT_EQ(back.size(), QSize(524, 320));
    // A 24-bit file may load in a different pixel format, so both sides are brought to the same
    // one before comparing.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), testPicture());
    EXPECT_EQ(filesIn(folder(), QStringLiteral("*.part")), QStringList());
}

TEST_F(GraphPicturesTest, AnExistingFileIsNeverReplacedAndAMissingFolderFailsCleanly)
{
    const QString path = fileInFolder(QStringLiteral("taken.bmp"));
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep");
    existing.close();
    // The first of three refusals: a name in use, then a folder that does not exist, then a
    // picture without pixels. No .part file may remain after them.
    EXPECT_FALSE(saveGraphPicture(testPicture(), path));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("keep"));
    EXPECT_FALSE(saveGraphPicture(testPicture(), fileInFolder(QStringLiteral("gone/x.bmp"))));
    EXPECT_FALSE(saveGraphPicture(QImage(), fileInFolder(QStringLiteral("empty.bmp"))));
    EXPECT_EQ(filesIn(folder(), QStringLiteral("*.part")), QStringList());
}

TEST_F(GraphPicturesTest, AFailedSaveIsSaidOnceUntilAPictureIsSavedAgain)
{
    ProgramFolder::setOverride(folder() + QStringLiteral("/missing"));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(saveNumberedGraphPicture(*graph, PanoramaPictureFile, LocalTime::now(), testPicture(), notices));
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("グラフの画像を保存できません: "))) << said[0].toStdString();

    ProgramFolder::setOverride(folder());
    ASSERT_TRUE(saveNumberedGraphPicture(*graph, PanoramaPictureFile, LocalTime::now(), testPicture(), notices));
    // Still number 001, since the three failed attempts used up none.
    EXPECT_TRUE(QFileInfo::exists(fileInFolder(QStringLiteral("Op24011510-001.bmp"))));
    ProgramFolder::setOverride(folder() + QStringLiteral("/missing"));
    EXPECT_FALSE(saveNumberedGraphPicture(*graph, PanoramaPictureFile, LocalTime::now(), testPicture(), notices));
    // The successful save made the notice due again, so this failure adds a second one.
    EXPECT_EQ(said.size(), 2);
}

TEST_F(GraphPicturesTest, ANumberTakenJustBeforeThePictureIsNamedGivesWayToTheNext)
{
    const QString theirs = fileInFolder(QStringLiteral("Os24011510-001.bmp"));
    // Number 001 looks free when it is chosen but is taken by the time the picture gets its name.
    // The save then moves on to 002 and says nothing.
    const test::InjectedFileFaults faults(test::anotherWriterTakes(theirs));
    ASSERT_TRUE(saveNumberedGraphPicture(*graph, ManualPictureFile, LocalTime::now(), testPicture(), notices));
    QFile taken(theirs);
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), QByteArray("theirs"));
    EXPECT_EQ(QImage(fileInFolder(QStringLiteral("Os24011510-002.bmp"))).convertToFormat(QImage::Format_RGB32), testPicture());
    EXPECT_TRUE(said.isEmpty());
}

TEST_F(GraphPicturesTest, NumbersRunningOutRefuseTheSaveAndSaySo)
{
    // Equal to the stem the clock gives, so the counter set next belongs to the current date and
    // hour.
    graph->f_FileName_Date = QStringLiteral("24011510");
    graph->f_FileName_No_L = 10000;
    // Numbers are padded to three digits but can grow longer, as 001 and 10000 show.
    const QString last = fileInFolder(QStringLiteral("Os24011510-10000.bmp"));
    QFile taken(last);
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("first");
    taken.close();
    EXPECT_FALSE(saveNumberedGraphPicture(*graph, ManualPictureFile, LocalTime::now(), testPicture(), notices));
    EXPECT_FALSE(saveNumberedGraphPicture(*graph, ManualPictureFile, LocalTime::now(), testPicture(), notices));
    ASSERT_EQ(said.size(), 1);
    EXPECT_EQ(said[0], QStringLiteral("グラフの画像の番号が 10000 に達したため、保存しませんでした。"));
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), QByteArray("first"));
}

TEST_F(GraphPicturesTest, TheCopyPutsThePictureOnTheClipboardAndNamesNothing)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
    // Text goes in first so that its absence afterwards proves the copy replaced the clipboard's
    // content.
    clipboard->setText(QStringLiteral("before"));
    copyGraphPicture(testPicture());
    EXPECT_EQ(clipboard->image().convertToFormat(QImage::Format_RGB32), testPicture());
    EXPECT_TRUE(clipboard->text().isEmpty());
    EXPECT_EQ(graph->f_FileName_No_L, 0);
    EXPECT_EQ(filesIn(folder(), QStringLiteral("*.bmp")), QStringList());
}

TEST_F(GraphPicturesTest, APictureGetsThePermissionsTheUmaskLeavesLikeEveryOtherFile)
{
    for (const mode_t mask : {mode_t(022), mode_t(027), mode_t(002)}) {
        // The umask applies to the whole process, so the old one is put back before an assertion
        // can leave the test.
        const mode_t before = ::umask(mask);
        // The mask in octal ends the name, as -022, -027 and -002, because a name already in use
        // would be refused.
        const QString path = fileInFolder(QStringLiteral("Os24011510-%1.bmp").arg(mask, 3, 8, QLatin1Char('0')));
        const bool saved = saveGraphPicture(testPicture(), path);
        ::umask(before);
        ASSERT_TRUE(saved) << mask;
        struct stat written {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &written), 0);
        // A new file gets 0666 less the mask: 022 leaves 0644, 027 leaves 0640 and 002 leaves
        // 0664.
        EXPECT_EQ(written.st_mode & 0777, 0666 & ~mask) << std::oct << mask;
    }
}
