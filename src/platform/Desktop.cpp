/*
 * Finds or creates the desktop folder and hands links and files to the desktop's handler.
 */
#include "Desktop.h"

#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>

namespace velkari {
namespace {
QString& folderOverride()
{
    static QString path;
    return path;
}
} // namespace

QString Desktop::folder()
{
    // The override wins, then the platform's desktop location, then the home directory.
    QString path = folderOverride();
    if (path.isEmpty())
        path = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (path.isEmpty())
        path = QDir::homePath();
    QDir().mkpath(path);
    return QDir(path).absolutePath();
}

void Desktop::setFolderOverride(const QString& path)
{
    folderOverride() = path;
}

bool Desktop::open(const QString& target)
{
    // A relative file name is resolved against the current working directory, not the desktop
    // folder.
    const QUrl url = QUrl::fromUserInput(target, QDir::currentPath(), QUrl::AssumeLocalFile);
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace velkari
