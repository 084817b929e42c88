/*
 * Fills worksheets through the spreadsheet classes, saves them as .xls files and checks what
 * reached the disk. An independent reader checks size, texts and numbers, while a search through
 * the raw record stream checks features the first test does not look at. Both tests share
 * fillLogSheet, so its layout and the expected values must change together. The sheet calls count
 * rows and columns from 1, but the reader and the records count from 0, so expected positions are
 * shifted by one. The last test covers cleared cells, positions outside the sheet and a failed
 * save.
 */
#include "Biff8Records.h"
#include "WorkbookReadBack.h"
#include "platform/spreadsheet/Spreadsheet.h"

#include <QFile>
#include <QTemporaryDir>
#include <freexl.h>
#include <gtest/gtest.h>

using namespace velkari;

namespace {
using ReadBack = test::WorkbookReadBack;

// The sheet the log writer builds: header texts, the title row 7, rows of numbers below.
void fillLogSheet(Worksheet& ws, int rows, int valueColumns)
{
    ws.setSheetFont(QStringLiteral("ＭＳ Ｐゴシック"), 10);
    ws.setValue(1, 1, QStringLiteral("ヴェルカリ Ver1.50"));
    ws.setValue(2, 1, QStringLiteral("Copyright"));
    // A range is first row, first column, last row, last column, so this one is the single cell
    // A2.
    ws.setFontSize({2, 1, 2, 1}, 8);
    ws.setValue(3, 1, QStringLiteral("試走 1/2"));
    // The row works out as 1, so this text shares the first row with the ones in columns 1 and 8.
    ws.setValue(4 - 3, 4, QStringLiteral("https://velkari.example/"));
    ws.setValue(1, 8, QStringLiteral("2024/01/24 14:05:00"));
    // The merge reaches column 9 and so sets the least sheet width: with 3 value columns the table
    // itself ends at column 4.
    ws.mergeCells({1, 8, 1, 9});
    ws.setHorizontalAlignment({1, 8, 1, 9}, Worksheet::xlRight);
    QVector<QVector<QVariant>> titles(1);
    titles[0].append(QStringLiteral("Time[ms]"));
    for (int c = 0; c < valueColumns; ++c)
        titles[0].append(QStringLiteral("値%1").arg(c));
    ws.setValues(7, 1, titles);
    const Worksheet::Range titleRow{7, 1, 7, valueColumns + 1};
    ws.setInteriorColorIndex(titleRow, 36);
    ws.setBordersLineStyle(titleRow, Worksheet::xlContinuous);
    ws.setFontSize(titleRow, 9);
    ws.setColumnWidth(1, 1, 11);
    // These widths run far past the table, yet the first test expects the saved dimensions not to
    // grow with them.
    ws.setColumnWidth(2, 129, 9);
    // Cells start as empty texts, and the last three rows keep them because the loop below stops
    // at `rows`.
    QVector<QVector<QVariant>> data(rows + 3, QVector<QVariant>(valueColumns + 1, QString()));
    for (int r = 0; r < rows; ++r) {
        data[r][0] = double(r * 100);
        // Row and column can be told apart from the value: r = 1, c = 3 gives 3.5.
        for (int c = 1; c <= valueColumns; ++c)
            data[r][c] = r * 0.5 + c;
    }
    ws.setValues(8, 1, data);
    ws.setAutoFilter(7, 1);
    ws.freezePanes(7, 0);
}
} // namespace

