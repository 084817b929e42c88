#pragma once

namespace velkari {

class RichTextView;

// "lglist.dat" in the program's folder keeps the main view between runs as RTF.
// Loads it into the view when it exists; a file that is not RTF leaves the view as it was.
void Read_MainViewFile(RichTextView& RTB_MainView);
// Replaces the file whole with the view's RTF; nothing happens without a program folder.
void Write_MainViewFile(const RichTextView& RTB_MainView);

} // namespace velkari
