#include "settings/SettingsRecordFile.h"

#include "platform/ProgramFolder.h"
#include "settings/WholeFile.h"

#include <QFile>
#include <QFileInfo>

namespace velkari::SettingsRecordFile {

bool readWhole(const QString& fileName, QByteArray& bytes)
{
    const QString path = ProgramFolder::file(fileName);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

void discard(const QString& fileName)
{
    const QString path = ProgramFolder::file(fileName);
    if (path.isEmpty() || QFile::remove(path))
        return;
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    QFile::remove(path);
}

std::int32_t writeWhole(const QString& fileName, const QByteArray& bytes)
{
    const QString folder = ProgramFolder::path();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return NotWritten;
    return writeWholeFile(ProgramFolder::file(fileName), bytes) ? Written : NotWritten;
}

} // namespace velkari::SettingsRecordFile
