/*
 * Moves whole files between memory and the program's folder for the record templates in the
 * header. It knows nothing of the record layout: the templates decode the bytes, and call discard
 * when a record proves unusable.
 */
#include "settings/SettingsRecordFile.h"

#include "platform/ProgramFolder.h"
#include "platform/WholeFile.h"

#include <QFile>
#include <QFileInfo>

namespace velkari::SettingsRecordFile {

bool readWhole(const QString& fileName, QByteArray& bytes)
{
    const QString path = ProgramFolder::file(fileName);
    // A folder of that name counts as a missing file.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    // After a read error the result is false, though bytes may already hold part of the file.
    return file.error() == QFileDevice::NoError;
}

void discard(const QString& fileName)
{
    const QString path = ProgramFolder::file(fileName);
    if (path.isEmpty() || QFile::remove(path))
        return;
    // A read-only file can refuse removal, so write permission is added before the second and last
    // try.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    QFile::remove(path);
}

std::int32_t writeWhole(const QString& fileName, const QByteArray& bytes, QString* failure)
{
    const QString folder = ProgramFolder::path();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        if (failure)
            *failure = QStringLiteral("プログラムのフォルダがありません");
        return NotWritten;
    }
    const FileWrite outcome = writeWholeFile(ProgramFolder::file(fileName), bytes);
    // The reason is handed over only on failure; on success the caller's string keeps its old
    // content.
    if (!outcome && failure)
        *failure = outcome.reason;
    return outcome ? Written : NotWritten;
}

} // namespace velkari::SettingsRecordFile
