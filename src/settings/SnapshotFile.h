#pragma once
#include "core/ELM327_Info.h"

#include <QString>

namespace velkari {

class RichTextContent;

// The snapshot button: saves the main view as the next free "VKyymmddhh-NNN.rtf" or ".txt"
// in the chosen snapshot folder and reports the outcome in a box captioned "Velkari".
// With the comment option the comment box's text becomes the first line of the saved
// document only; the view itself is left exactly as it was.
void Save_SnapshotFile(ELM327_Info& device, const RichTextContent& RTB_MainView, const QString& logComment);

// The first free snapshot path of the folder for that stamp and extension, numbers 001 to
// 999; empty when every number is taken.
QString freeSnapshotPath(const QString& folder, const QString& stamp, const QString& extension);

} // namespace velkari
