#pragma once
#include "platform/LocalTime.h"
#include "platform/WholeFile.h"

#include <QString>

#include <functional>
#include <optional>

namespace velkari {

// Where logs, snapshots and graph files go, and how their numbered names are made.
namespace SaveFolder {

// Base folder by mode: 0 the program's folder, 1 the desktop, 2 the chosen folder (a relative one
// inside the program's folder); a chosen folder that is empty or missing is replaced by the
// desktop, in the caller's setting too.
QString base(int mode, QString& chosenFolder);

// "yymmddhh" of the local time.
QString dateHourStamp(const LocalTimeValue& t);

// The number with leading zeros to three digits ("001", "042", "999", "1000").
QString numberText(qint64 number);

// The folder name the system makes of a log comment (line breaks removed, characters that
// file names cannot hold replaced by their full-width forms).
QString folderNameFromComment(const QString& comment);

// The text without control characters, which no file name can hold.
QString withoutControlCharacters(const QString& text);

// The text cut from its end until its UTF-8 form fits the bytes; never splits a character.
QString cutToUtf8Bytes(QString text, qsizetype bytes);

// The same name made safe for this platform: never empty, "." or "..", at most 255 bytes
// (cut at a character boundary). Empty when no usable name remains.
QString platformSafeFolderName(const QString& name);

// The outcome of a numbered-name search: the last number tried, its name, and whether it was free.
struct NumberedName {
    qint64 number = 0;
    QString name;
    bool free = false;
};

// Tries `first`, then each next number until a name is not taken or `last` (when given) was
// tried; with pumpEvents the window stays answering between tries.
NumberedName firstFreeNumberedName(const std::function<QString(qint64)>& nameFor, qint64 first, std::optional<qint64> last,
                                   const std::function<bool(const QString&)>& isTaken, bool pumpEvents = false);

// The names after a numbered one ("…-001.csv", then "…-002.csv", …), one per call, up to `last`
// when given: where a write goes on when its name was taken at its last step. None for a name
// without a number.
NextName laterNames(const QString& numberedPath, std::optional<qint64> last);

// Taken when any directory entry of that name exists: a file, a folder, a link to nowhere.
bool existsOnDisk(const QString& path);

} // namespace SaveFolder
} // namespace velkari
