/*
 * Turns the main view into the bytes of a text or RTF file and writes them under a numbered name
 * that is still free. Save_SnapshotFile drives the steps: it settles folder and stamp, gets a path
 * from freeSnapshotPath, has snapshotContent build the bytes and reports the result. One flag,
 * asText, decides both extension and content, so the two must change together.
 */
#include "settings/SnapshotFile.h"

#include "platform/Cp932.h"
#include "platform/LocalTime.h"
#include "platform/MessageBox.h"
#include "platform/RichTextContent.h"
#include "platform/RtfWriter.h"
#include "platform/WholeFile.h"
#include "core/SaveFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>

namespace velkari {
namespace {

constexpr int lastSnapshotNumber = 999;
const QString caption = QStringLiteral("Velkari");

// The saved document: the view's content, with the comment as a plain first line when asked.
QByteArray snapshotContent(const RichTextContent& view, bool asText, const QString* comment)
{
    if (asText) {
        const QString text = comment ? *comment + QStringLiteral("\r\n") + view.text() : view.text();
        return Cp932::encode(text);
    }
    if (!comment)
        return view.textRtf();
    const std::unique_ptr<QTextDocument> copy(view.content().clone());
    QTextCursor start(copy.get());
    // The empty character format keeps the comment from taking on the look of the view's first
    // characters.
    start.insertText(*comment, QTextCharFormat());
    start.insertBlock();
    return rtf::writeRtf(*copy);
}

void showFailure()
{
    MessageBox::show(QStringLiteral("保存できませんでした"), MessageBox::OkOnly | MessageBox::Critical, caption);
}

} // namespace

QString freeSnapshotPath(const QString& folder, const QString& stamp, const QString& extension)
{
    const QDir dir(folder);
    // With 001 and 002 on disk for this stamp, the search ends at 003.
    const SaveFolder::NumberedName found = SaveFolder::firstFreeNumberedName(
        [&](qint64 n) { return dir.filePath(QStringLiteral("VK") + stamp + QLatin1Char('-') + SaveFolder::numberText(n) + extension); },
        1, lastSnapshotNumber, SaveFolder::existsOnDisk);
    return found.free ? found.name : QString();
}

void Save_SnapshotFile(ELM327_Info& device, const RichTextContent& RTB_MainView, const QString& logComment)
{
    const QString stamp = SaveFolder::dateHourStamp(LocalTime::now());
    const bool asText = device.t_SaveFormat == 2;
    const QString folder = SaveFolder::base(device.t_SaveFilePath_mode, device.t_SaveFilePath);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        showFailure();
        return;
    }
    const QString path = freeSnapshotPath(folder, stamp, asText ? QStringLiteral(".txt") : QStringLiteral(".rtf"));
    if (path.isEmpty()) {
        MessageBox::show(QStringLiteral("ファイルがいっぱいです"), MessageBox::OkOnly | MessageBox::Critical, caption);
        return;
    }
    // The pointer tells "no comment" from an empty one: with the option on and an empty box, the
    // saved file still starts with a blank line.
    const QString* comment = device.t_SaveAdd_Comment == 1 ? &logComment : nullptr;
    // The name can be taken between the search and this write, so the call asks to keep an
    // existing file and offers the later names up to 999.
    if (!writeWholeFile(path, snapshotContent(RTB_MainView, asText, comment), ExistingFile::Keep,
                        SaveFolder::laterNames(path, lastSnapshotNumber))) {
        showFailure();
        return;
    }
    MessageBox::show(QStringLiteral("保存しました"), MessageBox::OkOnly, caption);
}

} // namespace velkari
