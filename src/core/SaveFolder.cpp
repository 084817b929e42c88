/*
 * Picks the folder that output goes to and builds the names used inside it. A numbered name comes
 * from a search that counts up until the caller's test finds one free; laterNames then continues
 * the count from such a path. Names made from free text pass through character replacement, and
 * through removal and cutting to a byte limit.
 */
#include "core/SaveFolder.h"

#include "platform/Desktop.h"
#include "platform/EventPump.h"
#include "platform/ProgramFolder.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace velkari::SaveFolder {

QString base(int mode, QString& chosenFolder)
{
    switch (mode) {
    case 0:
        return ProgramFolder::path();
    case 1:
        return Desktop::folder();
    case 2: {
        // A relative folder lies in the program's folder, where the program keeps everything else.
        const QString folder = chosenFolder.isEmpty() || QDir::isAbsolutePath(chosenFolder)
                                   ? chosenFolder
                                   : QDir::cleanPath(QDir(ProgramFolder::path()).filePath(chosenFolder));
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
            chosenFolder = Desktop::folder();
            return chosenFolder;
        }
        // A relative setting comes back as a full path here, while chosenFolder itself keeps the
        // relative text.
        return folder;
    }
    default:
        return {};
    }
}

QString dateHourStamp(const LocalTimeValue& t)
{
    // Nine o'clock on 7 March 2024 gives "24030709".
    return QStringLiteral("%1%2%3%4")
        .arg(t.year % 100, 2, 10, QLatin1Char('0'))
        .arg(t.month, 2, 10, QLatin1Char('0'))
        .arg(t.day, 2, 10, QLatin1Char('0'))
        .arg(t.hour, 2, 10, QLatin1Char('0'));
}

QString numberText(qint64 number)
{
    return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

NumberedName firstFreeNumberedName(const std::function<QString(qint64)>& nameFor, qint64 first, std::optional<qint64> last,
                                   const std::function<bool(const QString&)>& isTaken, bool pumpEvents)
{
    NumberedName found{first, nameFor(first), false};
    found.free = !isTaken(found.name);
    // The search ends with free still false once last is taken: from 1 to 3 with all taken, it
    // returns number 3. The name for first is tried even when first lies beyond last.
    while (!found.free && (!last || found.number < *last)) {
        ++found.number;
        found.name = nameFor(found.number);
        // Events run before the test, so a file that a handler creates meanwhile is still noticed.
        if (pumpEvents)
            EventPump::drain();
        found.free = !isTaken(found.name);
    }
    return found;
}

NextName laterNames(const QString& numberedPath, std::optional<qint64> last)
{
    const QString fileName = QFileInfo(numberedPath).fileName();
    const qsizetype dash = fileName.lastIndexOf(QLatin1Char('-'));
    // The extension starts at the first dot after the last dash: "log-007.csv" splits into "log-",
    // 7 and ".csv". Without a dot, everything after the dash must be digits.
    const qsizetype dot = dash < 0 ? -1 : fileName.indexOf(QLatin1Char('.'), dash);
    const QString digits = dash < 0 ? QString() : fileName.mid(dash + 1, dot < 0 ? -1 : dot - dash - 1);
    const bool numbered = !digits.isEmpty() && std::all_of(digits.cbegin(), digits.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (!numbered)
        return {};
    const qint64 number = digits.toLongLong();
    const QString stem = numberedPath.left(numberedPath.size() - fileName.size() + dash + 1);
    const QString extension = dot < 0 ? QString() : fileName.mid(dot);
    // The callable carries its own counter and raises it before use, so the first call after 007
    // gives 008. An empty string marks the end of the range.
    return [stem, extension, last, n = number]() mutable {
        if (last && n >= *last)
            return QString();
        return stem + numberText(++n) + extension;
    };
}

bool existsOnDisk(const QString& path)
{
    return entryExists(path);
}

QString folderNameFromComment(const QString& comment)
{
    struct Replacement {
        const char16_t* found;
        const char16_t* by;
    };
    static const Replacement table[] = {
        {u"\r", u""}, {u"\n", u""}, {u"\r\n", u""}, {u"\t", u"\u3000\u3000"},
        {u"\\", u"\uFFE5"}, {u"/", u"\uFF0F"}, {u":", u"\uFF1A"}, {u"*", u"\uFF0A"},
        {u"?", u"\uFF1F"}, {u"\"", u" "}, {u"<", u"\uFF1C"}, {u">", u"\uFF1E"}, {u"|", u"\uFF5C"},
    };
    QString name = comment;
    // No replacement contains a character searched for later, so nothing is replaced twice.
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

QString cutToUtf8Bytes(QString text, qsizetype bytes)
{
    while (!text.isEmpty() && text.toUtf8().size() > bytes) {
        text.chop(1);
        // Chopping the low half of a surrogate pair leaves the high half last, and it must go too.
        if (!text.isEmpty() && text.back().isHighSurrogate())
            text.chop(1);
    }
    return text;
}

QString platformSafeFolderName(const QString& name)
{
    // Unwanted characters go first so that they do not use up the 255 bytes.
    QString safe = cutToUtf8Bytes(withoutControlCharacters(name).remove(QLatin1Char('/')), 255);
    // Trimming serves the test only; outer blanks stay in the returned name.
    if (safe.trimmed().isEmpty() || safe == QLatin1String(".") || safe == QLatin1String(".."))
        return {};
    return safe;
}

} // namespace velkari::SaveFolder
