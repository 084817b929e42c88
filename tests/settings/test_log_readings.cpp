// A value that was not read in its tick is no reading: its cell stays empty, its column stays.
#include "LogFixture.h"
#include "WorkbookReadBack.h"

#include <freexl.h>

using namespace velkari;
using velkari::test::LogFixture;

namespace {

// Adds acceleration and distance to the two values of the base fixture and moves the clock to
// 10000. The stamps set for clock 0 would now be out of date, so they are renewed here; a test can
// then age or fail a single value.
class LogReadingsTest : public LogFixture {
protected:
    void SetUp() override
    {
        LogFixture::SetUp();
        device.set_OP_Enabled(0, 1); // acceleration
        device.set_OP_Enabled(1, 1); // distance, logged as its count
        device.set_OP_MakeData(0, 0.75);
        device.odd_met_Cnt1 = 1234;
        device.t_nowtime = 10000;
        device.BattVolt_lasttime = 10000;
        device.set_PID_Receive_lasttime(0x0C, 10000);
        // With a cycle of 100, a reading taken at 9000 was due again at 9100 and no longer counts
        // at clock 10000.
        device.set_PID_Receive_cycle(0x0C, 100);
        for (int k = 0; k <= 4; ++k)
            device.set_OP_Computed_time(k, 10000);
    }
};

// One change to a fully read device and the fields it must lead to. csvFields begins with a
// separator, so splitting it gives an empty field 0, and fields 1 to 4 line up with the table's
// columns 1 to 4.
struct ReadingCase {
    const char* name;
    std::function<void(ELM327_Info&)> change;
    const char* csvFields; // battery, engine speed, acceleration, distance
};

TEST_F(LogReadingsTest, OnlyValuesReadInTheTickFillTheirCellsInTheCsvRowAndTheTableRow)
{
    const std::vector<ReadingCase> cases = {
        {"everything read in this tick", [](ELM327_Info&) {}, " , 12.5 , 812.25 , 0.75 , 1234 , "},
        {"battery never read", [](ELM327_Info& d) { d.set_PID_Receive_Read(0, 0); }, " ,  , 812.25 , 0.75 , 1234 , "},
        {"engine speed's last poll failed", [](ELM327_Info& d) { d.set_PID_Receive_Read(0x0C, 0); },
         " , 12.5 ,  , 0.75 , 1234 , "},
        {"engine speed read earlier on a slower cycle, not due yet",
         [](ELM327_Info& d) {
             // The next poll is due at 9000 + 1400 = 10400, after the present clock of 10000, so
             // the older reading still stands and is logged.
             d.set_PID_Receive_lasttime(0x0C, 9000);
             d.set_PID_Receive_cycle(0x0C, 1400);
         },
         " , 12.5 , 812.25 , 0.75 , 1234 , "},
        {"engine speed due and not asked for (its group not polled)",
         [](ELM327_Info& d) { d.set_PID_Receive_lasttime(0x0C, 9000); }, " , 12.5 ,  , 0.75 , 1234 , "},
        {"battery due and not read", [](ELM327_Info& d) { d.BattVolt_lasttime = 9800; }, " ,  , 812.25 , 0.75 , 1234 , "},
        {"polled every tick, this tick", [](ELM327_Info& d) { d.set_PID_Receive_cycle(0x0C, 0); },
         " , 12.5 , 812.25 , 0.75 , 1234 , "},
        {"derived values computed in an earlier tick",
         [](ELM327_Info& d) {
             // Derived values have no cycle to wait for: a stamp 100 behind the clock is enough to
             // empty their cells.
             d.set_OP_Computed_time(0, 9900);
             d.set_OP_Computed_time(1, 9900);
         },
         " , 12.5 , 812.25 ,  ,  , "},
        {"derived values never computed",
         [](ELM327_Info& d) {
             d.set_OP_Computed_time(0, -1);
             d.set_OP_Computed_time(1, -1);
         },
         " , 12.5 , 812.25 ,  ,  , "},
    };
    // Cases start from this copy, otherwise one case's change would carry over into the next.
    const ELM327_Info read = device;
    for (const ReadingCase& c : cases) {
        device = read;
        c.change(device);
        device.t_LogSaveFormat = 2;
        recorder.csv_DB_Initialize(0, device);
        recorder.Excel_DataInput(device, 1000);
        // The clock of 1000 is logged as 1 second, right-aligned to nine characters. The whole row
        // is compared, so a missing separator, which would shift the later columns, fails too.
        EXPECT_EQ(recorder.csvText(1).toStdString(), "        1" + std::string(c.csvFields) + "\r\n") << c.name;
        // The table row holds what the CSV row holds: an empty cell where the CSV has an empty field.
        device.t_LogSaveFormat = 1;
        // Clearing the recorder makes the next sample land in row 0, the row read below.
        recorder.Param_ALL_Clear();
        recorder.Excel_DataInput(device, 1000);
        const QStringList fields = QString::fromLatin1(c.csvFields).split(QStringLiteral(" , "));
        for (int column = 1; column <= 4; ++column)
            EXPECT_EQ(recorder.table(1).text(0, column).toStdString(), fields[column].toStdString()) << c.name << ", column " << column;
    }
}

TEST_F(LogReadingsTest, AWorkbookLeavesTheCellOfAValueNotReadEmptyAndKeepsItsColumn)
{
    device.t_LogSaveFormat = 1;
    device.ExcelInstallCheck = 1;
    device.ExcelInstallVersion = 12;
    recorder.objExcel = Spreadsheet::create();
    recorder.csv_DB_Initialize(0, device);
    recorder.Excel_DataInput(device, 0);
    device.set_PID_Receive_Read(0x0C, 0); // the next poll failed
    // Index 0 is the battery's read flag, not an engine value.
    device.set_PID_Receive_Read(0, 0);
    recorder.Excel_DataInput(device, 1000);
    recorder.Excel_DataOutput(1, device, date, number, QString());

    const test::WorkbookReadBack book(fileInFolder(QStringLiteral("VK24012414-001.xls")));
    ASSERT_TRUE(book.opened);
    EXPECT_EQ(book.text(6, 2), QStringLiteral("E/G回転数[rpm]"));
    EXPECT_EQ(book.cell(7, 2).type, FREEXL_CELL_DOUBLE);
    EXPECT_EQ(book.cell(7, 2).value.double_value, 812.25);
    // A null cell means that nothing was written there. A zero or an empty text would come back
    // with another type and could be taken for a reading.
    EXPECT_EQ(book.cell(8, 1).type, FREEXL_CELL_NULL) << "the battery was not read";
    EXPECT_EQ(book.cell(8, 2).type, FREEXL_CELL_NULL) << "the engine speed was not read";
    EXPECT_EQ(book.cell(8, 3).type, FREEXL_CELL_DOUBLE) << "the acceleration was";
    // The distance keeps column 4 although cells before it are empty in the last row.
    EXPECT_EQ(book.text(6, 4), QStringLiteral("距離[m]"));
}

// Both files of one log hold the same values: a workbook cell holds the number its CSV field shows.
TEST_F(LogReadingsTest, AWorkbookCellHoldsTheNumberTheCsvOfTheSameLogShows)
{
    // Long fractions, a large whole number and a small negative one are values where a decimal
    // text and the stored double can differ.
    const double values[] = {12.099833416646828, 0.1 + 0.2, 2.0 / 3, 1234567890123456.0, -1.5e-7, 812.25};
    // The distance is logged from its own count and does not follow v, so it is left out and three
    // value columns remain.
    device.set_OP_Enabled(1, 0);
    for (int format : {2, 1}) {
        device.t_LogSaveFormat = format;
        device.ExcelInstallCheck = 1;
        recorder.objExcel = Spreadsheet::create();
        recorder.Param_ALL_Clear();
        recorder.csv_DB_Initialize(0, device);
        for (double v : values) {
            device.BattVoltMaked = v;
            device.set_PID_Receive_MakedData(0x0C, -v);
            device.set_OP_MakeData(0, v * 3);
            recorder.Excel_DataInput(device, 1000);
        }
        recorder.Excel_DataOutput(1, device, date, number, QString());
    }
    const QStringList csvLines = QString::fromLatin1(readFile(fileInFolder(QStringLiteral("VK24012414-001.csv")))).split(QStringLiteral("\r\n"));
    const test::WorkbookReadBack book(fileInFolder(QStringLiteral("VK24012414-001.xls")));
    ASSERT_TRUE(book.opened);
    for (int r = 0; r < static_cast<int>(std::size(values)); ++r) {
        const QStringList fields = csvLines[6 + r].split(QStringLiteral(" , "));
        for (unsigned short column = 1; column <= 3; ++column) {
            const FreeXL_CellValue cell = book.cell(7 + r, column);
            ASSERT_EQ(cell.type, FREEXL_CELL_DOUBLE) << r << "," << column;
            // The comparison is exact on purpose: the cell must equal the number parsed from the
            // CSV text, not the unrounded value that was measured.
            EXPECT_EQ(cell.value.double_value, fields[column].toDouble()) << "row " << r << ", column " << column << ": "
                                                                          << fields[column].toStdString();
        }
    }
    // 12.099833416646828 rounded to 15 significant digits is 12.0998334166468. This pins the
    // rounding itself, which the comparison of the two files alone would not.
    EXPECT_EQ(book.cell(7, 1).value.double_value, 12.0998334166468);
}

} // namespace
