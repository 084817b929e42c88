/*
 * Paints two small pictures for the snapshot folder controls at run time, so no image files are
 * needed.
 */
#include "oscilloscope/forms/GraphSettingPictures.h"

#include <QFont>
#include <QPainter>

namespace velkari {

QPixmap folderIconPicture()
{
    QPixmap picture(19, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(QColor(128, 96, 0));
    p.setBrush(QColor(255, 214, 90));
    p.drawRect(1, 2, 7, 3);   // the tab
    // Drawn second so that it covers the tab's lower edge: the tab reaches y 5, the body starts at
    // 4.
    p.drawRect(1, 4, 16, 10); // the body
    return picture;
}

QPixmap dropFolderHintPicture()
{
    QPixmap picture(180, 11);
    picture.fill(Qt::white);
    QPainter p(&picture);
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(10);
    p.setFont(font);
    p.setPen(Qt::red);
    p.drawText(picture.rect(), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("↓保存先フォルダをここにドロップ"));
    return picture;
}

} // namespace velkari
