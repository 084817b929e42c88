/*
 * Compares the CSV text of a log with what the recorder is expected to produce, character by
 * character where layout matters. Each test sets the device's options first, then calls
 * csv_DB_Initialize, which fixes the columns, then adds rows with Excel_DataInput. Rows collect in
 * a buffer that csvText shows; only the first test goes on to write the buffer to a file and
 * decode it from CP932.
 */
#include "LogFixture.h"
#include "platform/Cp932.h"
#include "settings/LogSession.h"

using namespace velkari;
using velkari::test::LogFixture;

class LogCsvTest : public LogFixture {};

TEST_F(LogCsvTest, ASmallLogReadsLineByLineAsTheSystemLaysItOut)
{
    recorder.csv_DB_Initialize(0, device);
    recorder.Excel_DataInput(device, 0);
    recorder.Excel_DataInput(device, 1000);
    device.BattVoltMaked = 12.25;
    device.set_PID_Receive_MakedData(0x0C, 3000);
    // 123456789012 / 1000 is 123456789.012, which the time column shows as 123456789, filling its
    // nine characters exactly.
    recorder.Excel_DataInput(device, 123456789012.0); // a long connection: the time stays whole
    recorder.Excel_DataOutput(1, device, date, number, QString());

    const QStringList files = logFiles(folder());
    ASSERT_EQ(files, QStringList{QStringLiteral("VK24012414-001.csv")});
    const QString text = Cp932::decode(readFile(fileInFolder(files.first())));
    // Six heading lines, blank ones included, come before the samples. Every line ends in CR LF,
    // and sample rows also end in a separator and a blank.
    const QString expected = QStringLiteral(
        "ヴェルカリ Ver1.50,,,Copyright (C) ヴェルカリ工房,,,,https://velkari.example/\r\n"
        "\r\n"
        "Date:  2024/01/24 14:05:00\r\n"
        "試走\r\n"
        "\r\n"
        "時間[sec]  ,BATT電圧[V],E/G回転数[rpm],\r\n"
        "        0 , 12.5 , 812.25 , \r\n"
        "        1 , 12.5 , 812.25 , \r\n"
        "123456789 , 12.25 , 3000 , \r\n");
    EXPECT_EQ(text, expected);
    EXPECT_TRUE(recorder.csvText(1).isEmpty()); // the written buffer is emptied
    // The workbook tables take nothing while the log is CSV.
    EXPECT_TRUE(recorder.table(1).isEmpty());
    EXPECT_TRUE(recorder.table(2).isEmpty());
}

TEST_F(LogCsvTest, TimeColumnRoundsHalvesToEvenAndRightAlignsInNineCharacters)
{
    struct Case {
        int unit;
        double nowTime;
        const char* field;
    };
    // With unit 1 the time is divided by 1000: 2500 gives 2.5 and goes to the even 2, 3500 gives
    // 3.5 and goes to 4. Unit 0 takes the number as it is. Nine characters is a minimum, so ten
    // digits are kept whole, and -5 gets the same eight blanks as a one-digit number, which makes
    // it ten wide.
    const std::vector<Case> cases = {
        {1, 2500, "        2 , "},
        {1, 3500, "        4 , "},
        {1, 1499, "        1 , "},
        {0, 42, "       42 , "},
        {0, 0, "        0 , "},
        {0, 123456789, "123456789 , "},
        {0, 1234567890, "1234567890 , "},
        {0, -5, "        -5 , "},
        {2, 5000, "        0 , "},
    };
    // With both value columns off a row is just the time field, so the whole buffer can be
    // compared.
    device.t_BATT_Check = 0;
    device.set_PID_Receive_Enabled(0x0C, 0);
    for (const Case& c : cases) {
        device.t_LogTimeUnit = c.unit;
        // The unit is set before this call. The call also has to drop the previous case's row, or
        // the buffer would hold more than one line.
        recorder.csv_DB_Initialize(0, device);
        recorder.Excel_DataInput(device, c.nowTime);
        EXPECT_EQ(recorder.csvText(1), QString::fromLatin1(c.field) + QStringLiteral("\r\n")) << c.nowTime;
    }
}

TEST_F(LogCsvTest, ColumnsFollowTheModelsFlags)
{
    struct Case {
        const char* name;
        int batt;
        bool pidAnnounced;
        int distanceOn;
        int expectedColumns;
        const char* titles;
    };
    // The expected count leaves out the time column, which is there even with nothing enabled; the
    // header list is therefore one longer.
    const std::vector<Case> cases = {
        {"nothing enabled", 0, false, 0, 0, "時間[sec]  ,\r\n"},
        {"PID chosen but not announced", 1, false, 0, 1, "時間[sec]  ,BATT電圧[V],\r\n"},
        {"distance logs the whole count", 0, true, 1, 2, "時間[sec]  ,E/G回転数[rpm],距離[m],\r\n"},
    };
    for (const Case& c : cases) {
        device.t_BATT_Check = c.batt;
        device.set_Enabled_Mode1_PIDs(0x0C, c.pidAnnounced ? 1 : 0);
        device.set_OP_Enabled(1, c.distanceOn);
        // The count and the computed value differ on purpose: the row must end in 1234, not 99.5.
        device.odd_met_Cnt1 = 1234;
        device.set_OP_MakeData(1, 99.5);
        recorder.csv_DB_Initialize(0, device);
        EXPECT_EQ(device.Enable_PIDs, c.expectedColumns) << c.name;
        EXPECT_EQ(recorder.header().size(), c.expectedColumns + 1) << c.name;
        EXPECT_TRUE(recorder.columnText().endsWith(QString::fromUtf8(c.titles))) << c.name;
        recorder.Excel_DataInput(device, 0);
        if (c.distanceOn) {
            EXPECT_TRUE(recorder.csvText(1).endsWith(QStringLiteral(" , 1234 , \r\n"))) << c.name;
        }
    }
}

TEST_F(LogCsvTest, NumbersUseAPointWhateverTheLocale)
{
    // German writes 0.615 as "0,615", and a comma is also the column separator, so one value would
    // become two columns. The default locale belongs to the whole process and is put back before
    // the check so that later tests do not inherit it.
    QLocale::setDefault(QLocale(QLocale::German));
    recorder.csv_DB_Initialize(0, device);
    device.BattVoltMaked = 0.615;
    recorder.Excel_DataInput(device, 0);
    QLocale::setDefault(QLocale::c());
    EXPECT_TRUE(recorder.csvText(1).contains(QStringLiteral(" , 0.615 , 812.25 , ")));
}
