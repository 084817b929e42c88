/*
 * Reads a folder path out of dropped URLs and lets widgets hand their drops to a callback. The
 * path is picked first, then cleaned if asked, then reduced from a file to its folder, and last
 * stripped of a final separator. The filter does not call this reading itself; it passes on the
 * raw data.
 */
#include "platform/widgets/FolderDrop.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QWidget>

#include <utility>

namespace velkari {
namespace {

// With a web link before a local file, the default skips the link and finds the file, while
// firstUrlOnly finds nothing.
std::optional<QString> firstLocalPath(const QList<QUrl>& urls, bool firstUrlOnly)
{
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            return url.toLocalFile();
        if (firstUrlOnly)
            break;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> droppedFolder(const QList<QUrl>& urls, FolderDropRules rules)
{
    std::optional<QString> path = firstLocalPath(urls, rules.firstUrlOnly);
    if (!path)
        return std::nullopt;
    if (rules.cleanPath)
        *path = QDir::cleanPath(*path);
    const QFileInfo info(*path);
    // A path that does not exist is no file to QFileInfo, so it stays as it was dropped.
    if (info.isFile() && !(rules.hiddenFileStaysWhole && info.isHidden()))
        *path = info.absolutePath();
    if (path->size() > 1 && path->endsWith(u'/'))
        path->chop(1);
    return path;
}

std::optional<QString> droppedFolder(const QMimeData& data, FolderDropRules rules)
{
    if (!data.hasUrls())
        return std::nullopt;
    return droppedFolder(data.urls(), rules);
}

FolderDropFilter::FolderDropFilter(OnDrop onDrop, QObject* parent) : QObject(parent), onDrop_(std::move(onDrop)) {}

void FolderDropFilter::watch(QWidget* target)
{
    // Without this Qt sends the widget no drag events, and the filter would see nothing.
    target->setAcceptDrops(true);
    target->installEventFilter(this);
}

bool FolderDropFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // The enter event derives from the move event, so one cast serves both.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (drag->mimeData() && drag->mimeData()->hasUrls())
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (onDrop_ && drop->mimeData())
            onDrop_(*drop->mimeData());
        drop->acceptProposedAction();
        // True keeps the event from the widget, so a text box does not also insert the dropped
        // URL.
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace velkari
