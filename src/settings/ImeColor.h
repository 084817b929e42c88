#pragma once

namespace velkari {

class RichTextView;

// Shows the clause being converted by the input method in black on white in the main view;
// the other composition colours and that entry's effects stay as they were.
void Set_IME_Color(RichTextView& RTB_MainView);

} // namespace velkari
