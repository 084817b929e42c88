// Serialises one worksheet as a BIFF8 workbook stream inside a compound file.
#include "CompoundFile.h"
#include "Spreadsheet.h"

#include <QHash>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <map>

namespace velkari {
namespace {

// The longest body a BIFF8 record may have; StringTable::write carries on in a CONTINUE record
// beyond it.
constexpr int MaxRecordData = 8224;

// Builds record bodies in little-endian order whatever the host's is. The calls chain, and u8 and
// u16 keep just the low 8 or 16 bits of their argument.
class Bytes {
public:
    Bytes& u8(unsigned v) { data.append(static_cast<char>(v & 0xFF)); return *this; }
    Bytes& u16(unsigned v) { char b[2]; qToLittleEndian(static_cast<quint16>(v), b); data.append(b, 2); return *this; }
    Bytes& u32(quint32 v) { char b[4]; qToLittleEndian(v, b); data.append(b, 4); return *this; }
    Bytes& f64(double v) { quint64 bits; std::memcpy(&bits, &v, 8); char b[8]; qToLittleEndian(bits, b); data.append(b, 8); return *this; }
    Bytes& raw(const QByteArray& b) { data.append(b); return *this; }
    // Characters always as UTF-16, which every reader takes.
    Bytes& utf16(const QString& s)
    {
        // A character outside the basic plane goes out as two units, which agrees with the QString
        // size written as the length.
        for (QChar c : s)
            u16(c.unicode());
        return *this;
    }
    QByteArray data;
};

// A run of records, each a 2-byte type, a 2-byte body size and the body. The body of the next
// record therefore starts at position() + 4, which the string index and the sheet offset rely on.
class Stream {
public:
    void record(unsigned type, const QByteArray& body)
    {
        Bytes header;
        header.u16(type).u16(static_cast<unsigned>(body.size()));
        bytes.append(header.data);
        bytes.append(body);
    }
    void record(unsigned type, const Bytes& body) { record(type, body.data); }
    int position() const { return static_cast<int>(bytes.size()); }
    QByteArray bytes;
};

// The shared string table, split over CONTINUE records without cutting a character.
struct StringTable {
    // In order of first use; a cell stores its string's place in this list, so entries must not be
    // reordered.
    QVector<QString> strings;
    QHash<QString, int> index;
    // Counts repeats too: adding "a", "b", "a" gives a total of 3 with 2 strings stored.
    int total = 0;

    int add(const QString& s)
    {
        ++total;
        auto it = index.find(s);
        if (it != index.end())
            return it.value();
        const int i = static_cast<int>(strings.size());
        strings.append(s);
        index.insert(s, i);
        return i;
    }

