#pragma once
#include <QByteArray>
#include <QString>

namespace velkari {

// What became of writing a file whole: written, or why not (the old file is then as it was).
struct FileWrite {
    bool written = false;
    QString reason;
    explicit operator bool() const { return written; }
};

enum class ExistingFile {
    Replace, // the settings and the main view: the new file takes the old one's place
    Keep,    // logs, snapshots, pictures: a name that meanwhile exists is never replaced
};

// Writes the bytes into a temporary file beside the path, makes sure every byte reached the disk
// (flushed, synced, its size checked) and only then renames it to the path.
FileWrite writeWholeFile(const QString& path, const QByteArray& bytes, ExistingFile existing = ExistingFile::Replace);

// True when any directory entry of that name exists, a dangling symbolic link included.
bool entryExists(const QString& path);

} // namespace velkari
