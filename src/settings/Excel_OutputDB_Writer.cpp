// The log file writer: numbered CSV files and workbooks, and the comment sub-folder.
#include "settings/Excel_OutputDB.h"

#include "platform/Cp932.h"
#include "platform/EventPump.h"
#include "platform/LocalTime.h"
#include "platform/ProgramFolder.h"
#include "shell/core/SaveFolder.h"
#include "shell/core/ELM327_Info.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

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
                                      const QString& FolderName)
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
    QString path = logPath(folder, stamp, numberText, ext);
    // An existing log is never replaced: the numbering goes on past 1000 until a name is free.
    while (QFileInfo::exists(path)) {
        ++number;
        numberText = SaveFolder::numberText(number);
        path = logPath(folder, stamp, numberText, ext);
        EventPump::drain();
    }
    FileName_No = numberText;

    const QString dateText = generalDateText(now);
    auto write = [&](const QString& target) {
        return workbook ? writeWorkbook(target, Output_ch, device, dateText) : writeCsv(target, Output_ch, dateText);
    };
    bool written = write(path);
    if (!written) {
        // Never drop a buffer in silence: the program's own folder takes it instead.
        const QString rescueFolder = ProgramFolder::path();
        QString rescue;
        if (!rescueFolder.isEmpty()) {
            qint64 n = 1;
            do {
                rescue = logPath(rescueFolder, stamp, SaveFolder::numberText(n++), ext);
            } while (QFileInfo::exists(rescue));
        }
        if (!rescue.isEmpty() && QDir(rescueFolder) != QDir(folder) && write(rescue)) {
            tell(QStringLiteral("ログファイルを %1 に書き込めなかったため、%2 に保存しました。")
                     .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(rescue)));
            written = true;
        } else {
            tell(QStringLiteral("ログファイルを書き込めませんでした。%1 行の記録が失われました。")
                     .arg(Excel_DB_ArayyCounter > 0 ? Excel_DB_ArayyCounter : TableRowMax + 1));
        }
    }
    // The buffer leaves the recorder either way, so the next rows have room.
    if (workbook)
        Arayy_ALL_Clear_zero_string(TableRowMax, TableColumnMax, Output_ch == 1 ? Excel_DB_Arayy1 : Excel_DB_Arayy2);
    else
        csv_DB_Initialize(Output_ch, device);
}

bool Excel_OutputDB::writeCsv(const QString& path, int ch, const QString& dateText)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes =
        Cp932::encode(csv_Title_Text + dateText + csv_Column_Text + csvText(ch));
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool Excel_OutputDB::writeWorkbook(const QString& path, int ch, ELM327_Info& device, const QString& dateText)
{
    Workbook& book = objExcel->Workbooks_Add();
    Worksheet& ws = book.ActiveSheet();
    const int n = device.Enable_PIDs;
    const int lastColumn = std::min(n + 1, TableColumnMax + 1);
    ws.setSheetFont(QStringLiteral("ＭＳ Ｐゴシック"), 10);
    ws.setValue(1, 1, device.Application_title);
    ws.setValue(2, 1, device.Copy_light);
    ws.setFontSize({2, 1, 2, 1}, 8);
    ws.setValue(3, 1, device.t_LogComment);
    ws.setValue(1, 4, device.Homepage_URL);
    ws.setFontSize({1, 4, 1, 4}, 8);
    ws.setValue(1, 8, dateText);
    ws.mergeCells({1, 8, 1, 9});
    ws.setHorizontalAlignment({1, 8, 1, 9}, Worksheet::xlRight);
    QVector<QVector<QVariant>> titles(1);
    for (int c = 0; c < lastColumn; ++c)
        titles[0].append(c < Excel_DB_Header.size() ? QVariant(Excel_DB_Header[c]) : QVariant(QString()));
    ws.setValues(7, 1, titles);
    const Worksheet::Range titleRow{7, 1, 7, lastColumn};
    ws.setInteriorColorIndex(titleRow, 36);
    ws.setBordersLineStyle(titleRow, Worksheet::xlContinuous);
    ws.setFontSize(titleRow, 9);
    ws.setColumnWidth(1, 1, 11);
    ws.setColumnWidth(2, 129, 9); // B to DY
    const Table& table = ch == 1 ? Excel_DB_Arayy1 : Excel_DB_Arayy2;
    for (int r = 0; r <= TableRowMax; ++r)
        for (int c = 0; c < lastColumn; ++c)
            if (!table[r][c].isEmpty())
                ws.setValue(8 + r, c + 1, cellValue(table[r][c]));
    ws.setAutoFilter(7, 1);
    ws.freezePanes(7, 0);
    // The probe found an application of version 11 or later: save in the 97-2003 format.
    const bool saved = device.ExcelInstallVersion >= 11 ? book.SaveAs(path, Workbook::xlExcel8) : book.SaveAs(path);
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
    int k = 2;
    QString suffix = QStringLiteral("002");
    while (k < 1000 && QFileInfo::exists(dir.filePath(name + QLatin1Char('-') + suffix))) {
        ++k;
        suffix = SaveFolder::numberText(k);
    }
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
