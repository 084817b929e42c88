#include "oscilloscope/model/GraphFileNames.h"

#include "oscilloscope/model/Oscilloscope.h"
#include "platform/Desktop.h"
#include "platform/EventPump.h"
#include "platform/ProgramFolder.h"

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

QString removeSurroundingSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

QString replaceUnnameableCharacters(QString name)
{
    struct Replacement {
        const char16_t* found;
        const char16_t* by;
    };
    static const Replacement table[] = {
        {u"\r", u""}, {u"\n", u""}, {u"\t", u"\u3000\u3000"}, {u"\\", u"\uFFE5"}, {u"/", u"\uFF0F"},
        {u":", u"\uFF1A"}, {u"*", u"\uFF0A"}, {u"?", u"\uFF1F"}, {u"\"", u" "}, {u"<", u"\uFF1C"},
        {u">", u"\uFF1E"}, {u"|", u"\uFF5C"},
    };
    for (const Replacement& r : table)
        name.replace(QString::fromUtf16(r.found), QString::fromUtf16(r.by));
    return name;
}

QString withoutControlCharacters(const QString& text)
{
    QString kept;
    for (QChar c : text)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            kept += c;
    return kept;
}

// Cuts characters off the end until the UTF-8 form fits; never splits a surrogate pair.
QString cutToBytes(QString text, qsizetype bytes)
{
    while (!text.isEmpty() && text.toUtf8().size() > bytes) {
        text.chop(1);
        if (!text.isEmpty() && text.back().isHighSurrogate())
            text.chop(1);
    }
    return text;
}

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
    return QStringLiteral("%1%2%3%4")
        .arg(time.year % 100, 2, 10, QLatin1Char('0'))
        .arg(time.month, 2, 10, QLatin1Char('0'))
        .arg(time.day, 2, 10, QLatin1Char('0'))
        .arg(time.hour, 2, 10, QLatin1Char('0'));
}

QString graphFileNumberText(std::int64_t number)
{
    return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

QString graphBaseFolder(Oscilloscope& graph)
{
    switch (graph.t_LogSaveFilePath_mode) {
    case 1:
        return Desktop::folder();
    case 2:
        if (graph.t_LogSaveFilePath.isEmpty() || !QFileInfo(graph.t_LogSaveFilePath).isDir())
            graph.t_LogSaveFilePath = Desktop::folder();
        return graph.t_LogSaveFilePath;
    default:
        // 0, and any number a damaged settings file brings: the program's folder.
        return ProgramFolder::path();
    }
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

    auto candidate = [&] {
        return folder.filePath(QLatin1String(row.prefix) + date + QLatin1Char('-') + graphFileNumberText(number)
                               + QLatin1String(row.extension));
    };
    QString path = candidate();
    bool free = !taken(path);
    while (!free && number < GraphFileNumberMax) {
        ++number;
        path = candidate();
        // A long search keeps the window answering.
        EventPump::drain();
        free = !taken(path);
    }

    *group.number = number;
    *group.numberText = graphFileNumberText(number);
    *group.path = free ? path : QString();
    return free;
}

QString commentSubFolderName(const QString& comment)
{
    static const QString suffix = QStringLiteral("_bmp");
    static const qsizetype longestVariant = QByteArray("_bmp-1000").size();
    const QString stem = withoutControlCharacters(replaceUnnameableCharacters(removeSurroundingSpaces(comment)));
    return cutToBytes(stem, NameBytesMax - longestVariant) + suffix;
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
        int i = 2;
        chosen = name + QLatin1Char('-') + graphFileNumberText(i);
        while (QFileInfo::exists(base.filePath(chosen)) && i < SubFolderNumberMax) {
            ++i;
            chosen = name + QLatin1Char('-') + graphFileNumberText(i);
        }
    }
    if (!makeFolder(base, chosen)) {
        graph.f_FolderName.clear();
        return false;
    }
    graph.f_FolderName = chosen;
    return true;
}

} // namespace velkari
