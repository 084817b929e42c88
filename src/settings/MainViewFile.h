#pragma once
#include <QString>

namespace velkari {

class RichTextContent;

// "lglist.dat" in the program's folder keeps the main view between runs as RTF.
// Loads it into the view when it exists; a file that is not RTF leaves the view as it was.
void Read_MainViewFile(RichTextContent& RTB_MainView);
// Replaces the file whole with the view's RTF; nothing is written without a program folder.
// The reason is empty when the file was written.
QString Write_MainViewFile(const RichTextContent& RTB_MainView);

} // namespace velkari