TEST(Workbook, ALogSheetReadsBackWithItsTypesValuesAndDimensions)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        int rows;
        int columns;
    };
    // A few rows keep the stream below the mini-stream cutoff; 20001 rows of 38 values need DIFAT sectors.
    for (const Case& c : {Case{"small", 2, 3}, Case{"medium", 300, 10}, Case{"full buffer", 20001, 38}}) {
        Spreadsheet app;
        Workbook& book = app.Workbooks_Add();
        fillLogSheet(book.ActiveSheet(), c.rows, c.columns);
        const QString path = dir.filePath(QStringLiteral("%1.xls").arg(c.name));
        // ASSERT leaves the whole test, so a failed save also skips the larger cases after it.
        ASSERT_TRUE(book.SaveAs(path, Workbook::xlExcel8)) << c.name;

        ReadBack xls(path);
        ASSERT_TRUE(xls.opened) << c.name;
        EXPECT_EQ(xls.rows, unsigned(7 + c.rows)) << c.name;
        // Small has 3 + 1 = 4 columns and is widened to 9 by the merged cells; medium gives 11 and
        // full buffer 39.
        EXPECT_EQ(xls.cols, static_cast<unsigned short>(c.columns + 1 < 9 ? 9 : c.columns + 1)) << c.name;
        EXPECT_EQ(xls.text(0, 0), QStringLiteral("ヴェルカリ Ver1.50")) << c.name;
        EXPECT_EQ(xls.text(2, 0), QStringLiteral("試走 1/2")) << c.name;
        EXPECT_EQ(xls.text(0, 7), QStringLiteral("2024/01/24 14:05:00")) << c.name;
        EXPECT_EQ(xls.text(6, 1), QStringLiteral("値0")) << c.name;
        const FreeXL_CellValue first = xls.cell(7, 1);
        ASSERT_EQ(first.type, FREEXL_CELL_DOUBLE) << c.name;
        EXPECT_DOUBLE_EQ(first.value.double_value, 1.0) << c.name;
        // For small this is row index 8, column 3, with 1 * 0.5 + 3 = 3.5; for full buffer it is
        // 20000 * 0.5 + 38 = 10038.
        const FreeXL_CellValue last = xls.cell(7 + c.rows - 1, static_cast<unsigned short>(c.columns));
        ASSERT_EQ(last.type, FREEXL_CELL_DOUBLE) << c.name;
        EXPECT_DOUBLE_EQ(last.value.double_value, (c.rows - 1) * 0.5 + c.columns) << c.name;
        // The three rows of empty texts below the data wrote nothing: the dimensions end at the data.
    }
}

TEST(Workbook, MergedRangeFrozenPanesAndFilterAreInTheFile)
{
    QTemporaryDir dir;
    Spreadsheet app;
    Workbook& book = app.Workbooks_Add();
    fillLogSheet(book.ActiveSheet(), 5, 4);
    const QString path = dir.filePath(QStringLiteral("log.xls"));
    ASSERT_TRUE(book.SaveAs(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto recs = test::records(test::workbookStream(f.readAll()));
    auto find = [&](quint16 type) {
        for (const auto& r : recs)
            if (r.type == type)
                return r.body;
        // A missing record gives an empty body, which fails the size assertion before any offset
        // in it is read.
        return QByteArray();
    };
    const QByteArray merged = find(0x00E5);
    // Ten bytes are a two-byte count and the four two-byte bounds of a single range.
    ASSERT_EQ(merged.size(), 10);
    EXPECT_EQ(qFromLittleEndian<quint16>(merged.constData() + 2), 0);  // row 1
    EXPECT_EQ(qFromLittleEndian<quint16>(merged.constData() + 6), 7);  // column H
    EXPECT_EQ(qFromLittleEndian<quint16>(merged.constData() + 8), 8);  // to column I
    const QByteArray pane = find(0x0041);
    ASSERT_EQ(pane.size(), 10);
    EXPECT_EQ(qFromLittleEndian<quint16>(pane.constData() + 2), 7); // frozen below row 7
    const QByteArray filter = find(0x009D);
    ASSERT_EQ(filter.size(), 2);
    EXPECT_EQ(qFromLittleEndian<quint16>(filter.constData()), 5); // the title row's five columns
    EXPECT_EQ(recs.first().type, 0x0809);
    EXPECT_EQ(recs.last().type, 0x000A);
}

TEST(Workbook, EmptyTextsClearCellsAndSavingToAMissingFolderFails)
{
    Spreadsheet app;
    Workbook& book = app.Workbooks_Add();
    Worksheet& ws = book.ActiveSheet();
    ws.setValue(1, 1, 12.5);
    // A null text removes the number, rather than leaving a blank cell behind.
    ws.setValue(1, 1, QString());
    EXPECT_TRUE(ws.isEmpty());
    // Row 0 lies before the first row and column 300 past the 256 an .xls sheet has; both writes
    // must leave the sheet empty.
    ws.setValue(0, 1, 1.0);
    ws.setValue(1, 300, 1.0);
    EXPECT_TRUE(ws.isEmpty());
    EXPECT_FALSE(book.SaveAs(QStringLiteral("/nonexistent-folder/x.xls")));
}
