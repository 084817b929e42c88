#pragma once
#include <QString>

namespace velkari {

// The debug console's log file: "dg", the local "yymmddhh", "-", a number of at least three
// digits from 001, ".txt", in the program's folder; the lowest number whose file does not exist.
namespace DebugLog {
QString nextFileName();
// Writes the text in the ANSI code page followed by a line end, whole or not at all.
bool save(const QString& text, QString* writtenPath = nullptr);
} // namespace DebugLog

} // namespace velkari
