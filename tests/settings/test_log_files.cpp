/*
 * Drives the log recorder against real files and checks names, contents, fallback folders and
 * notices. A log passes through csv_DB_Initialize, which prepares the recorder for a connection,
 * then Excel_DataInput for its rows and Excel_DataOutput for one of the two buffers; LogSession
 * runs the same path for a whole connection. Writes run at once or in the background, and after a
 * background write a test must wait before it looks at the folder. waitForWrites leaves notices
 * pending, while awaitWrites keeps the event loop running so that they arrive.
 */
#include "InjectedFileFaults.h"
#include "LogFixture.h"
#include "WorkbookReadBack.h"
#include "settings/LogSession.h"
#include "core/SaveFolder.h"
#include "platform/Cp932.h"

#include <QCoreApplication>
#include <QSemaphore>

#include <atomic>
#include <QTemporaryDir>
#include <freexl.h>

using namespace velkari;
using velkari::test::LogFixture;

class LogFilesTest : public LogFixture {
protected:
    // Writes buffer 1 with the default timing, so the file can be checked as soon as this returns.
    // A buffer without rows still gives a file and uses up a number.
    void writeOne() { recorder.Excel_DataOutput(1, device, date, number, QString()); }
};

TEST_F(LogFilesTest, NumbersCountUpWithinTheHourAndRestartInTheNext)
{
    recorder.csv_DB_Initialize(0, device);
    writeOne();
    writeOne();
    // The recorder is not initialized again, so it must notice by itself that the hour in the name
    // went from 14 to 15 and start at 001.
    setTime(2024, 1, 24, 15, 0);
    writeOne();
    EXPECT_EQ(logFiles(folder()), (QStringList{QStringLiteral("VK24012414-001.csv"), QStringLiteral("VK24012414-002.csv"),
                                               QStringLiteral("VK24012415-001.csv")}));
}

TEST_F(LogFilesTest, ANewConnectionSkipsTheHoursTakenNumbers)
{
    // With 001 to 009 taken, the next number must be 010, still padded to three digits. The
    // pattern 00%1 fits one-digit numbers, which is why the loop stops at 9.
    for (int n = 1; n <= 9; ++n)
        touch(fileInFolder(QStringLiteral("VK24012414-00%1.csv").arg(n)));
    recorder.csv_DB_Initialize(0, device);
    writeOne();
    EXPECT_TRUE(QFile::exists(fileInFolder(QStringLiteral("VK24012414-010.csv"))));
    EXPECT_EQ(number, QStringLiteral("010"));
}

TEST_F(LogFilesTest, ALinkToNowhereTakesItsNumberSoNoLogIsWrittenOutsideTheFolder)
{
    const QString outside = fileInFolder(QStringLiteral("Desktop/elsewhere.csv"));
    // The target's folder has to exist. Otherwise a write through the link would fail by itself,
    // and the last check would prove nothing.
    ASSERT_TRUE(QDir().mkpath(desktop()));
    // QFile::exists() follows links and reports a dangling one as absent, so a number search built
    // on it would call 001 free and the log would be created at the link's target.
    ASSERT_TRUE(QFile::link(outside, fileInFolder(QStringLiteral("VK24012414-001.csv"))));
    recorder.csv_DB_Initialize(0, device);
    writeOne();
    EXPECT_EQ(number, QStringLiteral("002"));
    EXPECT_FALSE(readFile(fileInFolder(QStringLiteral("VK24012414-002.csv"))).isEmpty());
    EXPECT_FALSE(QFile::exists(outside));
}

