#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QMimeData;
class QWidget;

namespace velkari {

// Where the windows' folder boxes read a drop differently; the defaults take the plain reading.
struct FolderDropRules {
    bool firstUrlOnly = false;         // only the first URL counts, instead of the first local one among them
    bool cleanPath = false;            // ".", ".." and doubled separators are resolved before the path is read
    bool hiddenFileStaysWhole = false; // a hidden file names itself instead of the folder that holds it
};

// The folder a drop names: its first local path; a file gives the folder that holds it, a folder
// stays whole, and one final separator goes (the root keeps its own). Empty without a local file.
std::optional<QString> droppedFolder(const QList<QUrl>& urls, FolderDropRules rules = {});
std::optional<QString> droppedFolder(const QMimeData& data, FolderDropRules rules = {});

// Makes folder boxes and their pictures drop targets: drags that carry URLs are accepted, others
// refused, and every drop goes to onDrop.
class FolderDropFilter : public QObject {
public:
    using OnDrop = std::function<void(const QMimeData&)>;
    FolderDropFilter(OnDrop onDrop, QObject* parent);

    // The widget accepts drops from now on and hands them to this filter.
    void watch(QWidget* target);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OnDrop onDrop_;
};

} // namespace velkari