    // Writes SST (+ CONTINUE) and EXTSST into the stream.
    void write(Stream& out) const
    {
        // The bodies are cut first and placed afterwards, as the index in EXTSST needs their final
        // positions.
        QVector<QByteArray> records;
        QByteArray current;
        Bytes head;
        head.u32(static_cast<quint32>(total)).u32(static_cast<quint32>(strings.size()));
        current = head.data;
        struct Bucket { int streamPos; int offsetInRecord; };
        QVector<Bucket> buckets;
        // Stream offset of each record's body is known only once the earlier ones are placed.
        QVector<std::pair<int, int>> bucketRefs; // (record index, offset within its body)
        for (int i = 0; i < strings.size(); ++i) {
            const QString& s = strings[i];
            // The 3-byte string header and the first character must stay together. At 8219 bytes
            // they just fit (8224); at 8220 the string starts a new record, without the width byte
            // that a string cut in the middle needs.
            if (current.size() + 3 + 2 > MaxRecordData) {
                records.append(current);
                current.clear();
            }
            // Every eighth string gets an index entry, taken before its header is appended so that
            // it points at the header. The step must equal the 8 written into EXTSST below.
            if (i % 8 == 0)
                bucketRefs.append({static_cast<int>(records.size()), static_cast<int>(current.size())});
            Bytes h;
            h.u16(static_cast<unsigned>(s.size())).u8(0x01);
            current.append(h.data);
            for (int c = 0; c < s.size(); ++c) {
                // A character is moved whole: at 8223 bytes one byte is still free, but both go to
                // the next record.
                if (current.size() + 2 > MaxRecordData) {
                    records.append(current);
                    current = QByteArray(1, '\x01'); // a continued string restates its width
                }
                Bytes ch;
                ch.u16(s.at(c).unicode());
                current.append(ch.data);
            }
        }
        // Also writes the table when there are no strings; its body is then the 8 bytes of counts.
        records.append(current);

        QVector<int> bodyPos;
        for (int r = 0; r < records.size(); ++r) {
            bodyPos.append(out.position() + 4);
            // The first piece is the SST record, the later ones are CONTINUE records.
            out.record(r == 0 ? 0x00FC : 0x003C, records[r]);
        }
        Bytes ext;
        ext.u16(8);
        // Each entry holds the string's position in the stream and its offset from the start of
        // its record, header included. The first string, behind the 8 bytes of counts, has offset
        // 12. The positions hold only if the stream written to comes first in the finished
        // workbook stream.
        for (const auto& [rec, off] : bucketRefs)
            ext.u32(static_cast<quint32>(bodyPos[rec] + off)).u16(static_cast<unsigned>(off + 4)).u16(0);
        out.record(0x00FF, ext);
    }
};

// One cell format: a font, and the alignment, fill and border the log writer uses.
struct Formats {
    std::map<double, int> fontBySize;          // size in points -> font record index
    std::map<Worksheet::Style, int> xfByStyle; // style -> XF index
    QVector<double> fontSizes;                 // in record order
    QVector<Worksheet::Style> xfStyles;        // XF 16 onwards

    // Returns the index a cell format uses for a size, adding the font if it is new. With the four
    // standard fonts in places 0 to 3, the first extra size is record 4 and gets index 5.
    int fontFor(double size)
    {
        auto it = fontBySize.find(size);
        if (it != fontBySize.end())
            return it->second;
        const int recordIndex = static_cast<int>(fontSizes.size());
        fontSizes.append(size);
        // Font index 4 does not exist in this format: later fonts count from 5.
        const int idx = recordIndex >= 4 ? recordIndex + 1 : recordIndex;
        fontBySize[size] = idx;
        return idx;
    }