TEST_F(LogFilesTest, ALogWhoseNameIsTakenJustBeforeItIsNamedTakesTheNextNumber)
{
    using Timing = Excel_OutputDB::WriteTiming;
    const struct {
        const char* what;
        int format;
        Timing timing;
        QString taken, ours;
    } cases[] = {
        {"a CSV log written beside the tick", 2, Timing::Background, QStringLiteral("VK24012414-001.csv"), QStringLiteral("VK24012414-002.csv")},
        {"a workbook written at once", 1, Timing::Now, QStringLiteral("VK24012414-001.xls"), QStringLiteral("VK24012414-002.xls")},
    };
    device.ExcelInstallCheck = 1;
    device.ExcelInstallVersion = 12;
    recorder.objExcel = Spreadsheet::create();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        device.t_LogSaveFormat = c.format;
        recorder.csv_DB_Initialize(0, device);
        recorder.Excel_DataInput(device, 0);
        // Another file appears under the chosen name after the number was picked and before the
        // log is named. The faults object must outlive awaitWrites(), because the background case
        // reaches that step on the writer's thread.
        const test::InjectedFileFaults faults(test::anotherWriterTakes(fileInFolder(c.taken)));
        recorder.Excel_DataOutput(1, device, date, number, QString(), c.timing);
        recorder.awaitWrites();
        // The other writer's file must keep its content: the log moves on to the next number
        // instead of replacing it.
        EXPECT_EQ(readFile(fileInFolder(c.taken)), "theirs");
        if (c.format == 2) {
            EXPECT_TRUE(readFile(fileInFolder(c.ours)).startsWith(Cp932::encode(device.Application_title)));
        } else {
            EXPECT_TRUE(test::WorkbookReadBack(fileInFolder(c.ours)).opened);
        }
    }
}

TEST_F(LogFilesTest, AnExistingLogIsNeverReplacedEvenPastNumber1000)
{
    // These are empty files from 001 to 1000. Numbers grow to four digits when three no longer
    // suffice, so the search has to go on to 1001 and must not stop or wrap at 999.
    for (int n = 1; n <= 1000; ++n)
        touch(fileInFolder(QStringLiteral("VK24012414-%1.csv").arg(SaveFolder::numberText(n))));
    recorder.csv_DB_Initialize(0, device);
    writeOne();
    EXPECT_EQ(number, QStringLiteral("1001"));
    // A replaced log would hold at least the title lines, so an empty file shows that number 1000
    // was left alone.
    EXPECT_TRUE(readFile(fileInFolder(QStringLiteral("VK24012414-1000.csv"))).isEmpty());
    EXPECT_FALSE(readFile(fileInFolder(QStringLiteral("VK24012414-1001.csv"))).isEmpty());
}

TEST_F(LogFilesTest, BuffersSwapAfter20001SamplesAndTheRestIsWrittenAtDisconnect)
{
    // A sampling period of 0 makes each sample() call of this test store a row, so calls and rows
    // can be counted alike.
    device.t_LogSampling = 0;
    LogSession session;
    ASSERT_TRUE(session.prepare(device, recorder, 0));
    EXPECT_EQ(session.start(device, recorder, 0), QStringLiteral("通信中　ログ出力(csv)"));
    double clock = 0;
    auto samples = [&](int n) {
        for (int i = 0; i < n; ++i)
            session.sample(device, recorder, clock += 100);
    };
    // This fills rows 0 to 19999. Row 20000 is still free, so nothing may be written yet.
    samples(20000);
    EXPECT_TRUE(logFiles(folder()).isEmpty());
    samples(1); // the 20001st fills row 20000 and hands the buffer to the writer
    EXPECT_EQ(recorder.Excel_DB_ArayyCh, 2);
    EXPECT_TRUE(recorder.csvText(1).isEmpty());
    recorder.waitForWrites();
    EXPECT_EQ(logFiles(folder()).size(), 1);
    samples(1); // the 20002nd lands in row 0 of buffer 2
    EXPECT_EQ(recorder.Excel_DB_ArayyCounter, 1);
    // Row 0 of buffer 2 is already filled; 20000 more samples fill rows 1 to 20000 and make it
    // full.
    samples(20000); // the 40002nd writes buffer 2 and makes buffer 1 active again
    EXPECT_EQ(recorder.Excel_DB_ArayyCh, 1);
    samples(3);
    // The disconnect's rows queue behind the full buffer and take the next number.
    session.finish(device, recorder);
    EXPECT_TRUE(recorder.writing());
    recorder.awaitWrites();
    EXPECT_FALSE(recorder.writing());
    const QStringList files = logFiles(folder());
    ASSERT_EQ(files.size(), 3);
    const QByteArray first = readFile(fileInFolder(files.at(0)));
    // A CSV log begins with six title lines, so a full buffer gives 6 + 20001 = 20007 line ends.
    EXPECT_EQ(first.count("\r\n"), 6 + 20001);
    EXPECT_EQ(readFile(fileInFolder(files.at(2))).count("\r\n"), 6 + 3);
}

