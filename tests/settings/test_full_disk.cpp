// Every file the program keeps, on a disk that has no room left: the old files stay as they were
// and each failure is said the way its writer says failures.
#include "FullDisk.h"
#include "LogFixture.h"
#include "livedata/SpeechSystem.h"
#include "oscilloscope/model/Oscilloscope.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/widgets/RichTextView.h"
#include "settings/MainViewFile.h"
#include "settings/SettingsFiles.h"
#include "settings/SnapshotFile.h"

#include <memory>

using namespace velkari;
using namespace velkari::test;

namespace {

// Points the program's folder at a disk that fill() exhausts and release() frees again, while
// folder() still names the base fixture's own folder. Tests save while there is room, fill the
// disk, run a writer, release the disk and then compare what is left.
class FullDiskTest : public LogFixture, public ::testing::WithParamInterface<FullDiskKind> {
protected:
    void SetUp() override
    {
        LogFixture::SetUp();
        disk = std::make_unique<FullDisk>(GetParam(), fileInFolder(QStringLiteral("disk")));
        // A kind of disk that cannot be set up here skips the test. GTEST_SKIP returns from SetUp
        // at this point, so speech and graph stay null, which is harmless because the test body
        // does not run; TearDown still does.
        if (!disk->problem().isEmpty())
            GTEST_SKIP() << disk->problem().toStdString() << "; the SizeLimit variant runs the same checks";
        ProgramFolder::setOverride(disk->folder());
        speech = std::make_unique<SpeechSystem>();
        speech->Param_ALL_Clear(63);
        graph = std::make_unique<Oscilloscope>();
        graph->Param_ALL_Clear();
        device.t_TERMS_OF_USE = 1;
    }
    void TearDown() override
    {
        // The disk was set up in the fixture's folder, so it is taken down before the base class
        // ends.
        disk.reset();
        LogFixture::TearDown();
    }
    QString onDisk(const char* name) const { return QDir(disk->folder()).filePath(QString::fromLatin1(name)); }
    QStringList entriesOnDisk() const
    {
        // Hidden entries are listed too, so a dot-named temporary file left by a failed write also
        // breaks the comparison.
        return QDir(disk->folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Three rows logged in that format and written out while the disk is full.
    void writeThreeRowsOnAFullDisk(int format)
    {
        notices.clear();
        // The rows are collected before the disk fills up, so the output step is the one that
        // meets the lack of room.
        logThreeRows(format);
        disk->fill();
        recorder.Excel_DataOutput(1, device, date, number, QString());
        disk->release();
    }
    void logThreeRows(int format)
    {
        device.t_LogSaveFormat = format;
        // A workbook log needs the application object as well as the install flag; a CSV log does
        // without both.
        if (format == 1) {
            device.ExcelInstallCheck = 1;
            device.ExcelInstallVersion = 12;
            recorder.objExcel = Spreadsheet::create();
        }
        recorder.Param_ALL_Clear();
        recorder.setNotice([this](const QString& n) { notices << n; });
        recorder.csv_DB_Initialize(0, device);
        for (int i = 0; i < 3; ++i)
            recorder.Excel_DataInput(device, 1000.0 * i);
    }

    std::unique_ptr<FullDisk> disk;
    std::unique_ptr<SpeechSystem> speech;
    std::unique_ptr<Oscilloscope> graph;
    QStringList notices;
};

// A suite name of its own lets the rescue test be instantiated with fewer kinds of disk than the
// tests above.
class FullLogFolderTest : public FullDiskTest {};

TEST_P(FullDiskTest, TheSettingsAndTheMainViewSurviveByteForByteAndEachFailureIsNamed)
{
    RichTextView view;
    view.setText(QStringLiteral("12:00:00 \r\n車両との通信を開始しました"));
    ASSERT_TRUE(writeSettingsFiles(device, *speech, *graph, QStringLiteral("前のコメント")).isEmpty());
    ASSERT_TRUE(Write_MainViewFile(view).isEmpty());
    // Sorted by name, as entriesOnDisk() returns them. lglist.dat belongs to the main view, the
    // other three to writeSettingsFiles.
    const QStringList names{QStringLiteral("config.dat"), QStringLiteral("lglist.dat"), QStringLiteral("os_conf.dat"),
                            QStringLiteral("sp_conf.dat")};
    ASSERT_EQ(entriesOnDisk(), names);
    QList<QByteArray> before;
    for (const QString& name : names)
        before << readFile(QDir(disk->folder()).filePath(name));

    // The main view, the speech volume and the comment now differ from what was saved, so an
    // overwritten file would show in the byte comparison.
    view.setText(QStringLiteral("新しい表示\r\n").repeated(500));
    speech->t_SpeechVolume = 10;
    disk->fill();
    const QStringList failures = writeSettingsFiles(device, *speech, *graph, QStringLiteral("新しいコメント"));
    const QString viewFailure = Write_MainViewFile(view);
    disk->release();

    // One entry for each settings file: a failure with config.dat does not keep the other two from
    // being tried and named.
    ASSERT_EQ(failures.size(), 3);
    EXPECT_TRUE(failures[0].startsWith(QStringLiteral("config.dat："))) << failures[0].toStdString();
    EXPECT_TRUE(failures[1].startsWith(QStringLiteral("sp_conf.dat："))) << failures[1].toStdString();
    EXPECT_TRUE(failures[2].startsWith(QStringLiteral("os_conf.dat："))) << failures[2].toStdString();
    // The full-width colon ends the file name. In the config.dat entry it stands at index 10, so
    // the text must be longer than 11 characters to hold a reason.
    for (const QString& failure : failures)
        EXPECT_GT(failure.size(), failure.indexOf(QStringLiteral("：")) + 1) << "a reason follows the name";
    EXPECT_FALSE(viewFailure.isEmpty());
    EXPECT_EQ(entriesOnDisk(), names);
    for (qsizetype i = 0; i < names.size(); ++i)
        EXPECT_EQ(readFile(QDir(disk->folder()).filePath(names[i])), before[i]) << names[i].toStdString();
}

TEST_P(FullDiskTest, ASnapshotThatCannotBeWrittenSaysSoAndLeavesNoFile)
{
    RichTextView view;
    view.setText(QStringLiteral("車両との通信を開始しました"));
    device.t_SaveFilePath_mode = 0;
    disk->fill();
    Save_SnapshotFile(device, view, device.t_LogComment);
    disk->release();
    // The failure reaches the user as one message box; a second box for the same snapshot would
    // fail here as well.
    ASSERT_EQ(MessageBox::history().size(), 1);
    EXPECT_EQ(MessageBox::history()[0].text, QStringLiteral("保存できませんでした"));
    EXPECT_TRUE(entriesOnDisk().isEmpty());
}

TEST_P(FullDiskTest, ALogThatCannotBeWrittenAnywhereIsReportedWithItsLostRows)
{
    for (const int format : {2, 1}) {
        SCOPED_TRACE(format);
        writeThreeRowsOnAFullDisk(format);
        // The program's folder is the full disk itself, so the fallback for logs has no room
        // either and all three rows are lost.
        EXPECT_EQ(notices, QStringList{QStringLiteral("ログファイルを書き込めませんでした。3 行の記録が失われました。")});
        EXPECT_TRUE(entriesOnDisk().isEmpty()) << entriesOnDisk().join(u' ').toStdString();
        // Kept for the closing, which names it after the main view that told it is gone.
        const QStringList lost = recorder.takeLostLogs();
        ASSERT_EQ(lost.size(), 1);
        const QString name = QDir::toNativeSeparators(onDisk(format == 1 ? "VK24012414-001.xls" : "VK24012414-001.csv"));
        EXPECT_TRUE(lost[0].startsWith(name + QStringLiteral("："))) << lost[0].toStdString();
        EXPECT_TRUE(lost[0].endsWith(QStringLiteral("（3 行の記録）"))) << lost[0].toStdString();
        EXPECT_GT(lost[0].size(), name.size() + QStringLiteral("：（3 行の記録）").size()) << "a reason follows the name";
        EXPECT_TRUE(recorder.takeLostLogs().isEmpty()) << "each lost log is handed over once";
    }
}

TEST_P(FullLogFolderTest, ALogFolderWithoutRoomSendsTheLogToTheProgramsFolder)
{
    // The program's folder goes back to folder(), away from the full disk, and log mode 2 makes
    // the full disk the chosen log folder. The first place fails and the fallback has room.
    ProgramFolder::setOverride(folder());
    device.t_LogSaveFilePath_mode = 2;
    device.t_LogSaveFilePath = disk->folder();
    for (const int format : {2, 1}) {
        SCOPED_TRACE(format);
        writeThreeRowsOnAFullDisk(format);
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(notices[0].contains(QStringLiteral("に保存しました"))) << notices[0].toStdString();
        EXPECT_TRUE(entriesOnDisk().isEmpty());
        EXPECT_TRUE(recorder.takeLostLogs().isEmpty()) << "a rescued log is not lost";
    }
    // Both logs have number 001, because numbers are counted separately for .csv and .xls.
    EXPECT_EQ(logFiles(folder()), (QStringList{QStringLiteral("VK24012414-001.csv"), QStringLiteral("VK24012414-001.xls")}));
}

// GoogleTest accepts letters, digits and underscores in these names and wants them unique within a
// suite, so fullDiskName has to keep to that for a new kind too.
auto diskName = [](const auto& info) { return std::string(fullDiskName(info.param)); };
INSTANTIATE_TEST_SUITE_P(Disks, FullDiskTest, ::testing::Values(FullDiskKind::Tmpfs, FullDiskKind::SizeLimit), diskName);
// The file-size limit holds for the program's folder too, so only a real full disk can show the rescue.
INSTANTIATE_TEST_SUITE_P(Disks, FullLogFolderTest, ::testing::Values(FullDiskKind::Tmpfs), diskName);

} // namespace
