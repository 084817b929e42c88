/*
 * Closes the program when its folder can no longer take the files, and checks that old contents
 * survive and that one message box names each file lost. The disk cases put the program's folder
 * on a small disk, fill it before the closing and release it before the contents are read back.
 * The box groups its lines under headings: files kept with their former content, files that had
 * none, and records saved nowhere. Two further cases need no full disk: one removes the folder,
 * the other puts a directory in the place of a file.
 */
#include "FullDisk.h"
#include "RealProgram.h"
#include "RoadFixture.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "shell/flows/forms/Form1Bridge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>

using namespace velkari;
using namespace velkari::test;

namespace {

// The program's folder on a disk that runs full before the closing.
class DiskRoad : public RoadTest {
protected:
    // Call this after the base SetUp, since it needs the simulator, and as the last step: the skip
    // and the assertions leave only this function, so statements after the call would still run.
    void putFolderOn(FullDiskKind kind)
    {
        disk = std::make_unique<FullDisk>(kind, fileInFolder(QStringLiteral("disk")));
        if (!disk->problem().isEmpty())
            GTEST_SKIP() << disk->problem().toStdString() << "; the SizeLimit variant runs the same road";
        QString error;
        ASSERT_TRUE(drive::prepareFolder(disk->folder(), builtProgramFolder(), &error)) << error.toStdString();
        // The folder override and the simulator's port link must name the same folder, as the
        // program is to find its port in the folder it runs from.
        ProgramFolder::setOverride(disk->folder());
        ASSERT_TRUE(sim->linkComPort(1, disk->folder()));
    }
    void TearDown() override
    {
        // The base is torn down first, while the folder still exists. The disk goes last.
        RoadTest::TearDown();
        disk.reset();
    }
    QByteArray bytesOf(const QString& name) const
    {
        // A file that cannot be opened reads as empty, the same as an empty file. Callers
        // comparing contents must first make sure that the earlier content was not empty, or two
        // missing files would count as equal.
        QFile f(QDir(disk->folder()).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Ends one run completely so that startUp() can begin another in the same folder. The form is
    // gone afterwards, so only boxes, files and the simulator can still be examined.
    void closeRun()
    {
        road->shutDown();
        road.reset();
        form.reset();
    }

    std::unique_ptr<FullDisk> disk;
};

class FullDiskRoad : public DiskRoad, public ::testing::WithParamInterface<FullDiskKind> {
protected:
    void SetUp() override
    {
        DiskRoad::SetUp();
        putFolderOn(GetParam());
    }
};

TEST_P(FullDiskRoad, TheClosingKeepsEveryOldFileByteForByteAndSaysWhichWereNotSaved)
{
    const QStringList kept{QStringLiteral("lglist.dat"), QStringLiteral("config.dat"), QStringLiteral("sp_conf.dat"),
                           QStringLiteral("os_conf.dat")};
    // The first run has room on the disk and only serves to create the four files. With
    // t_Not_Log_Save at 0 the main view is saved too, which gives lglist.dat a content to keep.
    storeSettings([](ELM327_Info& d) { d.t_Not_Log_Save = 0; });
    ASSERT_TRUE(startUp());
    closeRun();
    QList<QByteArray> before;
    for (const QString& name : kept) {
        before << bytesOf(name);
        ASSERT_FALSE(before.last().isEmpty()) << name.toStdString();
    }
    // A closing with enough room shows no box, so the one counted later belongs to the full disk.
    ASSERT_TRUE(boxTexts().isEmpty());

    ASSERT_TRUE(connected());
    // Disconnecting before the disk fills leaves the closing with no open connection to end.
    ASSERT_TRUE(road->disconnect());
    // The changed comment makes the new settings differ from the old ones, so equal bytes in
    // config.dat cannot come from a save that succeeded after all.
    form->TB_LogComment->setText(QStringLiteral("満杯のディスク"));
    disk->fill();
    closeRun();
    disk->release();

    for (qsizetype i = 0; i < kept.size(); ++i)
        EXPECT_EQ(bytesOf(kept[i]), before[i]) << kept[i].toStdString();
    ASSERT_EQ(boxTexts().size(), 1);
    const QStringList lines = boxTexts().first().split(QStringLiteral("\r\n"));
    // One heading and four files make five lines, and the files must come in the order of the list
    // above.
    ASSERT_EQ(lines.size(), 1 + kept.size()) << boxTexts().first().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("次のファイルを保存できなかったため、前の内容のまま残しました。"));
    for (qsizetype i = 0; i < kept.size(); ++i)
        EXPECT_TRUE(lines[i + 1].startsWith(kept[i] + QStringLiteral("："))) << lines[i + 1].toStdString();
    EXPECT_EQ(MessageBox::history().first().style, MessageBox::OkOnly | MessageBox::Exclamation);
}

TEST_P(FullDiskRoad, FilesWithoutAnEarlierContentAreSaidApartFromTheOnesKeptAsTheyWere)
{
    storeSettings([](ELM327_Info& d) { d.t_Not_Log_Save = 0; });
    ASSERT_TRUE(startUp());
    closeRun();
    // Two of the four files lose their earlier content before the second run. The box then has six
    // lines: a heading with the two files kept, and a second heading with the two that have
    // nothing to fall back on.
    for (const char* name : {"sp_conf.dat", "os_conf.dat"})
        ASSERT_TRUE(QFile::remove(QDir(disk->folder()).filePath(QString::fromLatin1(name))));

    ASSERT_TRUE(startUp());
    disk->fill();
    closeRun();
    disk->release();

    ASSERT_EQ(boxTexts().size(), 1);
    const QStringList lines = boxTexts().first().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 6) << boxTexts().first().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("次のファイルを保存できなかったため、前の内容のまま残しました。"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("lglist.dat："))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("config.dat："))) << lines[2].toStdString();
    EXPECT_EQ(lines[3], QStringLiteral("次のファイルは保存できず、以前の内容もありません。"));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("sp_conf.dat："))) << lines[4].toStdString();
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("os_conf.dat："))) << lines[5].toStdString();
}

