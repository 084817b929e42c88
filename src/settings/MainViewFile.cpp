/*
 * Carries the main view's RTF between the view and one file in the program's folder: reading hands
 * the file's bytes straight to the view, writing goes through writeWholeFile and passes its reason
 * back.
 */
#include "settings/MainViewFile.h"

#include "platform/ProgramFolder.h"
#include "platform/RichTextContent.h"
#include "platform/WholeFile.h"

#include <QFile>
#include <QFileInfo>

namespace velkari {
namespace {
const QString fileName = QStringLiteral("lglist.dat");
}

void Read_MainViewFile(RichTextContent& RTB_MainView)
{
    const QString path = ProgramFolder::file(fileName);
    // A folder of that name fails the isFile test too, and the view stays untouched.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        RTB_MainView.setTextRtf(file.readAll());
}

QString Write_MainViewFile(const RichTextContent& RTB_MainView)
{
    const QString folder = ProgramFolder::path();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QStringLiteral("プログラムのフォルダがありません");
    // A failure here must not keep the settings files, written next, from being written.
    return writeWholeFile(ProgramFolder::file(fileName), RTB_MainView.textRtf()).reason;
}

} // namespace velkari
