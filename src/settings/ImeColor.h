#pragma once

namespace velkari {

class CompositionColorTable;

// Shows the clause being converted by the input method in black on white in the main view;
// the other composition colours and that entry's effects stay as they were.
void Set_IME_Color(CompositionColorTable& mainViewColors);

} // namespace velkari
