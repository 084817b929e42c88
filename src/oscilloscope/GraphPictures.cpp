#include "oscilloscope/GraphPictures.h"

#include "oscilloscope/GraphFileNotices.h"
#include "oscilloscope/model/GraphFileNames.h"
#include "oscilloscope/model/Oscilloscope.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTemporaryFile>

namespace velkari {

bool saveGraphPicture(const QImage& picture, const QString& path)
{
    if (picture.isNull() || path.isEmpty() || QFile::exists(path))
        return false;
    QTemporaryFile part(path + QStringLiteral(".XXXXXX.part"));
    part.setAutoRemove(false);
    if (!part.open())
        return false;
    // Qt writes 32-bit images as 24-bit BMP files without alpha.
    QImageWriter writer(&part, "bmp");
    const bool written = writer.write(picture.convertToFormat(QImage::Format_RGB32)) && part.flush();
    part.close();
    // The rename refuses a name that meanwhile exists.
    if (!written || !QFile::rename(part.fileName(), path)) {
        QFile::remove(part.fileName());
        return false;
    }
    return true;
}

bool saveNumberedGraphPicture(Oscilloscope& graph, std::int32_t mode, const LocalTimeValue& time,
                              const QImage& picture, GraphFileNotices& notices)
{
    if (!Make_FilePass(graph, mode, time)) {
        notices.fail(GraphFileNotices::Pictures,
                     QStringLiteral("グラフの画像の番号が %1 に達したため、保存しませんでした。").arg(GraphFileNumberMax));
        return false;
    }
    const QString& path = mode == PanoramaPictureFile ? graph.fp_FilePass : graph.f_FilePass;
    if (!saveGraphPicture(picture, path)) {
        notices.fail(GraphFileNotices::Pictures,
                     QStringLiteral("グラフの画像を保存できません: %1").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    notices.succeed(GraphFileNotices::Pictures);
    return true;
}

void copyGraphPicture(const QImage& picture)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    clipboard->clear();
    clipboard->setImage(picture);
}

} // namespace velkari
