// The log file writer: numbered CSV files and workbooks, and the comment sub-folder.
#include "settings/Excel_OutputDB.h"

#include "platform/Cp932.h"
#include "platform/LocalTime.h"
#include "platform/ProgramFolder.h"
#include "platform/WholeFile.h"
#include "core/SaveFolder.h"
#include "core/ELM327_Info.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <utility>
#include <vector>

namespace velkari {
namespace {
QString extensionOf(int format)
{
    return format == 1 ? QStringLiteral(".xls") : format == 2 ? QStringLiteral(".csv") : QString();
}

// The system's general date text: short date, a blank, the time.
QString generalDateText(const LocalTimeValue& t)
{
    return QStringLiteral("%1/%2/%3 %4:%5:%6")
        .arg(t.year, 4, 10, QLatin1Char('0'))
        .arg(t.month, 2, 10, QLatin1Char('0'))
        .arg(t.day, 2, 10, QLatin1Char('0'))
        .arg(t.hour)
        .arg(t.minute, 2, 10, QLatin1Char('0'))
        .arg(t.second, 2, 10, QLatin1Char('0'));
}

QString logFolder(ELM327_Info& device, const QString& FolderName)
{
    QString base = SaveFolder::base(device.t_LogSaveFilePath_mode, device.t_LogSaveFilePath);
    if (device.t_LogSave_subFolder == 1 && !FolderName.isEmpty()) {
        const QString sub = QDir(base).filePath(FolderName);
        if (QFileInfo(sub).isDir())
            base = sub;
    }
    return base;
}

QString logPath(const QString& folder, const QString& stamp, const QString& number, const QString& ext)
{
    return QDir(folder).filePath(QStringLiteral("VK") + stamp + QLatin1Char('-') + number + ext);
}

// A cell text that reads as a number goes in as a number, as the application converts it.
QVariant cellValue(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? QVariant(v) : QVariant(text);
}
} // namespace

void Excel_OutputDB::Excel_DataOutput(int Output_ch, ELM327_Info& device, QString& FileName_Date, QString& FileName_No,
                                      const QString& FolderName, WriteTiming timing)
{
    if (Output_ch != 1 && Output_ch != 2)
        return;
    const LocalTimeValue now = LocalTime::now();
    const QString stamp = SaveFolder::dateHourStamp(now);
    const QString ext = extensionOf(device.t_LogSaveFormat);
    qint64 number = 1;
    QString numberText = QStringLiteral("001");
    if (stamp != FileName_Date) {
        FileName_Date = stamp;
    } else {
        bool ok = false;
        number = FileName_No.toLongLong(&ok);
        if (!ok || number < 1) {
            number = 1;
            numberText = QStringLiteral("001");
        } else {
            numberText = FileName_No;
        }
    }

    const bool workbook = objExcel && device.t_LogSaveFormat == 1 && device.ExcelInstallCheck >= 1;
    if (!workbook && device.t_LogSaveFormat != 2)
        return; // no writer for this format: the buffer stays for the next write

    const QString folder = logFolder(device, FolderName);
    // An existing log is never replaced, nor one still being written: the numbering goes on past
    // 1000 until a name is free.
    const SaveFolder::NumberedName free = SaveFolder::firstFreeNumberedName(
        [&](qint64 n) { return logPath(folder, stamp, n == number ? numberText : SaveFolder::numberText(n), ext); }, number,
        std::nullopt, [this](const QString& path) { return inFlight_.contains(path) || SaveFolder::existsOnDisk(path); },
        true);
    const QString path = free.name;
    if (free.number != number)
        numberText = SaveFolder::numberText(free.number);
    FileName_No = numberText;

    const QString dateText = generalDateText(now);
    const Target target{path, folder, stamp, ext};
    const int rows = Excel_DB_ArayyCounter > 0 ? Excel_DB_ArayyCounter : TableRowMax + 1;
    // The buffer leaves the recorder at once, so the next rows have room while it is written.
    if (!workbook) {
        auto job = std::make_shared<CsvJob>(CsvJob{csv_Title_Text + dateText + csv_Column_Text, csvBuffer(Output_ch).takeText()});
        csv_DB_Initialize(Output_ch, device);
        write(target, rows, [job = std::move(job)](const QString& p) { return writeCsv(*job, p); }, timing);
        return;
    }
    Table& filled = Output_ch == 1 ? Excel_DB_Arayy1 : Excel_DB_Arayy2;
    auto job = std::make_shared<WorkbookJob>(WorkbookJob{std::move(filled), Excel_DB_Header, device.Application_title,
                                                         device.Copy_light, device.t_LogComment, device.Homepage_URL,
                                                         dateText, device.Enable_PIDs});
    filled.clear();
    write(target, rows, [job = std::move(job)](const QString& p) { return saveWorkbook(*job, p); }, timing);
}

void Excel_OutputDB::write(const Target& target, int rows, FileWriter write, WriteTiming timing)
{
    if (timing == WriteTiming::Now) {
        waitForWrites(); // files reach the disk in the order they were asked for
        noteOutcome(writeWithRescue(target, write), target, rows);
        return;
    }
    // What the write has to say reaches the main view from the window thread, once it is done.
    auto outcome = std::make_shared<Outcome>();
    inFlight_.insert(target.path);
    writer_.hand(
        [target, outcome, write = std::move(write)]() mutable {
            *outcome = writeWithRescue(target, write);
            write = nullptr; // the buffer it holds is released here, beside the window thread
        },
        [this, target, rows, outcome] {
            inFlight_.remove(target.path);
            noteOutcome(*outcome, target, rows);
        });
}

void Excel_OutputDB::noteOutcome(const Outcome& outcome, const Target& target, int rows)
{
    if (!outcome.written)
        lostLogs_ << QDir::toNativeSeparators(target.path) + QStringLiteral("：") + outcome.reason
                         + QStringLiteral("（%1 行の記録）").arg(rows);
    tell(outcome.notice(target, rows));
}

Excel_OutputDB::Outcome Excel_OutputDB::writeWithRescue(const Target& target, const FileWriter& write)
{
    const FileWrite first = write(target.path);
    if (first)
        return {true, {}, {}};
    // Never drop a buffer in silence: the program's own folder takes it instead.
    const QString rescueFolder = ProgramFolder::path();
    if (rescueFolder.isEmpty() || QDir(rescueFolder) == QDir(target.folder))
        return {false, {}, first.reason};
    const QString rescue = SaveFolder::firstFreeNumberedName(
                               [&](qint64 n) { return logPath(rescueFolder, target.stamp, SaveFolder::numberText(n), target.extension); },
                               1, std::nullopt, SaveFolder::existsOnDisk)
                               .name;
    const FileWrite rescued = write(rescue);
    if (rescued)
        return {true, rescued.path, {}};
    return {false, {}, first.reason};
}

QString Excel_OutputDB::Outcome::notice(const Target& target, int rows) const
{
    if (written && rescuedTo.isEmpty())
        return {};
    if (written)
        return QStringLiteral("ログファイルを %1 に書き込めなかったため、%2 に保存しました。")
            .arg(QDir::toNativeSeparators(target.path), QDir::toNativeSeparators(rescuedTo));
    return QStringLiteral("ログファイルを書き込めませんでした。%1 行の記録が失われました。").arg(rows);
}

FileWrite Excel_OutputDB::writeCsv(const CsvJob& job, const QString& path)
{
    QByteArray bytes = Cp932::encode(job.head);
    bytes += Cp932::encode(job.rows);
    return writeWholeFile(path, bytes, ExistingFile::Keep, SaveFolder::laterNames(path, std::nullopt));
}

FileWrite Excel_OutputDB::saveWorkbook(const WorkbookJob& job, const QString& path)
{
    Workbook book;
    Worksheet& ws = book.ActiveSheet();
    const int lastColumn = std::min(job.valueColumns + 1, TableColumnMax + 1);
    ws.setSheetFont(QStringLiteral("ＭＳ Ｐゴシック"), 10);
    ws.setValue(1, 1, job.title);
    ws.setValue(2, 1, job.maker);
    ws.setFontSize({2, 1, 2, 1}, 8);
    ws.setValue(3, 1, job.comment);
    ws.setValue(1, 4, job.homepage);
    ws.setFontSize({1, 4, 1, 4}, 8);
    ws.setValue(1, 8, job.dateText);
    ws.mergeCells({1, 8, 1, 9});
    ws.setHorizontalAlignment({1, 8, 1, 9}, Worksheet::xlRight);
    QVector<QVector<QVariant>> titles(1);
    for (int c = 0; c < lastColumn; ++c)
        titles[0].append(c < job.header.size() ? QVariant(job.header[c]) : QVariant(QString()));
    ws.setValues(7, 1, titles);
    const Worksheet::Range titleRow{7, 1, 7, lastColumn};
    ws.setInteriorColorIndex(titleRow, 36);
    ws.setBordersLineStyle(titleRow, Worksheet::xlContinuous);
    ws.setFontSize(titleRow, 9);
    ws.setColumnWidth(1, 1, 11);
    ws.setColumnWidth(2, 129, 9); // B to DY
    // The recorder's numbers go in as they are; only a cell given as text is read as the application would.
    std::vector<std::pair<int, int>> texts;
    ws.setNumbers(8, 1, job.table.rowCount(), lastColumn, [&](int r, int c, double& value) {
        const LogTable::Cell* cell = job.table.cell(r, c);
        if (cell->kind == LogTable::Kind::Text)
            texts.emplace_back(r, c);
        if (cell->kind != LogTable::Kind::Number && cell->kind != LogTable::Kind::Whole)
            return false;
        value = cell->number;
        return true;
    });
    for (const auto& [r, c] : texts)
        ws.setValue(8 + r, c + 1, cellValue(job.table.text(r, c)));
    ws.setAutoFilter(7, 1);
    ws.freezePanes(7, 0);
    // The built-in writer saves only the 97-2003 format, whichever version the probe found; like a
    // CSV log, a workbook never replaces a file that took its name meanwhile.
    const FileWrite saved = writeWholeFile(path, book.serialize(), ExistingFile::Keep, SaveFolder::laterNames(path, std::nullopt));
    book.Close();
    return saved;
}

void Excel_OutputDB::Get_SubFolder_Name(ELM327_Info& device, QString& FolderName)
{
    const QString base = SaveFolder::base(device.t_LogSaveFilePath_mode, device.t_LogSaveFilePath);
    const QString name = SaveFolder::platformSafeFolderName(SaveFolder::folderNameFromComment(device.t_LogComment));
    if (base.isEmpty() || !QFileInfo(base).isDir())
        return;
    auto cannot = [&] {
        if (!folderNoticeGiven_)
            tell(QStringLiteral("ログのサブフォルダを作成できないため、%1 に保存します。").arg(QDir::toNativeSeparators(base)));
        folderNoticeGiven_ = true;
        FolderName.clear();
    };
    if (name.isEmpty()) {
        cannot();
        return;
    }
    const QDir dir(base);
    if (!QFileInfo::exists(dir.filePath(name))) {
        if (dir.mkdir(name))
            FolderName = name;
        else
            cannot();
        return;
    }
    // The numbers end at 1000, which is taken as it is.
    const QString suffix = SaveFolder::numberText(
        SaveFolder::firstFreeNumberedName([&](qint64 k) { return dir.filePath(name + QLatin1Char('-') + SaveFolder::numberText(k)); },
                                          2, 1000, SaveFolder::existsOnDisk)
            .number);
    // The suffixed name can pass 255 bytes: shorten the comment part, never the number.
    QString stem = name;
    while (!stem.isEmpty() && (stem + QLatin1Char('-') + suffix).toUtf8().size() > 255)
        stem.chop(1);
    const QString full = stem + QLatin1Char('-') + suffix;
    if (QFileInfo(dir.filePath(full)).isDir() || dir.mkdir(full))
        FolderName = full;
    else
        cannot();
}

} // namespace velkari
