#pragma once
#include <QByteArray>
#include <QString>

#include <functional>

class QFileDevice;

namespace velkari {

// What became of writing a file whole: written, and where, or why not (the old file is then as it was).
struct FileWrite {
    bool written = false;
    QString reason;
    QString path; // the name the file took: the one asked for, or a later one when that was taken
    explicit operator bool() const { return written; }
};

enum class ExistingFile {
    Replace, // the settings and the main view: the new file takes the old one's place
    Keep,    // logs, snapshots, pictures: a name that meanwhile exists is never replaced
};

// The name a Keep write tries next when the one it tried was taken at its last step; empty when
// no name is left.
using NextName = std::function<QString()>;

// Writes the bytes into a temporary file beside the path, makes sure every byte reached the disk
// (flushed, synced, its size checked) and only then gives it the path. Keep gives it the name in
// one step that fails when any entry of that name exists, and then goes on with nextName.
FileWrite writeWholeFile(const QString& path, const QByteArray& bytes, ExistingFile existing = ExistingFile::Replace,
                         const NextName& nextName = {});

// True when every byte written to the open file left Qt's buffer, reached the disk (sync, ::fsync
// unless given) and the file holds exactly `expected` bytes; otherwise false with the reason.
bool allBytesArrived(QFileDevice& file, qint64 expected, QString& reason, int (*sync)(int) = nullptr);

// True when any directory entry of that name exists, a dangling symbolic link included.
bool entryExists(const QString& path);

// Where a test steps into the writes of this process: something done just before a Keep write's
// file takes its name, and file systems that refuse the first ways of taking a name without
// replacing (a rename that never replaces, a hard link).
struct WholeFileFaults {
    std::function<void(const QString& name)> beforeNaming;
    bool renameWithoutReplaceRefused = false;
    bool hardLinkRefused = false;
};
void setWholeFileFaults(const WholeFileFaults& faults);

} // namespace velkari
