#include "oscilloscope/model/GraphFileNames.h"

#include "oscilloscope/model/Oscilloscope.h"
#include "core/Blanks.h"
#include "core/SaveFolder.h"

#include <QDir>
#include <QFileInfo>

namespace velkari {
namespace {

// The naming state of one group of graph files, as fields of the model.
struct FileGroup {
    QString* date;
    QString* numberText;
    std::int32_t* number;
    QString* path;
};

struct ModeRow {
    const char* prefix;
    const char* extension;
    FileGroup (*group)(Oscilloscope&);
};

FileGroup pictureGroup(Oscilloscope& g)
{
    return {&g.f_FileName_Date, &g.f_FileName_No_S, &g.f_FileName_No_L, &g.f_FilePass};
}

FileGroup videoGroup(Oscilloscope& g)
{
    return {&g.fa_FileName_Date, &g.fa_FileName_No_S, &g.fa_FileName_No_L, &g.fa_FilePass};
}

FileGroup panoramaGroup(Oscilloscope& g)
{
    return {&g.fp_FileName_Date, &g.fp_FileName_No_S, &g.fp_FileName_No_L, &g.fp_FilePass};
}

// Manual and trigger pictures share one counter.
constexpr ModeRow modeRows[] = {
    {"Os", ".bmp", pictureGroup},
    {"Ot", ".bmp", pictureGroup},
    {"Oa", ".avi", videoGroup},
    {"Op", ".bmp", panoramaGroup},
};

constexpr int SubFolderNumberMax = 1000;
constexpr qsizetype NameBytesMax = 255;

// A name is taken by a file, or by a recording still being written under its temporary name.
bool taken(const QString& path)
{
    return QFileInfo::exists(path) || QFileInfo::exists(path + QStringLiteral(".part"));
}

bool makeFolder(const QDir& base, const QString& name)
{
    return QFileInfo(base.filePath(name)).isDir() || base.mkdir(name);
}

} // namespace

QString Make_FileName_Date(const LocalTimeValue& time)
{
    return SaveFolder::dateHourStamp(time);
}

QString graphFileNumberText(std::int64_t number)
{
    return SaveFolder::numberText(number);
}

QString graphBaseFolder(Oscilloscope& graph)
{
    // 0, and any number a damaged settings file brings: the program's folder.
    const int mode = graph.t_LogSaveFilePath_mode == 1 || graph.t_LogSaveFilePath_mode == 2 ? graph.t_LogSaveFilePath_mode : 0;
    return SaveFolder::base(mode, graph.t_LogSaveFilePath);
}

bool Make_FilePass(Oscilloscope& graph, std::int32_t mode, const LocalTimeValue& time)
{
    if (mode < ManualPictureFile || mode > PanoramaPictureFile)
        return false;
    const ModeRow& row = modeRows[mode];
    const FileGroup group = row.group(graph);

    const QString date = Make_FileName_Date(mode == ManualPictureFile ? LocalTime::now() : time);
    std::int32_t number = 1;
    if (date == *group.date && *group.number >= 1)
        number = *group.number; // the last number is tested again: a deleted file is reused
    else
        *group.date = date;

    QDir folder(graphBaseFolder(graph));
    if (graph.t_LogSave_subFolder == 1 && !graph.f_FolderName.isEmpty()
        && QFileInfo(folder.filePath(graph.f_FolderName)).isDir())
        folder.setPath(folder.filePath(graph.f_FolderName));

    auto candidate = [&](qint64 n) {
        return folder.filePath(QLatin1String(row.prefix) + date + QLatin1Char('-') + graphFileNumberText(n)
                               + QLatin1String(row.extension));
    };
    // A long search keeps the window answering.
    const SaveFolder::NumberedName found = SaveFolder::firstFreeNumberedName(candidate, number, GraphFileNumberMax, taken, true);

    *group.number = static_cast<std::int32_t>(found.number);
    *group.numberText = graphFileNumberText(found.number);
    *group.path = found.free ? found.name : QString();
    return found.free;
}

QString commentSubFolderName(const QString& comment)
{
    static const QString suffix = QStringLiteral("_bmp");
    static const qsizetype longestVariant = QByteArray("_bmp-1000").size();
    const QString stem = SaveFolder::withoutControlCharacters(SaveFolder::folderNameFromComment(trimBlanks(comment)));
    return SaveFolder::cutToUtf8Bytes(stem, NameBytesMax - longestVariant) + suffix;
}

bool Make_Comment_SubFolder(Oscilloscope& graph, const QString& comment)
{
    if (graph.t_LogSave_subFolder != 1)
        return true;
    const QString baseFolder = graphBaseFolder(graph);
    const QString name = commentSubFolderName(comment);
    if (!QFileInfo(baseFolder).isDir())
        return true; // no base folder, no sub-folder: files then fail to save and say so
    const QDir base(baseFolder);

    QString chosen = name;
    if (QFileInfo::exists(base.filePath(name))) {
        // The numbers end at the last one, which is taken as it is.
        const qint64 i = SaveFolder::firstFreeNumberedName(
                             [&](qint64 n) { return base.filePath(name + QLatin1Char('-') + graphFileNumberText(n)); }, 2,
                             SubFolderNumberMax, SaveFolder::existsOnDisk)
                             .number;
        chosen = name + QLatin1Char('-') + graphFileNumberText(i);
    }
    if (!makeFolder(base, chosen)) {
        graph.f_FolderName.clear();
        return false;
    }
    graph.f_FolderName = chosen;
    return true;
}

} // namespace velkari
