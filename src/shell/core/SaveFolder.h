#pragma once
#include "platform/LocalTime.h"

#include <QString>

namespace velkari {

// Where logs, snapshots and graph files go, and how their numbered names are made.
namespace SaveFolder {

// Base folder by mode: 0 the program's folder, 1 the desktop, 2 the chosen folder; a chosen
// folder that is empty or missing is replaced by the desktop, in the caller's setting too.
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

} // namespace SaveFolder
} // namespace velkari
