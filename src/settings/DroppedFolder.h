#pragma once
#include <QString>

#include <optional>

class QMimeData;

namespace velkari {

// The folder that a file or folder dropped onto a folder box names: the first local path of
// the drop; a file gives the folder that holds it. Empty for a drop that carries no files.
std::optional<QString> droppedFolder(const QMimeData& data);

// A file is cut to its folder, a folder stays whole; one final separator goes, except the
// root's, which would leave no folder at all.
QString folderOfDroppedPath(const QString& path);

} // namespace velkari
