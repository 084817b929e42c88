#pragma once
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace velkari {

// Stands where the system drives a spreadsheet application: it takes the calls the log writer
// makes and saves them as an Excel 97-2003 workbook. Rows and columns count from 1, as there.
class Worksheet {
public:
    struct Range {
        int row1, col1, row2, col2;
    };
    static constexpr int xlRight = -4152;
    static constexpr int xlContinuous = 1;
    static constexpr int MaxRows = 65536;
    static constexpr int MaxColumns = 256;

    // The sheet's standard font, which every cell takes unless given another size.
    void setSheetFont(const QString& name, double size);
    // A QString is text (an empty one clears the cell); any number is a number.
    void setValue(int row, int col, const QVariant& value);
    // A whole table from (row, col) on, as one range assignment.
    void setValues(int row, int col, const QVector<QVector<QVariant>>& table);
    // A block of rows x columns numbers from (row, col) on, as one range assignment: numberAt(r, c, v)
    // gives the number of the block's cell (r, c) in v, or false to leave that cell as it is.
    void setNumbers(int row, int col, int rows, int columns, const std::function<bool(int, int, double&)>& numberAt);
    void setFontSize(const Range& r, double size);
    void mergeCells(const Range& r);
    void setHorizontalAlignment(const Range& r, int alignment);
    void setInteriorColorIndex(const Range& r, int colorIndex);
    void setBordersLineStyle(const Range& r, int lineStyle);
    void setColumnWidth(int col1, int col2, double width);
    // Automatic filter on the region around (row, col): that row is the title row.
    void setAutoFilter(int row, int col);
    // Panes frozen below splitRow rows and right of splitColumn columns.
    void freezePanes(int splitRow, int splitColumn);

    // What the sheet holds, for the writer and for checks.
    struct Style {
        double fontSize = 0; // 0: the sheet's font size
        int alignment = 0;
        int colorIndex = 0;
        int lineStyle = 0;
        bool operator<(const Style& o) const;
        bool operator==(const Style& o) const = default;
    };
    struct Cell {
        QVariant value; // invalid for a styled empty cell
        Style style;
        bool used = false;
    };
    // Rows in order, each indexed by column - 1; only cells marked used hold anything.
    using Row = std::vector<Cell>;
    const std::vector<Row>& rows() const { return rows_; }
    const Cell* cellAt(int row, int col) const;
    bool isEmpty() const;
    const std::vector<Range>& merged() const { return merged_; }
    const std::map<int, double>& columnWidths() const { return widths_; }
    QString fontName() const { return fontName_; }
    double fontSize() const { return fontSize_; }
    int autoFilterRow() const { return filterRow_; }
    int autoFilterColumn() const { return filterCol_; }
    int frozenRows() const { return frozenRows_; }
    int frozenColumns() const { return frozenCols_; }
    // The rectangle of cells holding something; {0,0,0,0} when empty.
    Range usedRange() const;
    // The contiguous block around (row, col), as the filter takes it.
    Range currentRegion(int row, int col) const;

private:
    template <typename F>
    void forEach(const Range& r, F f);

    QString fontName_ = QStringLiteral("Arial");
    double fontSize_ = 10;
    Cell& touch(int row, int col);
    std::vector<Row> rows_;
    std::vector<Range> merged_;
    std::map<int, double> widths_;
    int filterRow_ = 0, filterCol_ = 0;
    int frozenRows_ = 0, frozenCols_ = 0;
};

class Workbook {
public:
    static constexpr int xlExcel8 = 56;
    Worksheet& ActiveSheet() { return sheet_; }
    // Writes the workbook whole (a temporary file renamed into place); false when it cannot be written.
    bool SaveAs(const QString& fileName, int fileFormat = xlExcel8);
    void Close() {}
    // The bytes SaveAs writes.
    QByteArray serialize() const;

private:
    Worksheet sheet_;
};

class Spreadsheet {
public:
    // The built-in writer is always there.
    static std::unique_ptr<Spreadsheet> create();
    // Version text, as the probe reads it.
    QString Version() const { return QStringLiteral("12.0"); }
    bool Visible = false;
    bool ScreenUpdating = false;
    bool Interactive = false;
    bool DisplayAlerts = false;

    Workbook& Workbooks_Add();
    Workbook* ActiveWorkbook() { return active_.get(); }
    void Quit() { active_.reset(); }

private:
    std::unique_ptr<Workbook> active_;
};

} // namespace velkari
