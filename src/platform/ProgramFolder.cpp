/*
 * Resolves file names against the folder of the running executable, or against an override when
 * one is set.
 */
#include "ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace velkari {
namespace {
QString& overrideFolder()
{
    static QString folder;
    return folder;
}

QString executableFolder()
{
    // Linux links this entry to the running binary, so the working directory does not matter.
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    const QString target = exe.canonicalFilePath();
    if (target.isEmpty())
        return {};
    return QFileInfo(target).absolutePath();
}
} // namespace

QString ProgramFolder::path()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    // Looked up once; the override is tested before it on every call.
    static const QString folder = executableFolder();
    return folder;
}

QString ProgramFolder::file(const QString& name)
{
    const QString folder = path();
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(name);
}

void ProgramFolder::setOverride(const QString& folder)
{
    overrideFolder() = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
}

} // namespace velkari
