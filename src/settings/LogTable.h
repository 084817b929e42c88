#pragma once
#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <deque>

namespace velkari {

// One workbook buffer of the log recorder: rows 0 to 20000, columns 0 to 42, every cell "" until
// written. A cell keeps the number the recorder took, so the workbook gets numbers without reading
// them back from text; its text is made from that number when asked for. Rows exist only once
// written, so an unused buffer costs nothing, and emptying frees them without copying any.
class LogTable {
public:
    static constexpr int RowMax = 20000;
    static constexpr int ColumnMax = 42;

    enum class Kind : std::uint8_t { Empty, Number, Whole, Text };
    struct Cell {
        double number = 0;
        Kind kind = Kind::Empty;
    };

    // A value in the number text of a log (12.5, 0.615, 1E+15).
    void setNumber(int row, int column, double value);
    // A whole number written as its decimal digits (the time in seconds, the distance count).
    void setWhole(int row, int column, std::int64_t value);
    // Any text; "" empties the cell.
    void setText(int row, int column, const QString& text);

    // The cell's text; "" for an empty cell or one outside the table.
    QString text(int row, int column) const;
    // The cell as stored; nullptr for one outside the rows written so far.
    const Cell* cell(int row, int column) const;
    // Rows up to the last one written (every row before it exists, empty or not).
    int rowCount() const { return static_cast<int>(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }

    // Empties the cells of rows 0 to lastRow and columns 0 to lastColumn.
    void clear(int lastRow, int lastColumn);
    // Empties everything and gives the memory back.
    void clear();

private:
    using Row = std::array<Cell, ColumnMax + 1>;
    static bool inTable(int row, int column) { return row >= 0 && row <= RowMax && column >= 0 && column <= ColumnMax; }
    static std::int64_t key(int row, int column) { return std::int64_t(row) * (ColumnMax + 1) + column; }
    Cell* place(int row, int column);

    std::deque<Row> rows_; // never moves a row while growing
    QHash<std::int64_t, QString> texts_; // the few cells given as text
};

} // namespace velkari