    // The numbers must match the order in which serialize writes the formats: 15 style formats (0
    // to 14), the default cell format 15, then xfStyles from 16 on.
    int xfFor(const Worksheet::Style& style)
    {
        if (style == Worksheet::Style{})
            return 15;
        auto it = xfByStyle.find(style);
        if (it != xfByStyle.end())
            return it->second;
        const int idx = 16 + static_cast<int>(xfStyles.size());
        xfStyles.append(style);
        xfByStyle[style] = idx;
        return idx;
    }
};

Bytes fontRecord(const QString& name, double points)
{
    Bytes b;
    // The height is in twentieths of a point: 9 points become 180.
    b.u16(static_cast<unsigned>(std::lround(points * 20))).u16(0).u16(0x7FFF).u16(400).u16(0).u8(0);
    b.u8(0).u8(128).u8(0); // family, Shift-JIS character set, reserved
    b.u8(static_cast<unsigned>(name.size())).u8(1).utf16(name);
    return b;
}

Bytes xfRecord(int font, bool styleXf, unsigned usedAttributes, unsigned horizontal, unsigned border, unsigned fillFore, bool solid)
{
    Bytes b;
    b.u16(static_cast<unsigned>(font)).u16(0);
    // The upper 12 bits name the parent format: none (0xFFF) for a style format, style 0 for a
    // cell format. Bit 2 marks a style format.
    b.u16(styleXf ? 0xFFF5 : 0x0001);
    b.u8(horizontal | 0x20).u8(0).u8(0).u8(usedAttributes);
    // The line style goes into four 4-bit fields, one per side, and the colours of left and right
    // follow at bits 16 and 23. With border 1 this gives 0x04081111. The colours of top and bottom
    // open the second word.
    const quint32 lines = border ? (border | (border << 4) | (border << 8) | (border << 12) | (8u << 16) | (8u << 23)) : 0;
    quint32 second = border ? (8u | (8u << 7)) : 0;
    if (solid)
        second |= (1u << 26);
    b.u32(lines).u32(second);
    // Two 7-bit colour indexes: the pattern colour below, the background above. Without a fill
    // they are 64 and 65, the system's window colours.
    b.u16((solid ? fillFore : 64u) | (65u << 7));
    return b;
}

unsigned horizontalOf(int alignment)
{
    // Anything not listed becomes 0, the general alignment, where text goes left and numbers
    // right.
    switch (alignment) {
    case Worksheet::xlRight: return 3;
    case -4108: return 2; // centre
    case -4131: return 1; // left
    default: return 0;
    }
}

// Appends one cell record: type, body size, row, column, format and value. value may be null only
// when valueBytes is 0, and valueBytes must not exceed 8, the room left in rec. A number has a
// body size of 14 and takes 18 bytes; a blank cell has 6 and takes 10. Row and column are
// zero-based and must fit 16 bits.
void appendCell(QByteArray& out, quint16 type, size_t row, size_t col, int xf, const char* value, int valueBytes)
{
    char rec[4 + 6 + 8];
    qToLittleEndian(type, rec);
    qToLittleEndian(static_cast<quint16>(6 + valueBytes), rec + 2);
    qToLittleEndian(static_cast<quint16>(row), rec + 4);
    qToLittleEndian(static_cast<quint16>(col), rec + 6);
    qToLittleEndian(static_cast<quint16>(xf), rec + 8);
    if (valueBytes > 0)
        std::memcpy(rec + 10, value, static_cast<size_t>(valueBytes));
    out.append(rec, 10 + valueBytes);
}

// The length is a single byte, so the name may have at most 255 UTF-16 units.
Bytes shortName(const QString& s)
{
    Bytes b;
    b.u8(static_cast<unsigned>(s.size())).u8(1).utf16(s);
    return b;
}

} // namespace

// Builds the stream in three steps: the cell records into a buffer of their own, which collects
// the fonts, formats and strings; then the workbook globals, which write those out; then the
// sheet, which takes in the cell buffer. The sheet is appended to the globals, its offset is
// patched in, and CompoundFile wraps the result. The readers expect the records in a set order, so
// new ones cannot go just anywhere.
QByteArray Workbook::serialize() const
{
    const Worksheet& ws = sheet_;
    const Worksheet::Range used = ws.usedRange();

    Formats formats;
    for (int i = 0; i < 4; ++i)
        formats.fontSizes.append(ws.fontSize()); // the four standard fonts
    // A cell asking for the sheet's own size shares font 0 instead of adding a record.
    formats.fontBySize[ws.fontSize()] = 0;
    StringTable sst;

    // Cell records first, so the fonts, formats and strings they use are known.
    Stream cellsOut;
    const auto& rows = ws.rows();
    // An estimate to avoid regrowing: 20 bytes for each cell, a little above the 18 of a number,
    // with the last row's width taken for all rows.
    cellsOut.bytes.reserve(static_cast<qsizetype>(rows.size()) * 20 * (rows.empty() ? 1 : static_cast<qsizetype>(rows.back().size() + 1)));
    for (size_t blockFirst = 0; blockFirst < rows.size(); blockFirst += 32) {
        // Blocks of 32 rows: their ROW records, then their cells.
        const size_t blockEnd = std::min(rows.size(), blockFirst + 32);
        for (size_t r = blockFirst; r < blockEnd; ++r) {
            // -1 marks a row without used cells, which gets no ROW record.
            int first = -1, last = -1;
            for (size_t c = 0; c < rows[r].size(); ++c)
                if (rows[r][c].used) {
                    if (first < 0)
                        first = static_cast<int>(c);
                    last = static_cast<int>(c);
                }
            if (first < 0)
                continue;
            Bytes row;
            // The first column is inclusive and the last is one past the end: cells in B to D give
            // 1 and 4.
            row.u16(static_cast<unsigned>(r)).u16(static_cast<unsigned>(first)).u16(static_cast<unsigned>(last + 1))
                .u16(0x00FF).u16(0).u16(0).u32(0x000F0100);
            cellsOut.record(0x0208, row);
        }
        for (size_t r = blockFirst; r < blockEnd; ++r) {
            for (size_t c = 0; c < rows[r].size(); ++c) {
                const Worksheet::Cell& cell = rows[r][c];
                if (!cell.used)
                    continue;
                Worksheet::Style st = cell.style;
                // The sheet's own size counts as no size, so cells that look the same share one
                // format.
                if (st.fontSize == ws.fontSize())
                    st.fontSize = 0;
                // Registered now because the font records are written before the formats, which
                // later look the size up in fontBySize.
                if (st.fontSize > 0)
                    formats.fontFor(st.fontSize);
                const int xf = formats.xfFor(st);
                // Cell records are most of the file: each is packed in place without temporaries.
                if (!cell.value.isValid())
                    appendCell(cellsOut.bytes, 0x0201, r, c, xf, nullptr, 0);
                else if (cell.value.typeId() == QMetaType::QString) {
                    const quint32 index = static_cast<quint32>(sst.add(cell.value.toString()));
                    char v[4];
                    qToLittleEndian(index, v);
                    appendCell(cellsOut.bytes, 0x00FD, r, c, xf, v, 4);
                } else {
                    // Everything but text is stored as a double; a value QVariant cannot convert
                    // becomes 0.
                    const double d = cell.value.toDouble();
                    quint64 bits;
                    std::memcpy(&bits, &d, 8);
                    char v[8];
                    qToLittleEndian(bits, v);
                    appendCell(cellsOut.bytes, 0x0203, r, c, xf, v, 8);
                }
            }
        }
    }

    // Sheet rows and columns count from 1, so 0 means no filter; the empty range is then never
    // read.
    const bool filtered = ws.autoFilterRow() > 0;
    const Worksheet::Range filter = filtered ? ws.currentRegion(ws.autoFilterRow(), ws.autoFilterColumn()) : Worksheet::Range{0, 0, 0, 0};

    // Workbook globals.
    Stream g;
    // Opens a substream: kind 5 is the workbook globals, 0x10 a worksheet. Each ends with the
    // empty record 0x000A.
    auto bof = [](unsigned kind) {
        Bytes b;
        b.u16(0x0600).u16(kind).u16(0x0DBB).u16(0x07CC).u32(0x00000041).u32(0x00000006);
        return b;
    };
    g.record(0x0809, bof(0x0005));
    g.record(0x00E1, Bytes().u16(0x04B0));
    g.record(0x00C1, Bytes().u16(0));
    g.record(0x00E2, QByteArray());
    {
        Bytes w;
        const QString user = QStringLiteral("Velkari");
        w.u16(static_cast<unsigned>(user.size())).u8(0).raw(user.toLatin1());
        // The user name record has a fixed size of 112 bytes: 2 for the length, 1 flag, 7 letters
        // and 102 blanks. The name must be short enough to leave this count from going negative.
        w.raw(QByteArray(112 - static_cast<int>(w.data.size()), ' '));
        g.record(0x005C, w);
    }
    g.record(0x0042, Bytes().u16(0x04B0));
    g.record(0x0161, Bytes().u16(0));
    g.record(0x013D, Bytes().u16(1));
    g.record(0x009C, Bytes().u16(0x000E));
    g.record(0x0019, Bytes().u16(0));
    g.record(0x0012, Bytes().u16(0));
    g.record(0x0013, Bytes().u16(0));
    g.record(0x01AF, Bytes().u16(0));
    g.record(0x01BC, Bytes().u16(0));
    g.record(0x003D, Bytes().u16(0x0168).u16(0x001E).u16(0x3A5C).u16(0x23BE).u16(0x0038).u16(0).u16(0).u16(1).u16(0x0258));
    g.record(0x0040, Bytes().u16(0));
    g.record(0x008D, Bytes().u16(0));
    g.record(0x0022, Bytes().u16(0));
    g.record(0x000E, Bytes().u16(1));
    g.record(0x01B7, Bytes().u16(0));
    g.record(0x00DA, Bytes().u16(0));
    // Written in the order fontFor numbered them.
    for (int i = 0; i < formats.fontSizes.size(); ++i)
        g.record(0x0031, fontRecord(ws.fontName(), formats.fontSizes[i]));
    // Cells refer to formats by position, so these 15 and the default one after them must come
    // before xfStyles.
    for (int i = 0; i < 15; ++i)
        g.record(0x00E0, xfRecord(0, true, i == 0 ? 0x00 : 0xF4, 0, 0, 64, false));
    g.record(0x00E0, xfRecord(0, false, 0x00, 0, 0, 64, false));
    for (const Worksheet::Style& st : formats.xfStyles) {
        // A size of 0 means the sheet's own, which is font 0.
        const int font = st.fontSize > 0 ? formats.fontBySize[st.fontSize] : 0;
        const unsigned border = st.lineStyle == Worksheet::xlContinuous ? 1u : 0u;
        const bool solid = st.colorIndex > 0;
        g.record(0x00E0, xfRecord(font, false, 0xF8, horizontalOf(st.alignment), border,
                                  static_cast<unsigned>(st.colorIndex), solid));
    }
    g.record(0x0293, Bytes().u16(0x8000).u8(0).u8(0xFF));
    g.record(0x0160, Bytes().u16(1));
    // Remembered so that the sheet's offset, written as 0 here, can be filled in at the end.
    const int boundSheetAt = g.position();
    const QString sheetName = QStringLiteral("Sheet1");
    g.record(0x0085, Bytes().u32(0).u8(0).u8(0).raw(shortName(sheetName).data));
    g.record(0x008C, Bytes().u16(81).u16(81));
    if (filtered) {
        // A reference to this workbook itself and an entry for its first sheet, which the filter
        // range below points to as index 0.
        g.record(0x01AE, Bytes().u16(1).u16(0x0401));
        g.record(0x0017, Bytes().u16(1).u16(0).u16(0).u16(0));
        Bytes name;
        // 11 is the length of the range formula below: 1 byte for the token, 2 for the sheet
        // reference and 8 for the four bounds.
        name.u16(0x0021).u8(0).u8(1).u16(11).u16(0).u16(1).u32(0);
        name.u8(0).u8(0x0D); // the built-in name of the filter range
        name.u8(0x3B).u16(0).u16(static_cast<unsigned>(filter.row1 - 1)).u16(static_cast<unsigned>(filter.row2 - 1))
            .u16(static_cast<unsigned>(filter.col1 - 1)).u16(static_cast<unsigned>(filter.col2 - 1));
        g.record(0x0018, name);
    }
    sst.write(g);
    g.record(0x000A, QByteArray());

    // The worksheet.
    Stream s;
    s.record(0x0809, bof(0x0010));
    s.record(0x000D, Bytes().u16(1));
    s.record(0x000C, Bytes().u16(100));
    s.record(0x000F, Bytes().u16(1));
    s.record(0x0011, Bytes().u16(0));
    s.record(0x0010, Bytes().f64(0.001));
    s.record(0x005F, Bytes().u16(1));
    s.record(0x002A, Bytes().u16(0));
    s.record(0x002B, Bytes().u16(0));
    s.record(0x0082, Bytes().u16(1));
    s.record(0x0080, Bytes().u16(0).u16(0).u16(0).u16(0));
    s.record(0x0225, Bytes().u16(0).u16(0x00FF));
    s.record(0x0081, Bytes().u16(0x04C1));
    s.record(0x0014, QByteArray());
    s.record(0x0015, QByteArray());
    s.record(0x0083, Bytes().u16(0));
    s.record(0x0084, Bytes().u16(0));
    s.record(0x0055, Bytes().u16(8));
    for (auto it = ws.columnWidths().begin(); it != ws.columnWidths().end();) {
        // Runs of equal widths share one record.
        auto end = it;
        int last = it->first;
        // A gap ends the run as a different width does: columns 1, 2, 3 and 5 of equal width give
        // one record for 0 to 2 and one for 4.
        while (std::next(end) != ws.columnWidths().end() && std::next(end)->first == last + 1
               && std::next(end)->second == it->second) {
            ++end;
            last = end->first;
        }
        // Columns become zero-based with both ends included; the width is in 1/256 of a character,
        // so 8.5 becomes 2176.
        s.record(0x007D, Bytes().u16(static_cast<unsigned>(it->first - 1)).u16(static_cast<unsigned>(last - 1))
                             .u16(static_cast<unsigned>(std::lround(it->second * 256))).u16(15).u16(0).u16(0));
        it = std::next(end);
    }
    // The number of columns with a filter arrow: a range from B to D gives 3.
    if (filtered)
        s.record(0x009D, Bytes().u16(static_cast<unsigned>(filter.col2 - filter.col1 + 1)));
    // The start is zero-based and the end one past the last, so the 1-based row2 and col2 go in
    // unchanged: rows 1 to 10 give 0 and 10. An empty sheet has row1 at 0.
    if (used.row1 > 0)
        s.record(0x0200, Bytes().u32(static_cast<quint32>(used.row1 - 1)).u32(static_cast<quint32>(used.row2))
                             .u16(static_cast<unsigned>(used.col1 - 1)).u16(static_cast<unsigned>(used.col2)).u16(0));
    else
        s.record(0x0200, Bytes().u32(0).u32(0).u16(0).u16(0).u16(0));
    // The cell records hold no stream positions, so they can be built apart and copied in here.
    s.bytes.append(cellsOut.bytes);
    const bool frozen = ws.frozenRows() > 0 || ws.frozenColumns() > 0;
    // 0x06BE differs from 0x06B6 by the bit for frozen panes; 0x0100 says they were frozen without
    // being split first.
    s.record(0x023E, Bytes().u16(frozen ? 0x06BE | 0x0100 : 0x06B6).u16(0).u16(0).u32(64).u16(0).u16(0).u32(0));
    if (frozen) {
        // The pane that scrolls: 2 is bottom left (only rows frozen), 1 top right (only columns),
        // 0 bottom right (both).
        const unsigned active = ws.frozenColumns() == 0 ? 2 : (ws.frozenRows() == 0 ? 1 : 0);
        // The counts of frozen columns and rows, then the first row and column shown in the
        // scrolling part. One frozen row gives 0, 1, 1, 0 and pane 2.
        s.record(0x0041, Bytes().u16(static_cast<unsigned>(ws.frozenColumns())).u16(static_cast<unsigned>(ws.frozenRows()))
                             .u16(static_cast<unsigned>(ws.frozenRows())).u16(static_cast<unsigned>(ws.frozenColumns()))
                             .u8(active).u8(0));
        // Puts the cursor on the first cell that is not frozen.
        s.record(0x001D, Bytes().u8(active).u16(static_cast<unsigned>(ws.frozenRows())).u16(static_cast<unsigned>(ws.frozenColumns()))
                             .u16(0).u16(1).u16(static_cast<unsigned>(ws.frozenRows())).u16(static_cast<unsigned>(ws.frozenRows()))
                             .u8(static_cast<unsigned>(ws.frozenColumns())).u8(static_cast<unsigned>(ws.frozenColumns())));
    }
    if (!ws.merged().empty()) {
        Bytes m;
        m.u16(static_cast<unsigned>(ws.merged().size()));
        // Here both ends are inclusive, so all four bounds drop by 1, unlike in the used range
        // above.
        for (const Worksheet::Range& r : ws.merged())
            m.u16(static_cast<unsigned>(r.row1 - 1)).u16(static_cast<unsigned>(r.row2 - 1))
                .u16(static_cast<unsigned>(r.col1 - 1)).u16(static_cast<unsigned>(r.col2 - 1));
        s.record(0x00E5, m);
    }
    s.record(0x000A, QByteArray());

    // The sheet's stream position goes into its BOUNDSHEET record.
    QByteArray stream = g.bytes;
    // The sheet starts where the globals end, so the size is taken before the append. The + 4
    // skips the record header to reach the offset field.
    qToLittleEndian(static_cast<quint32>(stream.size()), stream.data() + boundSheetAt + 4);
    stream.append(s.bytes);
    return CompoundFile::build(QStringLiteral("Workbook"), stream);
}

} // namespace velkari
