#pragma once
#include "platform/LocalTime.h"

#include <QString>
#include <cstdint>

namespace velkari {

class Oscilloscope;

// The four kinds of graph file, numbered as Make_FilePass takes them.
enum GraphFileMode : std::int32_t {
    ManualPictureFile = 0,   // "Os…bmp", the snapshot button
    TriggerPictureFile = 1,  // "Ot…bmp", a completed capture
    VideoFile = 2,           // "Oa…avi"
    PanoramaPictureFile = 3, // "Op…bmp"
};

// Highest number a graph file name takes within one date text.
constexpr std::int32_t GraphFileNumberMax = 10000;

// "yymmddhh" of a time: year modulo 100, month, day, hour, each with two digits.
QString Make_FileName_Date(const LocalTimeValue& time);

// "001" … "099", "100" … "9999", "10000".
QString graphFileNumberText(std::int64_t number);

// Leaves the next free numbered path of the mode's kind in its group's path field
// (f_FilePass, fa_FilePass or fp_FilePass). False, with that path emptied, when every number
// up to 10000 of the date text is taken or the mode is unknown: no existing file is handed out.
bool Make_FilePass(Oscilloscope& graph, std::int32_t mode, const LocalTimeValue& time);

// The folder graph files go to by t_LogSaveFilePath_mode; a chosen folder that is empty or
// missing is replaced by the desktop, in the setting too.
QString graphBaseFolder(Oscilloscope& graph);

// The sub-folder name of a log comment: spaces around it removed, "_bmp" added, characters
// that names cannot hold replaced by full-width ones, control characters dropped, and the
// comment shortened so that even the "-1000" variant stays within 255 bytes.
QString commentSubFolderName(const QString& comment);

// With the sub-folder option on, creates the connection's comment sub-folder in the base folder
// (a numbered variant when the name is taken) and names it in f_FolderName. False when the
// folder should have been made but could not; f_FolderName is then emptied, so files go to the
// base folder rather than into an earlier connection's folder.
bool Make_Comment_SubFolder(Oscilloscope& graph, const QString& comment);

} // namespace velkari
