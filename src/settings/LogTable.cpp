/*
 * Stores a sparse log sheet as rows of small cells, with texts held apart in a hash keyed by
 * position. The setters all go through place, which checks the range, adds missing rows and drops
 * an old text. This keeps one rule: the hash has an entry for a cell exactly when its kind is
 * Text.
 */
#include "settings/LogTable.h"

#include "core/NumberText.h"

#include <algorithm>

namespace velkari {

LogTable::Cell* LogTable::place(int row, int column)
{
    if (!inTable(row, column))
        return nullptr;
    // Writing row 5 of an empty table creates rows 0 to 5, so an index below rowCount is valid.
    while (rowCount() <= row)
        rows_.emplace_back();
    Cell& cell = rows_[static_cast<size_t>(row)][static_cast<size_t>(column)];
    // Without this a number written over a text would leave the text behind in the hash. Row 2,
    // column 5 has key 2 * 43 + 5 = 91.
    if (cell.kind == Kind::Text)
        texts_.remove(key(row, column));
    return &cell;
}

void LogTable::setNumber(int row, int column, double value)
{
    if (Cell* cell = place(row, column))
        *cell = {value, Kind::Number};
}

void LogTable::setWhole(int row, int column, std::int64_t value)
{
    if (Cell* cell = place(row, column))
        *cell = {static_cast<double>(value), Kind::Whole};
}

void LogTable::setText(int row, int column, const QString& text)
{
    Cell* cell = place(row, column);
    if (!cell)
        return;
    // The place call has already removed any old text, so resetting the cell is enough.
    if (text.isEmpty()) {
        *cell = {};
        return;
    }
    *cell = {0, Kind::Text};
    texts_.insert(key(row, column), text);
}

const LogTable::Cell* LogTable::cell(int row, int column) const
{
    if (!inTable(row, column) || row >= rowCount())
        return nullptr;
    return &rows_[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

QString LogTable::text(int row, int column) const
{
    const Cell* c = cell(row, column);
    if (!c)
        return {};
    switch (c->kind) {
    case Kind::Number:
        return numberText(c->number);
    case Kind::Whole:
        // The cell holds a double, so whole numbers come back exact up to 2^53 in size.
        return QString::number(static_cast<std::int64_t>(c->number));
    case Kind::Text:
        return texts_.value(key(row, column));
    case Kind::Empty:
        break;
    }
    return {};
}

void LogTable::clear(int lastRow, int lastColumn)
{
    if (lastRow >= RowMax && lastColumn >= ColumnMax) {
        clear();
        return;
    }
    // Empties cells but keeps their rows, so rowCount stays the same.
    for (int r = 0; r <= lastRow && r < rowCount(); ++r)
        for (int c = 0; c <= lastColumn && c <= ColumnMax; ++c)
            if (rows_[static_cast<size_t>(r)][static_cast<size_t>(c)].kind != Kind::Empty)
                setText(r, c, QString());
}

void LogTable::clear()
{
    // Swapping with a fresh deque releases the rows' memory, which a plain clear may hold on to.
    std::deque<Row>().swap(rows_);
    texts_ = {};
}

} // namespace velkari