TEST_F(LogFilesTest, WritesStillQueuedKeepTheNumbersTheyWereGivenAndTheirOrder)
{
    // The first write waits at its last step until two more are handed over behind it.
    QSemaphore firstMayGo;
    // The hook runs on the writer's thread, hence the atomic. exchange() returns true once, so the
    // first write waits and the later ones pass.
    std::atomic<bool> first{true};
    WholeFileFaults faults;
    faults.beforeNaming = [&](const QString&) {
        if (first.exchange(false))
            firstMayGo.acquire();
    };
    const test::InjectedFileFaults injected(faults);
    recorder.csv_DB_Initialize(0, device);
    QStringList numbers;
    // Buffer 1 is filled again while its first write is still held, so a write must own its rows
    // and not read them from the shared buffer later.
    for (int buffer : {1, 2, 1}) {
        recorder.Excel_DB_ArayyCh = buffer;
        recorder.Excel_DataInput(device, 1000.0 * (numbers.size() + 1));
        recorder.Excel_DataOutput(buffer, device, date, number, QString(), Excel_OutputDB::WriteTiming::Background);
        numbers << number;
    }
    // No log has its name yet at this point, so looking at the folder would give 001 three times.
    // The recorder has to remember the numbers it has handed out.
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003")}));
    firstMayGo.release();
    recorder.awaitWrites();
    const QStringList files = logFiles(folder());
    ASSERT_EQ(files.size(), 3);
    for (int k = 0; k < 3; ++k) {
        // Each file holds the one row of its buffer: the time 1, 2, 3 in seconds.
        const QByteArray row = QByteArray(8, ' ') + QByteArray::number(k + 1) + " , ";
        EXPECT_TRUE(readFile(fileInFolder(files.at(k))).contains("\r\n" + row)) << files.at(k).toStdString();
    }
}

TEST_F(LogFilesTest, SamplesWaitForTheSamplingPeriod)
{
    device.t_LogSampling = 1000;
    LogSession session;
    ASSERT_TRUE(session.prepare(device, recorder, 5000));
    session.start(device, recorder, 5000);
    // Counted from the start at 5000, the clocks 5100 and 5999 come too early and 6000 stores a
    // row. Then 6500 is too early again and 7000 stores the second.
    for (double clock : {5100.0, 5999.0, 6000.0, 6500.0, 7000.0})
        session.sample(device, recorder, clock);
    EXPECT_EQ(recorder.Excel_DB_ArayyCounter, 2);
}

TEST_F(LogFilesTest, ASubFolderOptionWithoutCommentStopsTheConnect)
{
    device.t_LogSave_subFolder = 1;
    // Just ordinary spaces count as blank. QString::trimmed() would also strip the tab and U+3000
    // and so turn two of the accepted comments into missing ones.
    const struct {
        QString comment;
        bool prepared;
    } cases[] = {
        {QStringLiteral("  "), false},
        {QString(), false},
        {QStringLiteral("\u3000"), true}, // an ideographic space is no blank
        {QStringLiteral("\t"), true},
        {QStringLiteral(" 帰り道 "), true},
    };
    for (const auto& c : cases) {
        device.t_LogComment = c.comment;
        LogSession session;
        EXPECT_EQ(session.prepare(device, recorder, 0), c.prepared) << c.comment.toStdString();
        EXPECT_EQ(LogSession::commentMissing(device, c.comment), !c.prepared) << c.comment.toStdString();
    }
    // Without the sub-folder option an empty comment is allowed, since no folder has to be named
    // after it.
    device.t_LogSave_subFolder = 0;
    EXPECT_FALSE(LogSession::commentMissing(device, QString()));
}

