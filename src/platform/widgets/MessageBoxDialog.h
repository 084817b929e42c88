#pragma once

namespace velkari {

// Puts every unscripted box of the program on the screen as a modal QMessageBox with the
// system's icons, buttons and answer codes.
void showMessageBoxesAsDialogs();

} // namespace velkari
