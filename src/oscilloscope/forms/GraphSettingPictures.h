#pragma once
#include <QPixmap>

namespace velkari {

// A small yellow folder, 19 x 16 pixels, beside the chosen-folder box.
QPixmap folderIconPicture();
// Red words asking for the destination folder to be dropped here, 180 x 11 pixels.
QPixmap dropFolderHintPicture();

} // namespace velkari
