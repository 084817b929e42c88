#pragma once
#include "core/StringBuilder.h"
#include "platform/WholeFile.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "settings/BackgroundWriter.h"
#include "settings/LogTable.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace velkari {

class ELM327_Info;

// Records the live values of a connection into two alternating buffers of 20001 rows and
// writes a full buffer as a numbered CSV file or workbook.
class Excel_OutputDB {
public:
    static constexpr int TableRowMax = LogTable::RowMax;
    static constexpr int TableColumnMax = LogTable::ColumnMax;

    Excel_OutputDB();
    ~Excel_OutputDB();

    std::int32_t Excel_DB_ArayyCounter = 0;
    std::int32_t Excel_DB_ArayyCounter_MAX = 20000;
    std::int32_t Excel_DB_ArayyCh = 1;
    // The spreadsheet application while one is open (the built-in workbook writer here).
    std::unique_ptr<Spreadsheet> objExcel;

    using Table = LogTable;

    void Param_ALL_Clear();
    static void Arayy_ALL_Clear_zero_string(int Arayy1_MAX, int Arayy2_MAX, Table& Arayy);
    QString Time_ID_DLC_Data1(int row, int column) const;
    void set_Time_ID_DLC_Data1(int row, int column, const QString& value);
    QString Time_ID_DLC_Data2(int row, int column) const;
    void set_Time_ID_DLC_Data2(int row, int column, const QString& value);

    void Excel_DataInput(ELM327_Info& device, double now_time);
    void csv_DB_Initialize(int cmd_ch, ELM327_Info& device);

    // Now: the file is written before the call returns. Background: the buffer leaves the recorder
    // at once and the file is written beside the window thread (the polling tick and the disconnect).
    enum class WriteTiming { Now, Background };

    // Writes buffer 1 or 2 into a new numbered log file (see Excel_OutputDB_Writer.cpp).
    void Excel_DataOutput(int Output_ch, ELM327_Info& device, QString& FileName_Date, QString& FileName_No,
                          const QString& FolderName, WriteTiming timing = WriteTiming::Now);
    // True while a buffer handed to the background is not yet on disk.
    bool writing() const { return writer_.busy(); }
    // Until every buffer handed over is on disk and told; the window keeps processing its events.
    void awaitWrites() { writer_.awaitIdle(); }
    // Blocks until every buffer handed over is on disk.
    void waitForWrites() { writer_.waitForIdle(); }
    void Get_SubFolder_Name(ELM327_Info& device, QString& FolderName);

    // Lines the writer has to tell the user (a rescued or lost buffer); the main view shows them.
    void setNotice(std::function<void(const QString&)> notice) { notice_ = std::move(notice); }
    // The logs lost since the last call, written nowhere, the program's folder included: one line
    // "path：reason（N 行の記録）" each, for a closing to name after the main view that told them is gone.
    QStringList takeLostLogs() { return std::exchange(lostLogs_, {}); }

    // Read access for checks and the writer.
    const QStringList& header() const { return Excel_DB_Header; }
    const QString& titleText() const { return csv_Title_Text; }
    const QString& columnText() const { return csv_Column_Text; }
    QString csvText(int ch) const;
    const Table& table(int ch) const { return ch == 1 ? Excel_DB_Arayy1 : Excel_DB_Arayy2; }

private:
    void Excel_DataInput_Table(Table& table, ELM327_Info& device, double now_time);
    void Excel_DataInput_csv(StringBuilder& text, ELM327_Info& device, double now_time);
    StringBuilder& csvBuffer(int ch);

    struct Target {
        QString path, folder, stamp, extension;
    };
    struct Outcome {
        bool written = false;
        QString rescuedTo;
        QString reason; // why the log was written nowhere
        // What the main view is told: nothing for a plain success.
        QString notice(const Target& target, int rows) const;
    };
    // Everything a workbook needs, taken from the recorder and the model when the write starts.
    struct WorkbookJob {
        Table table;
        QStringList header;
        QString title, maker, comment, homepage, dateText;
        int valueColumns = 0;
    };
    // Everything a CSV file needs: the header texts and the buffer's text.
    struct CsvJob {
        QString head; // title lines, date, comment and column titles
        QString rows;
    };
    // Writes a file under the path, or under a later number when that name was taken meanwhile.
    using FileWriter = std::function<FileWrite(const QString& path)>;
    static Outcome writeWithRescue(const Target& target, const FileWriter& write);
    static FileWrite saveWorkbook(const WorkbookJob& job, const QString& path);
    static FileWrite writeCsv(const CsvJob& job, const QString& path);
    // Writes with the rescue and tells its outcome; now, or handed to the background writer.
    void write(const Target& target, int rows, FileWriter write, WriteTiming timing);
    void tell(const QString& line) const;
    void noteOutcome(const Outcome& outcome, const Target& target, int rows);

    Table Excel_DB_Arayy1;
    Table Excel_DB_Arayy2;
    QStringList Excel_DB_Header;
    QString csv_Title_Text;
    QString csv_Column_Text;
    std::unique_ptr<StringBuilder> csv_DB1;
    std::unique_ptr<StringBuilder> csv_DB2;
    std::function<void(const QString&)> notice_;
    QStringList lostLogs_;
    bool folderNoticeGiven_ = false;
    QSet<QString> inFlight_; // files handed to the writer and not yet done: their numbers are taken
    BackgroundWriter writer_; // last: destroyed first, so it finishes while the recorder still stands
};

} // namespace velkari
