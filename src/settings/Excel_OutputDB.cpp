/*
 * Turns the live values of a device into log rows, as table cells or as CSV text lines, and builds
 * the titles that stand above them. Excel_DataInput takes one row per call: the log format picks
 * the table or the text, Excel_DB_ArayyCh picks which of the two buffers gets it, and both ways
 * advance the shared row counter. The rows carry no column names, so rows and titles match only by
 * walking the same switches in the same order: time, battery, PIDs, derived values. For that
 * reason csv_DB_Initialize with command 0 belongs before the first row and again after a change of
 * those switches.
 */
#include "settings/Excel_OutputDB.h"

#include "core/ELM327_Info.h"
#include "core/NumberText.h"
#include "core/Readings.h"
#include "core/Rounding.h"

#include <array>
#include <cmath>

namespace velkari {
namespace {
constexpr int LastValueColumn = 41; // the table row and the titles stop before column 42

// The position in this array is the k of OP_Enabled(k) and OP_MakeData(k), so the order must not
// change on its own.
const std::array<QString, 5>& derivedTitles()
{
    static const std::array<QString, 5> titles = {
        QStringLiteral("加速度[m/s2]"), QStringLiteral("距離[m]"), QStringLiteral("標高[hm]"),
        QStringLiteral("馬力[hp]"), QStringLiteral("タイヤ[rpm]")};
    return titles;
}

// Rows, titles and the column count all ask this one test, which keeps a PID's value under its own
// title. Both flags must be 1.
bool pidLogged(const ELM327_Info& device, int j)
{
    return device.PID_Receive_Enabled(j) == 1 && device.Enabled_Mode1_PIDs(j) == 1;
}

// Whole time of the time column; kept in 64 bits so a long connection never wraps.
qint64 timeValue(const ELM327_Info& device, double now_time)
{
    // Stays 0 for a time unit other than 0 (milliseconds) and 1 (seconds).
    double t = 0;
    // Halves go to the even neighbour: in seconds, 2500 ms gives 2 and 3500 ms gives 4.
    if (device.t_LogTimeUnit == 0)
        t = roundHalfEven(now_time);
    else if (device.t_LogTimeUnit == 1)
        t = roundHalfEven(now_time / 1000.0);
    // A qint64 ends near 9.22e18, and casting NaN or a larger double to it is undefined, so such
    // times become 0 before the cast.
    if (!std::isfinite(t) || std::fabs(t) > 9.0e18)
        return 0;
    return static_cast<qint64>(t);
}

// A value not read in its tick leaves its cell empty: the log never passes a stale value off as read.
QString derivedText(const ELM327_Info& device, int k)
{
    if (!derivedReading(device, k))
        return {};
    return k == 1 ? QString::number(device.odd_met_Cnt1) : numberText(device.OP_MakeData(k));
}

QString readingText(bool read, double value)
{
    return read ? numberText(value) : QString();
}

// An unread value still writes an empty text, and the caller still moves on a column, so later
// values stay under their titles.
void setReading(LogTable& table, int r, int c, bool read, double value)
{
    // The cell holds the number the CSV of the same log shows, not the double's further digits.
    if (read)
        table.setNumber(r, c, numberAsShown(value));
    else
        table.setText(r, c, QString());
}
} // namespace

// The tables stay empty, and take no memory, until the workbook format records into them.
Excel_OutputDB::Excel_OutputDB() = default;

Excel_OutputDB::~Excel_OutputDB()
{
    waitForWrites(); // a log being written is never cut off
}

// Starts recording over at row 0 of buffer 1 with both tables emptied. The CSV texts and the
// titles are left alone; csv_DB_Initialize resets those.
void Excel_OutputDB::Param_ALL_Clear()
{
    Excel_DB_ArayyCounter = 0;
    Excel_DB_ArayyCounter_MAX = TableRowMax;
    Excel_DB_ArayyCh = 1;
    Arayy_ALL_Clear_zero_string(TableRowMax, TableColumnMax, Excel_DB_Arayy1);
    Arayy_ALL_Clear_zero_string(TableRowMax, TableColumnMax, Excel_DB_Arayy2);
}

void Excel_OutputDB::Arayy_ALL_Clear_zero_string(int Arayy1_MAX, int Arayy2_MAX, Table& Arayy)
{
    Arayy.clear(Arayy1_MAX, Arayy2_MAX);
}

QString Excel_OutputDB::Time_ID_DLC_Data1(int row, int column) const
{
    return Excel_DB_Arayy1.text(row, column);
}

void Excel_OutputDB::set_Time_ID_DLC_Data1(int row, int column, const QString& value)
{
    Excel_DB_Arayy1.setText(row, column, value);
}

QString Excel_OutputDB::Time_ID_DLC_Data2(int row, int column) const
{
    return Excel_DB_Arayy2.text(row, column);
}

void Excel_OutputDB::set_Time_ID_DLC_Data2(int row, int column, const QString& value)
{
    Excel_DB_Arayy2.setText(row, column, value);
}

// Creates the text buffer on first use. Any channel other than 1 means the second buffer.
StringBuilder& Excel_OutputDB::csvBuffer(int ch)
{
    std::unique_ptr<StringBuilder>& buffer = ch == 1 ? csv_DB1 : csv_DB2;
    if (!buffer)
        buffer = std::make_unique<StringBuilder>();
    return *buffer;
}

// Being const, it creates nothing: a buffer that was never used reads as an empty string.
QString Excel_OutputDB::csvText(int ch) const
{
    const std::unique_ptr<StringBuilder>& buffer = ch == 1 ? csv_DB1 : csv_DB2;
    return buffer ? buffer->Text() : QString();
}

// A format other than 1 (table) or 2 (CSV) records nothing and leaves the counter where it is.
void Excel_OutputDB::Excel_DataInput(ELM327_Info& device, double now_time)
{
    if (device.t_LogSaveFormat == 1) {
        // Past the last row the tick has not written the buffer yet: nothing is stored out of bounds.
        if (Excel_DB_ArayyCounter < 0 || Excel_DB_ArayyCounter > TableRowMax)
            return;
        Excel_DataInput_Table(Excel_DB_ArayyCh == 1 ? Excel_DB_Arayy1 : Excel_DB_Arayy2, device, now_time);
    } else if (device.t_LogSaveFormat == 2) {
        Excel_DataInput_csv(csvBuffer(Excel_DB_ArayyCh == 1 ? 1 : 2), device, now_time);
    }
}

// Values are packed from column 1 without gaps. With the battery, two PIDs and the first derived
// value switched on, they land in columns 1, 2 and 3, and 4.
void Excel_OutputDB::Excel_DataInput_Table(Table& table, ELM327_Info& device, double now_time)
{
    const int r = Excel_DB_ArayyCounter;
    // Milliseconds are passed on unrounded here, while the CSV line rounds them to a whole number.
    if (device.t_LogTimeUnit == 0)
        table.setNumber(r, 0, now_time);
    else if (device.t_LogTimeUnit == 1)
        table.setWhole(r, 0, timeValue(device, now_time));
    int c = 1;
    if (device.t_BATT_Check == 1)
        setReading(table, r, c++, batteryReading(device), device.BattVoltMaked);
    // The upper bound is exclusive and index 0 is skipped, exactly as in the title loops.
    for (int j = 1; j < device.Enabled_Mode1_PIDs_MAX && j <= ELM327_Info::PidIndexMax && c <= LastValueColumn; ++j)
        if (pidLogged(device, j))
            setReading(table, r, c++, pidReading(device, j), device.PID_Receive_MakedData(j));
    for (int k = 0; k <= 4; ++k) {
        if (device.OP_Enabled(k) == 1 && c <= LastValueColumn) {
            // The distance is logged as its whole count, the others as their values.
            if (k == 1 && derivedReading(device, k))
                table.setWhole(r, c++, device.odd_met_Cnt1);
            else
                setReading(table, r, c++, derivedReading(device, k), device.OP_MakeData(k));
        }
    }
    // Moves only after the row is filled, so the counter is both the next free row and the number
    // of rows held.
    Excel_DB_ArayyCounter += 1;
}

void Excel_OutputDB::Excel_DataInput_csv(StringBuilder& text, ELM327_Info& device, double now_time)
{
    const qint64 t = timeValue(device, now_time);
    const QString digits = QString::number(t);
    // Right-aligned in nine characters; a negative time keeps eight blanks before its sign,
    // and a time of ten digits or more widens the field.
    int blanks = 8;
    // For 1234 the limits 10, 100 and 1000 each take one blank away, leaving five before four
    // digits. The last limit, 100000000, brings the blanks to 0, so they never turn negative.
    for (qint64 limit = 10; t >= 0 && limit <= 100000000 && t >= limit; limit *= 10)
        --blanks;
    QString line = QString(blanks, QLatin1Char(' ')) + digits + QStringLiteral(" , ");
    if (device.t_BATT_Check == 1)
        line += readingText(batteryReading(device), device.BattVoltMaked) + QStringLiteral(" , ");
    for (int j = 1; j < device.Enabled_Mode1_PIDs_MAX && j <= ELM327_Info::PidIndexMax; ++j)
        if (pidLogged(device, j))
            line += readingText(pidReading(device, j), device.PID_Receive_MakedData(j)) + QStringLiteral(" , ");
    for (int k = 0; k <= 4; ++k)
        if (device.OP_Enabled(k) == 1)
            line += derivedText(device, k) + QStringLiteral(" , ");
    line += QStringLiteral("\r\n");
    text.Append(line);
    Excel_DB_ArayyCounter += 1;
}

// Commands 1 and 2 empty just that text buffer and keep the titles, as the writer needs after
// taking a buffer's text. Command 0 rebuilds the titles and empties both buffers; other values do
// nothing.
void Excel_OutputDB::csv_DB_Initialize(int cmd_ch, ELM327_Info& device)
{
    if (cmd_ch == 1 || cmd_ch == 2) {
        csvBuffer(cmd_ch).AllClear();
        return;
    }
    if (cmd_ch != 0)
        return;
    const QString crlf = QStringLiteral("\r\n");
    // Ends in the date label because the writer puts the date text between this string and
    // csv_Column_Text.
    csv_Title_Text = device.Application_title + QStringLiteral(",,,") + device.Copy_light + QStringLiteral(",,,,")
                     + device.Homepage_URL + crlf + crlf + QStringLiteral("Date:  ");
    csv_Column_Text = crlf + device.t_LogComment + crlf + crlf;

    int count = device.t_BATT_Check == 1 ? 1 : 0;
    for (int j = 1; j < device.Enabled_Mode1_PIDs_MAX && j <= ELM327_Info::PidIndexMax; ++j)
        if (pidLogged(device, j))
            ++count;
    for (int k = 0; k <= 4; ++k)
        if (device.OP_Enabled(k) == 1)
            ++count;
    // Counts the battery and the derived values as well as the PIDs, but not the time column; the
    // workbook writer adds 1 for that.
    device.Enable_PIDs = count;

    // One entry for the time plus one per counted value must exist before the indexed assignments
    // below. These use the same conditions as the count, so c never passes the end.
    Excel_DB_Header = QStringList();
    for (int i = 0; i <= count; ++i)
        Excel_DB_Header.append(QString());
    if (device.t_LogTimeUnit == 0) {
        Excel_DB_Header[0] = QStringLiteral("経過時間 [ms]");
        csv_Column_Text += QStringLiteral("時間[ms]  ,");
    } else if (device.t_LogTimeUnit == 1) {
        Excel_DB_Header[0] = QStringLiteral("経過時間[sec]");
        csv_Column_Text += QStringLiteral("時間[sec]  ,");
    }
    int c = 1;
    if (device.t_BATT_Check == 1) {
        Excel_DB_Header[c++] = QStringLiteral("BATT電圧[V]");
        csv_Column_Text += QStringLiteral("BATT電圧[V],");
    }
    for (int j = 1; j < device.Enabled_Mode1_PIDs_MAX && j <= ELM327_Info::PidIndexMax && c <= LastValueColumn; ++j) {
        if (pidLogged(device, j)) {
            Excel_DB_Header[c++] = device.PID_Name(j);
            csv_Column_Text += device.PID_Name(j) + QLatin1Char(',');
        }
    }
    for (int k = 0; k <= 4; ++k) {
        if (device.OP_Enabled(k) == 1 && c <= LastValueColumn) {
            Excel_DB_Header[c++] = derivedTitles()[static_cast<size_t>(k)];
            csv_Column_Text += derivedTitles()[static_cast<size_t>(k)] + QLatin1Char(',');
        }
    }
    csv_Column_Text += crlf;
    csvBuffer(1).AllClear();
    csvBuffer(2).AllClear();
}

// An empty line is the notice of a plain success, so nothing is passed on then, nor while no
// receiver is set.
void Excel_OutputDB::tell(const QString& line) const
{
    if (notice_ && !line.isEmpty())
        notice_(line);
}

} // namespace velkari