TEST_F(LogFilesTest, AnUnwritableFolderSendsTheBufferToTheProgramsFolderAndSaysSo)
{
    QStringList notices;
    recorder.setNotice([&](const QString& n) { notices << n; });
    // This folder exists, so the check for a missing folder passes and the write itself fails.
    // That leads to the program's folder with a notice, not to the desktop.
    device.t_LogSaveFilePath_mode = 2;
    device.t_LogSaveFilePath = QStringLiteral("/proc"); // a folder nobody can create files in
    recorder.csv_DB_Initialize(0, device);
    recorder.Excel_DataInput(device, 0);
    writeOne();
    EXPECT_EQ(logFiles(folder()), QStringList{QStringLiteral("VK24012414-001.csv")});
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.first().contains(QStringLiteral("保存しました")));
}

TEST_F(LogFilesTest, AChosenFolderThatIsGoneFallsBackToTheDesktop)
{
    // An empty path and a path that does not exist are handled alike. The second log finds the
    // first on the desktop and takes the next number.
    for (const QString& chosen : {QString(), fileInFolder(QStringLiteral("removed"))}) {
        device.t_LogSaveFilePath_mode = 2;
        device.t_LogSaveFilePath = chosen;
        recorder.csv_DB_Initialize(0, device);
        writeOne();
        // The fallback also rewrites the setting itself, so later logs go to the desktop as well.
        EXPECT_EQ(device.t_LogSaveFilePath, desktop());
    }
    EXPECT_EQ(logFiles(desktop()).size(), 2);
}

TEST_F(LogFilesTest, ARelativeLogFolderLiesInTheProgramsFolderWhateverTheWorkingDirectory)
{
    QTemporaryDir elsewhere;
    // Both places get a logs folder, so a path resolved against the working directory would work
    // too and show up just by where the file lies.
    ASSERT_TRUE(QDir(elsewhere.path()).mkpath(QStringLiteral("logs")));
    ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("logs")));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    device.t_LogSaveFilePath_mode = 2;
    device.t_LogSaveFilePath = QStringLiteral("logs");
    recorder.csv_DB_Initialize(0, device);
    writeOne();
    // The working directory belongs to the whole process and elsewhere is deleted at the end of
    // the test, so it is set back before the checks.
    QDir::setCurrent(before);
    EXPECT_EQ(logFiles(fileInFolder(QStringLiteral("logs"))), QStringList{QStringLiteral("VK24012414-001.csv")});
    EXPECT_TRUE(logFiles(elsewhere.filePath(QStringLiteral("logs"))).isEmpty());
    EXPECT_EQ(device.t_LogSaveFilePath, QStringLiteral("logs")); // the setting stays as the user gave it
}

