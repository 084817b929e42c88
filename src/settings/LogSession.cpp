/*
 * Drives the log recorder through one connection: prepare, then start, then sample on each tick,
 * and finish at the end. Rows collect in one of two buffers, numbered 1 and 2, while the other can
 * be written in the background. The name strings emptied by prepare go along with each buffer
 * write.
 */
#include "settings/LogSession.h"

#include "settings/Excel_OutputDB.h"
#include "core/Blanks.h"
#include "core/ELM327_Info.h"

namespace velkari {

bool LogSession::commentMissing(const ELM327_Info& device, const QString& comment)
{
    return device.t_LogSave_subFolder == 1 && trimBlanks(comment).isEmpty();
}

bool LogSession::prepare(ELM327_Info& device, Excel_OutputDB& recorder, double clock)
{
    if (commentMissing(device, device.t_LogComment))
        return false;
    recorder.Param_ALL_Clear();
    Log_FileName_Date.clear();
    Log_FileName_No.clear();
    Log_FolderName.clear();
    // The first row is timed from here, but its elapsed time counts from start: prepare at 10,
    // start at 12 and a period of 5 give a first row at 15 with time 3.
    lastSampleTime = clock;
    if (device.t_LogSave_subFolder == 1)
        recorder.Get_SubFolder_Name(device, Log_FolderName);
    return true;
}

QString LogSession::start(ELM327_Info& device, Excel_OutputDB& recorder, double clock)
{
    recorder.csv_DB_Initialize(0, device);
    logStartTime = clock;
    if (device.t_LogSaveFormat == 1)
        return QStringLiteral("通信中　ログ出力(Excel)");
    if (device.t_LogSaveFormat == 2)
        return QStringLiteral("通信中　ログ出力(csv)");
    return QStringLiteral("通信中");
}

void LogSession::sample(ELM327_Info& device, Excel_OutputDB& recorder, double clock)
{
    if (clock - lastSampleTime < device.t_LogSampling)
        return;
    // The next period counts from this tick, not from when the row was due, so a late tick delays
    // the later rows too.
    lastSampleTime = clock;
    recorder.Excel_DataInput(device, lastSampleTime - logStartTime);
    if (recorder.Excel_DB_ArayyCounter > recorder.Excel_DB_ArayyCounter_MAX) {
        recorder.Excel_DB_ArayyCounter = 0;
        // The full buffer's number is kept for the write, because the active number changes to the
        // other buffer below.
        const int full = recorder.Excel_DB_ArayyCh == 1 ? 1 : 2;
        recorder.Excel_DataOutput(full, device, Log_FileName_Date, Log_FileName_No, Log_FolderName,
                                  Excel_OutputDB::WriteTiming::Background);
        recorder.Excel_DB_ArayyCh = full == 1 ? 2 : 1;
    }
}

void LogSession::finish(ELM327_Info& device, Excel_OutputDB& recorder)
{
    // A counter of 0, as a swap leaves it, means no rows are waiting, so no write is requested.
    if (recorder.Excel_DB_ArayyCounter > 0)
        recorder.Excel_DataOutput(recorder.Excel_DB_ArayyCh == 1 ? 1 : 2, device, Log_FileName_Date, Log_FileName_No,
                                  Log_FolderName, Excel_OutputDB::WriteTiming::Background);
}

} // namespace velkari
