/*
 * Tests the in-memory table that holds workbook rows before they are written. A cell keeps its
 * kind and exact number, while text() gives the form the log shows. Rows come into being when a
 * cell is first written, and clear() either blanks a corner of the table or, over the full range,
 * releases the rows.
 */
#include "settings/LogTable.h"

#include <gtest/gtest.h>

using namespace velkari;

namespace {

TEST(LogTable, CellsKeepTheirNumberAndReadAsTheLogWritesThem)
{
    LogTable table;
    table.setNumber(0, 1, 12.5);
    table.setNumber(0, 2, 1e15);
    // The sum is 0.30000000000000004 in binary. The cell has to keep it unrounded, which is why
    // numbers are compared exactly below, while its text reads 0.3.
    table.setNumber(0, 3, 0.1 + 0.2);
    table.setWhole(0, 0, 2);
    table.setWhole(0, 4, -7);
    table.setText(0, 5, QStringLiteral("abc"));
    const struct {
        int column;
        LogTable::Kind kind;
        double number;
        QString text;
    } cases[] = {
        {0, LogTable::Kind::Whole, 2, QStringLiteral("2")},
        {1, LogTable::Kind::Number, 12.5, QStringLiteral("12.5")},
        {2, LogTable::Kind::Number, 1e15, QStringLiteral("1E+15")},
        {3, LogTable::Kind::Number, 0.1 + 0.2, QStringLiteral("0.3")},
        {4, LogTable::Kind::Whole, -7, QStringLiteral("-7")},
        {5, LogTable::Kind::Text, 0, QStringLiteral("abc")},
        {6, LogTable::Kind::Empty, 0, QString()},
    };
    for (const auto& c : cases) {
        const LogTable::Cell* cell = table.cell(0, c.column);
        ASSERT_NE(cell, nullptr) << c.column;
        EXPECT_EQ(cell->kind, c.kind) << c.column;
        EXPECT_EQ(cell->number, c.number) << c.column;
        EXPECT_EQ(table.text(0, c.column), c.text) << c.column;
    }
    // A number over a text, and an empty text, leave no text behind.
    table.setNumber(0, 5, 3);
    EXPECT_EQ(table.text(0, 5), QStringLiteral("3"));
    // Column 1 held 12.5: an empty text empties a number cell too, instead of leaving a text cell
    // with nothing in it.
    table.setText(0, 1, QString());
    EXPECT_EQ(table.cell(0, 1)->kind, LogTable::Kind::Empty);
}

TEST(LogTable, RowsExistOnlyOnceWrittenAndOutsideCellsAreIgnored)
{
    LogTable table;
    EXPECT_TRUE(table.isEmpty());
    EXPECT_EQ(table.cell(0, 0), nullptr);
    // 42 is the last column accepted; 43 below is already outside.
    table.setNumber(5, 42, 1);
    EXPECT_EQ(table.rowCount(), 6); // the rows before it exist, empty
    EXPECT_TRUE(table.text(3, 0).isEmpty());
    // One step beyond each edge. Writing there is dropped without an error, and reading gives an
    // empty text and a null cell, so callers of cell() must check for null.
    for (auto [row, column] : {std::pair{-1, 0}, {20001, 0}, {0, 43}, {0, -1}}) {
        table.setText(row, column, QStringLiteral("x"));
        EXPECT_TRUE(table.text(row, column).isEmpty()) << row << "," << column;
        EXPECT_EQ(table.cell(row, column), nullptr) << row << "," << column;
    }
    EXPECT_EQ(table.rowCount(), 6);
    // RowMax is an index, not a count: the row itself is valid, which makes RowMax + 1 rows.
    table.setNumber(LogTable::RowMax, 0, 1);
    EXPECT_EQ(table.rowCount(), LogTable::RowMax + 1);
}

TEST(LogTable, ClearingARangeEmptiesItAndClearingAllGivesTheRowsBack)
{
    LogTable table;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            table.setWhole(r, c, r * 10 + c);
    table.setText(2, 2, QStringLiteral("t"));
    // The arguments are the last row and column to clear, counted from 0, 0. Cell 1, 2 lies
    // outside and keeps 1 * 10 + 2 = 12.
    table.clear(1, 1);
    EXPECT_TRUE(table.text(1, 1).isEmpty());
    EXPECT_TRUE(table.text(0, 0).isEmpty());
    EXPECT_EQ(table.text(1, 2), QStringLiteral("12"));
    EXPECT_EQ(table.text(2, 2), QStringLiteral("t"));
    // Clearing up to both limits also brings the row count to zero, unlike the partial clear
    // above.
    table.clear(LogTable::RowMax, LogTable::ColumnMax);
    EXPECT_TRUE(table.isEmpty());
    EXPECT_TRUE(table.text(2, 2).isEmpty());
}

} // namespace