TEST_F(RoadTest, WithTheProgramFolderRemovedTheClosingNamesEveryFileAsNotThere)
{
    const QString run = fileInFolder(QStringLiteral("run"));
    QString error;
    ASSERT_TRUE(drive::prepareFolder(run, builtProgramFolder(), &error)) << error.toStdString();
    ProgramFolder::setOverride(run);
    ASSERT_TRUE(sim->linkComPort(1, run));
    storeSettings([](ELM327_Info& d) { d.t_Not_Log_Save = 0; });
    ASSERT_TRUE(startUp());
    // The folder disappears after a normal start, so only the closing meets the missing folder.
    ASSERT_TRUE(QDir(run).removeRecursively());
    road->shutDown();

    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_EQ(boxTexts().first(), QStringLiteral("次のファイルは保存できず、以前の内容もありません。\r\n"
                                                 "lglist.dat：プログラムのフォルダがありません\r\n"
                                                 "config.dat：プログラムのフォルダがありません\r\n"
                                                 "sp_conf.dat：プログラムのフォルダがありません\r\n"
                                                 "os_conf.dat：プログラムのフォルダがありません"));
    // Saving must not bring the removed folder back.
    EXPECT_FALSE(QFileInfo::exists(run));
}

TEST_F(RoadTest, AFolderNamedConfigDatIsSaidOnceWithItsReasonAndTheOtherFilesAreSaved)
{
    // A directory of that name can be neither read nor replaced as a file, so both the start and
    // the closing run into it.
    ASSERT_TRUE(QDir().mkpath(fileInFolder(QStringLiteral("config.dat"))));
    ASSERT_TRUE(startUp());
    EXPECT_EQ(form->device.t_TERMS_OF_USE, 1);
    road->shutDown();
    // Boxes are counted over the whole run: the start has to stay quiet, and the closing speaks
    // once.
    ASSERT_EQ(boxTexts().size(), 1);
    const QStringList lines = boxTexts().first().split(QStringLiteral("\r\n"));
    // A heading and a single file line: the files that could be saved are not mentioned.
    ASSERT_EQ(lines.size(), 2) << boxTexts().first().toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("config.dat："))) << lines[1].toStdString();
    EXPECT_GT(lines[1].size(), QStringLiteral("config.dat：").size()) << "the reason follows the name";
    EXPECT_TRUE(QFileInfo(fileInFolder(QStringLiteral("config.dat"))).isDir());
    EXPECT_TRUE(QFileInfo::exists(fileInFolder(QStringLiteral("sp_conf.dat"))));
    EXPECT_TRUE(QFileInfo::exists(fileInFolder(QStringLiteral("os_conf.dat"))));
}

struct LostLogCase {
    const char* name;
    int format;        // 1 workbook, 2 CSV
    bool whileWaiting; // the closing comes while a request of the tick waits for a silent adapter
    bool recording;    // the graph records a video too
    FullDiskKind disk; // a file that grows on a full tmpfs may still fill its last page: the size limit stops it
};
// GoogleTest finds this overload by argument type and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const LostLogCase& c, std::ostream* os) { *os << c.name; }

// Polling with a log, the disk runs full, the window closes: the closing's disconnect cannot write
// the log anywhere, and the main view that tells it goes with the window.
class LostLogAtTheClosing : public DiskRoad, public ::testing::WithParamInterface<LostLogCase> {
protected:
    void SetUp() override
    {
        DiskRoad::SetUp();
        putFolderOn(GetParam().disk);
    }
};

