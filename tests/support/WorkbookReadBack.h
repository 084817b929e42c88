/*
 * Opens a saved workbook with FreeXL for the lifetime of the object and hands out cells by
 * zero-based row and column. A failed step in the constructor leaves `opened` false, so a test
 * checks it before reading cells.
 */
#pragma once
#include <QFile>
#include <QString>
#include <freexl.h>

namespace velkari::test {

// A saved workbook read back through an independent reader: its first sheet's size and cells.
struct WorkbookReadBack {
    bool opened = false;
    unsigned rows = 0;
    unsigned short cols = 0;
    const void* handle = nullptr;

    explicit WorkbookReadBack(const QString& path)
    {
        opened = freexl_open(QFile::encodeName(path).constData(), &handle) == FREEXL_OK
                 && freexl_select_active_worksheet(handle, 0) == FREEXL_OK
                 && freexl_worksheet_dimensions(handle, &rows, &cols) == FREEXL_OK;
    }
    // Depends on the handle and not on `opened`, since a file may open and a later step still
    // fail.
    ~WorkbookReadBack()
    {
        if (handle)
            freexl_close(handle);
    }
    // A copy would close the same handle twice.
    WorkbookReadBack(const WorkbookReadBack&) = delete;
    WorkbookReadBack& operator=(const WorkbookReadBack&) = delete;

    FreeXL_CellValue cell(unsigned row, unsigned short col) const
    {
        FreeXL_CellValue v{};
        // If the reader fills nothing in, type 0 remains, and text() returns its marker.
        v.type = 0;
        freexl_get_cell_value(handle, row, col, &v);
        return v;
    }
    QString text(unsigned row, unsigned short col) const
    {
        const FreeXL_CellValue v = cell(row, col);
        if (v.type != FREEXL_CELL_SST_TEXT && v.type != FREEXL_CELL_TEXT)
            return QStringLiteral("<not text>");
        return QString::fromUtf8(v.value.text_value);
    }
};

} // namespace velkari::test
