/*
 * Encodes a graph picture as BMP in memory and hands only the finished bytes to writeWholeFile, so
 * a failed encoding leaves nothing on disk. The numbered save first has Make_FilePass put a name
 * into the model, then writes under that name and reports the outcome to the notices. The
 * clipboard copy stands apart from both.
 */
#include "oscilloscope/GraphPictures.h"

#include "oscilloscope/GraphFileNotices.h"
#include "oscilloscope/model/GraphFileNames.h"
#include "oscilloscope/model/Oscilloscope.h"
#include "platform/WholeFile.h"
#include "core/SaveFolder.h"

#include <QClipboard>
#include <QDir>
#include <QBuffer>
#include <QGuiApplication>
#include <QImageWriter>

namespace velkari {

bool saveGraphPicture(const QImage& picture, const QString& path)
{
    if (picture.isNull() || path.isEmpty())
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Qt writes 32-bit images as 24-bit BMP files without alpha.
    QImageWriter writer(&buffer, "bmp");
    if (!writer.write(picture.convertToFormat(QImage::Format_RGB32)))
        return false;
    return bool(writeWholeFile(path, bytes, ExistingFile::Keep, SaveFolder::laterNames(path, GraphFileNumberMax)));
}

bool saveNumberedGraphPicture(Oscilloscope& graph, std::int32_t mode, const LocalTimeValue& time,
                              const QImage& picture, GraphFileNotices& notices)
{
    if (!Make_FilePass(graph, mode, time)) {
        notices.fail(GraphFileNotices::Pictures,
                     QStringLiteral("グラフの画像の番号が %1 に達したため、保存しませんでした。").arg(GraphFileNumberMax));
        return false;
    }
    // Panorama pictures have a name field of their own and the other modes share f_FilePass.
    // Make_FilePass must have succeeded before either is read.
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
    // Without a clipboard from Qt the copy is silently skipped.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    clipboard->clear();
    clipboard->setImage(picture);
}

} // namespace velkari
