/*
 * Keeps one sheet's cells, formats and layout in memory until the workbook is serialized and
 * written to disk. Cells sit in uneven rows that grow on demand, and the used flag separates real
 * cells from gaps left by that growth. Range formats pass through clamped, forEach and touch,
 * while cellAt is the checked lookup that hides the gaps. SaveAs writes the state of the moment,
 * so the sheet has to be filled first.
 */
#include "Spreadsheet.h"

#include <QDir>
#include <QFileInfo>

#include "platform/WholeFile.h"

#include <algorithm>
#include <tuple>

namespace velkari {

// Orders by the same four fields that == compares. A new field has to join both ties, or an
// ordered container would take styles that differ only in it as one.
bool Worksheet::Style::operator<(const Style& o) const
{
    return std::tie(fontSize, alignment, colorIndex, lineStyle) < std::tie(o.fontSize, o.alignment, o.colorIndex, o.lineStyle);
}

namespace {
bool inSheet(int row, int col)
{
    return row >= 1 && row <= Worksheet::MaxRows && col >= 1 && col <= Worksheet::MaxColumns;
}

// Corners may come in any order: {5, 3, 2, 1} becomes {2, 1, 5, 3}. A range wholly outside the
// sheet comes out with its first row or column past its last, so loops over it do nothing.
Worksheet::Range clamped(const Worksheet::Range& r)
{
    return {std::max(1, std::min(r.row1, r.row2)), std::max(1, std::min(r.col1, r.col2)),
            std::min(Worksheet::MaxRows, std::max(r.row1, r.row2)), std::min(Worksheet::MaxColumns, std::max(r.col1, r.col2))};
}
} // namespace

// Formatting a cell creates it: touch marks it used even when it has no value, so it counts in
// usedRange.
template <typename F>
void Worksheet::forEach(const Range& range, F f)
{
    const Range r = clamped(range);
    for (int row = r.row1; row <= r.row2; ++row)
        for (int col = r.col1; col <= r.col2; ++col)
            f(touch(row, col));
}

void Worksheet::setSheetFont(const QString& name, double size)
{
    fontName_ = name;
    fontSize_ = size;
}

// Callers must pass a row and column inside the sheet. Growing the row later can move its cells,
// so the reference is for immediate use.
Worksheet::Cell& Worksheet::touch(int row, int col)
{
    if (static_cast<int>(rows_.size()) < row)
        rows_.resize(static_cast<size_t>(row));
    Row& r = rows_[static_cast<size_t>(row - 1)];
    if (static_cast<int>(r.size()) < col)
        r.resize(static_cast<size_t>(col));
    Cell& c = r[static_cast<size_t>(col - 1)];
    c.used = true;
    return c;
}

const Worksheet::Cell* Worksheet::cellAt(int row, int col) const
{
    if (row < 1 || row > static_cast<int>(rows_.size()))
        return nullptr;
    const Row& r = rows_[static_cast<size_t>(row - 1)];
    if (col < 1 || col > static_cast<int>(r.size()) || !r[static_cast<size_t>(col - 1)].used)
        return nullptr;
    return &r[static_cast<size_t>(col - 1)];
}

bool Worksheet::isEmpty() const
{
    for (const Row& r : rows_)
        for (const Cell& c : r)
            if (c.used)
                return false;
    return true;
}

void Worksheet::setValue(int row, int col, const QVariant& value)
{
    if (!inSheet(row, col))
        return;
    const bool empty = !value.isValid() || value.isNull()
                       || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
    if (empty) {
        // An empty text clears the value; a cell that keeps a format stays as a styled blank.
        if (const Cell* existing = cellAt(row, col)) {
            // Looking the cell up with cellAt keeps a clear from growing the sheet. The cast is
            // valid because this method is not const and the cell belongs to this object.
            Cell& cell = const_cast<Cell&>(*existing);
            cell.value = QVariant();
            if (cell.style == Style{})
                cell.used = false;
        }
        return;
    }
    Cell& cell = touch(row, col);
    if (value.typeId() == QMetaType::QString)
        cell.value = value;
    else
        cell.value = value.toDouble();
}

void Worksheet::setValues(int row, int col, const QVector<QVector<QVariant>>& table)
{
    for (int r = 0; r < table.size(); ++r)
        for (int c = 0; c < table[r].size(); ++c)
            setValue(row + r, col + c, table[r][c]);
}

void Worksheet::setNumbers(int row, int col, int rows, int columns, const std::function<bool(int, int, double&)>& numberAt)
{
    // This has to come before clamped, which swaps reversed corners: row 1 with 0 rows would
    // otherwise become a block of one row.
    if (rows <= 0 || columns <= 0)
        return;
    const Range r = clamped({row, col, row + rows - 1, col + columns - 1});
    if (r.row1 != row || r.col1 != col)
        return; // a block that starts outside the sheet
    if (static_cast<int>(rows_.size()) < r.row2)
        rows_.resize(static_cast<size_t>(r.row2));
    for (int sheetRow = r.row1; sheetRow <= r.row2; ++sheetRow) {
        Row& cells = rows_[static_cast<size_t>(sheetRow - 1)];
        // Each row grows once, to the block's last column.
        if (static_cast<int>(cells.size()) < r.col2)
            cells.resize(static_cast<size_t>(r.col2));
        for (int sheetCol = r.col1; sheetCol <= r.col2; ++sheetCol) {
            double value = 0;
            // The arguments count from 0 within the block. A refused cell keeps its old value and
            // flag. The callback must not add rows to this sheet, because cells refers into rows_.
            if (!numberAt(sheetRow - row, sheetCol - col, value))
                continue;
            Cell& cell = cells[static_cast<size_t>(sheetCol - 1)];
            cell.value = value;
            cell.used = true;
        }
    }
}

void Worksheet::setFontSize(const Range& r, double size)
{
    forEach(r, [&](Cell& c) { c.style.fontSize = size; });
}

void Worksheet::mergeCells(const Range& r)
{
    merged_.push_back(clamped(r));
}

void Worksheet::setHorizontalAlignment(const Range& r, int alignment)
{
    forEach(r, [&](Cell& c) { c.style.alignment = alignment; });
}

void Worksheet::setInteriorColorIndex(const Range& r, int colorIndex)
{
    forEach(r, [&](Cell& c) { c.style.colorIndex = std::clamp(colorIndex, 0, 63); });
}

void Worksheet::setBordersLineStyle(const Range& r, int lineStyle)
{
    forEach(r, [&](Cell& c) { c.style.lineStyle = lineStyle; });
}

void Worksheet::setColumnWidth(int col1, int col2, double width)
{
    // Reversed columns are not swapped here, unlike the corners of a range, so col1 above col2
    // sets nothing.
    for (int c = std::max(1, col1); c <= std::min(MaxColumns, col2); ++c)
        widths_[c] = std::clamp(width, 0.0, 255.0);
}

void Worksheet::setAutoFilter(int row, int col)
{
    if (!inSheet(row, col))
        return;
    filterRow_ = row;
    filterCol_ = col;
}

void Worksheet::freezePanes(int splitRow, int splitColumn)
{
    frozenRows_ = std::clamp(splitRow, 0, MaxRows - 1);
    frozenCols_ = std::clamp(splitColumn, 0, MaxColumns - 1);
}

Worksheet::Range Worksheet::usedRange() const
{
    // Starts inside out so that the first used cell sets all four edges; row2 still at 0 means
    // none was found.
    Range r{MaxRows, MaxColumns, 0, 0};
    for (size_t i = 0; i < rows_.size(); ++i)
        for (size_t j = 0; j < rows_[i].size(); ++j)
            if (rows_[i][j].used) {
                const int row = static_cast<int>(i) + 1, col = static_cast<int>(j) + 1;
                r.row1 = std::min(r.row1, row);
                r.row2 = std::max(r.row2, row);
                r.col1 = std::min(r.col1, col);
                r.col2 = std::max(r.col2, col);
            }
    if (r.row2 == 0)
        return {0, 0, 0, 0};
    return r;
}

Worksheet::Range Worksheet::currentRegion(int row, int col) const
{
    // A styled blank does not count as filled, so a row with formats but no values can end the
    // region.
    auto filled = [&](int r, int c) {
        const Cell* cell = cellAt(r, c);
        return cell && cell->value.isValid();
    };
    Range r{row, col, row, col};
    // Grows the block while a neighbouring row or column holds a value along its edge.
    for (bool grew = true; grew;) {
        // Columns gained in one pass can bring new rows into reach, hence another pass after any
        // growth.
        grew = false;
        // The scan reaches one column past each side, so cells that touch only at a corner join:
        // values at (1, 1) and (2, 2) give {1, 1, 2, 2}.
        auto rowHas = [&](int rr) {
            for (int c = std::max(1, r.col1 - 1); c <= std::min(MaxColumns, r.col2 + 1); ++c)
                if (filled(rr, c))
                    return true;
            return false;
        };
        auto colHas = [&](int cc) {
            for (int rr = std::max(1, r.row1 - 1); rr <= std::min(MaxRows, r.row2 + 1); ++rr)
                if (filled(rr, cc))
                    return true;
            return false;
        };
        // Whole runs of rows first, then of columns: each edge scan is linear in the block's size.
        while (r.row1 > 1 && rowHas(r.row1 - 1)) { --r.row1; grew = true; }
        while (r.row2 < MaxRows && rowHas(r.row2 + 1)) { ++r.row2; grew = true; }
        while (r.col1 > 1 && colHas(r.col1 - 1)) { --r.col1; grew = true; }
        while (r.col2 < MaxColumns && colHas(r.col2 + 1)) { ++r.col2; grew = true; }
    }
    return r;
}

bool Workbook::SaveAs(const QString& fileName, int fileFormat)
{
    if (fileFormat != xlExcel8 || fileName.isEmpty())
        return false;
    return bool(writeWholeFile(fileName, serialize()));
}

std::unique_ptr<Spreadsheet> Spreadsheet::create()
{
    return std::make_unique<Spreadsheet>();
}

Workbook& Spreadsheet::Workbooks_Add()
{
    // The previous workbook is destroyed here, so references and pointers to it or its sheet
    // become invalid.
    active_ = std::make_unique<Workbook>();
    return *active_;
}

} // namespace velkari
