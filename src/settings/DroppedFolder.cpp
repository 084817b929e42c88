/*
 * Reduces a drop to one folder path, with the first local URL deciding and later ones ignored.
 */
#include "settings/DroppedFolder.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace velkari {

std::optional<QString> droppedFolder(const QMimeData& data)
{
    if (!data.hasUrls())
        return std::nullopt;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            return folderOfDroppedPath(url.toLocalFile());
    return std::nullopt;
}

QString folderOfDroppedPath(const QString& path)
{
    const QFileInfo info(path);
    // A path that does not exist is not a file either, so it passes unchanged, like a folder.
    QString folder = info.isFile() ? info.absolutePath() : path;
    if (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

} // namespace velkari