TEST_P(LostLogAtTheClosing, TheBoxNamesEachFileWhoseRecordsWereSavedNowhere)
{
    const LostLogCase& c = GetParam();
    storeSettings([&c](ELM327_Info& d) {
        d.t_Not_Log_Save = 1; // the main view, which tells the lost rows, is emptied at the closing
        d.t_LogSave_Enable = 1;
        d.t_LogSaveFormat = c.format;
        d.t_LogSampling = 100;
    });
    ASSERT_TRUE(startUp());
    if (c.recording) {
        // The recorder is switched on before the graph window shows, so frames exist by the time
        // the disk fills.
        form->bridge().flows().OscilloDB.t_Recorder = 1;
        form->bridge().showGraphWindow(); // frames are recorded while the graph is on show
    }
    ASSERT_TRUE(road->connect());
    ASSERT_TRUE(road->liveValues(5));
    // Polling came first, so there are rows to lose. From here on neither the log nor a recording
    // can be completed.
    disk->fill();
    if (c.whileWaiting) {
        sim->setSilent(true);
        bool asked = false;
        // The close is issued from a timer because it has to arrive while a request waits for the
        // silent adapter. The check of exchangeUnderWay() fails the test if it lands between two
        // requests. With the form as context, the timer dies with the form.
        QTimer::singleShot(300, form.get(), [&] {
            EXPECT_TRUE(form->bridge().flows().exchangeUnderWay()) << "the closing came between ticks";
            asked = true;
            form->close();
        });
        // Both conditions are needed: the close was issued, and the window has really gone.
        // Waiting on the flag alone could end before the closing is through.
        ASSERT_TRUE(real::waitFor([&] { return asked && !form->isVisible(); }, 60000));
    } else {
        road->shutDown();
    }
    const QString extension = c.format == 1 ? QStringLiteral(".xls") : QStringLiteral(".csv");
    // Listed while the disk is still full: a log or recording that could not be completed must
    // leave no partial file behind.
    const QStringList kept = filesEndingWith(extension) + filesEndingWith(QStringLiteral(".avi"));
    disk->release();

    EXPECT_TRUE(kept.isEmpty()) << kept.join(u' ').toStdString();
    ASSERT_EQ(boxTexts().size(), 1);
    const QString box = boxTexts().first();
    const QStringList lines = box.split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines.contains(QStringLiteral("次のファイルを保存できなかったため、前の内容のまま残しました。")))
        << "the program's own files keep their group\n" << box.toStdString();
    // Last, under its own heading: the log with its rows, then the recording with its frames.
    QStringList expected{QStringLiteral("^(.+)：.+（[1-9][0-9]* 行の記録）$")};
    QStringList extensions{extension};
    if (c.recording) {
        expected << QStringLiteral("^(.+)：.+（[1-9][0-9]* フレーム）$");
        extensions << QStringLiteral(".avi");
    }
    // Counted from the end, because the number of lines before this group is not fixed here. With
    // eight lines and a recording the heading is at 8 - 1 - 2 = 5 and the entries at 6 and 7. A
    // box that is too short gives a negative index, which the next line stops.
    const qsizetype heading = lines.size() - 1 - expected.size();
    ASSERT_GE(heading, 0) << box.toStdString();
    EXPECT_EQ(lines[heading], QStringLiteral("次のファイルはどこにも保存できず、記録が失われました。")) << box.toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const QRegularExpressionMatch named = QRegularExpression(expected[i]).match(lines[heading + 1 + i]);
        ASSERT_TRUE(named.hasMatch()) << box.toStdString();
        const QFileInfo file(named.captured(1));
        // The box has to give the full path: a bare file name would resolve against the working
        // directory instead of the disk's folder.
        EXPECT_EQ(file.absolutePath(), QDir(disk->folder()).absolutePath());
        EXPECT_TRUE(file.fileName().endsWith(extensions[i])) << file.fileName().toStdString();
    }
}

// Each name becomes part of a test name, so it must be unique and free of spaces and punctuation.
// Both cases with a recording use the size limit, as their file grows while the disk is full.
INSTANTIATE_TEST_SUITE_P(
    Closings, LostLogAtTheClosing,
    ::testing::Values(LostLogCase{"Csv", 2, false, false, FullDiskKind::Tmpfs},
                      LostLogCase{"Workbook", 1, false, false, FullDiskKind::Tmpfs},
                      LostLogCase{"CsvWhileARequestWaits", 2, true, false, FullDiskKind::Tmpfs},
                      LostLogCase{"WorkbookWhileARequestWaits", 1, true, false, FullDiskKind::Tmpfs},
                      LostLogCase{"CsvAndRecording", 2, false, true, FullDiskKind::SizeLimit},
                      LostLogCase{"WorkbookAndRecordingWhileARequestWaits", 1, true, true, FullDiskKind::SizeLimit}),
    [](const ::testing::TestParamInfo<LostLogCase>& info) { return std::string(info.param.name); });

// Where one kind of disk cannot be set up, its cases are skipped with the reason and the other
// kind still runs the same checks.
INSTANTIATE_TEST_SUITE_P(Disks, FullDiskRoad, ::testing::Values(FullDiskKind::Tmpfs, FullDiskKind::SizeLimit),
                         [](const auto& info) { return std::string(fullDiskName(info.param)); });

} // namespace