TEST_F(LogFilesTest, AWorkbookLogReadsBackWithTitlesAndNumbers)
{
    device.t_LogSaveFormat = 1;
    device.ExcelInstallCheck = 1;
    device.ExcelInstallVersion = 12;
    recorder.objExcel = Spreadsheet::create();
    recorder.csv_DB_Initialize(0, device);
    recorder.Excel_DataInput(device, 0);
    recorder.Excel_DataInput(device, 1000);
    writeOne();
    const QString path = fileInFolder(QStringLiteral("VK24012414-001.xls"));
    ASSERT_TRUE(QFile::exists(path));
    const void* xls = nullptr;
    ASSERT_EQ(freexl_open(QFile::encodeName(path).constData(), &xls), FREEXL_OK);
    ASSERT_EQ(freexl_select_active_worksheet(xls, 0), FREEXL_OK);
    unsigned rows = 0;
    unsigned short cols = 0;
    ASSERT_EQ(freexl_worksheet_dimensions(xls, &rows, &cols), FREEXL_OK);
    // Seven title rows, 0 to 6, and two samples make 9. Row 6 holds the column names and row 8 the
    // second sample; column 1 is the battery and column 2 the engine speed.
    EXPECT_EQ(rows, 9u);
    FreeXL_CellValue v{};
    ASSERT_EQ(freexl_get_cell_value(xls, 6, 2, &v), FREEXL_OK);
    ASSERT_EQ(v.type, FREEXL_CELL_SST_TEXT);
    EXPECT_EQ(QString::fromUtf8(v.value.text_value), QStringLiteral("E/G回転数[rpm]"));
    ASSERT_EQ(freexl_get_cell_value(xls, 8, 1, &v), FREEXL_OK);
    ASSERT_EQ(v.type, FREEXL_CELL_DOUBLE);
    EXPECT_DOUBLE_EQ(v.value.double_value, 12.5);
    ASSERT_EQ(freexl_get_cell_value(xls, 2, 0, &v), FREEXL_OK);
    EXPECT_EQ(QString::fromUtf8(v.value.text_value), QStringLiteral("試走"));
    // Text cells point into memory of the open workbook, so they are compared before it is closed.
    freexl_close(xls);
    EXPECT_TRUE(recorder.table(1).text(0, 0).isEmpty()); // the written table is emptied
}

TEST_F(LogFilesTest, WorkbookFormatWithoutAnApplicationKeepsTheBufferForTheNextWrite)
{
    device.t_LogSaveFormat = 1;
    // The install flag is set but objExcel is not, so nothing can write the workbook. The row must
    // stay in table 1 and not be dropped.
    device.ExcelInstallCheck = 1;
    recorder.csv_DB_Initialize(0, device);
    recorder.Excel_DataInput(device, 0);
    writeOne();
    EXPECT_TRUE(logFiles(folder()).isEmpty());
    EXPECT_FALSE(recorder.table(1).text(0, 0).isEmpty());
}

TEST_F(LogFilesTest, AFullWorkbookIsWrittenBesideTheTickAndItsNoticeArrivesThroughTheEventLoop)
{
    QStringList notices;
    recorder.setNotice([&](const QString& n) { notices << n; });
    device.t_LogSaveFormat = 1;
    device.ExcelInstallCheck = 1;
    device.ExcelInstallVersion = 12;
    device.t_LogSampling = 0;
    device.t_LogSaveFilePath_mode = 2;
    device.t_LogSaveFilePath = QStringLiteral("/proc"); // unwritable: the program's folder takes the log
    recorder.objExcel = Spreadsheet::create();
    LogSession session;
    ASSERT_TRUE(session.prepare(device, recorder, 0));
    session.start(device, recorder, 0);
    double clock = 0;
    // TableRowMax is the last row index, so the loop with <= runs once more than that, 20001
    // times, and fills the table exactly.
    for (int i = 0; i <= Excel_OutputDB::TableRowMax; ++i)
        session.sample(device, recorder, clock += 100);
    // The tick has handed the buffer over: the recorder's table is empty at once.
    EXPECT_EQ(recorder.Excel_DB_ArayyCh, 2);
    EXPECT_TRUE(recorder.table(1).text(0, 0).isEmpty());
    recorder.waitForWrites();
    EXPECT_TRUE(notices.isEmpty()); // told on the window thread, not from the writer's
    QCoreApplication::processEvents();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.first().contains(QStringLiteral("保存しました")));

    const QStringList files = logFiles(folder());
    ASSERT_EQ(files.size(), 1);
    const test::WorkbookReadBack xls(fileInFolder(files.first()));
    ASSERT_TRUE(xls.opened);
    EXPECT_EQ(xls.rows, 7u + 20001u);

    // Disconnect hands the rows left to the same writer; waiting for it keeps the event loop going.
    session.sample(device, recorder, clock += 100);
    session.finish(device, recorder);
    recorder.awaitWrites();
    EXPECT_EQ(logFiles(folder()).size(), 2);
    EXPECT_EQ(notices.size(), 2);
}
