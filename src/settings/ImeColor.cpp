#include "settings/ImeColor.h"

#include "platform/CompositionColors.h"
#include "platform/RichTextView.h"

namespace velkari {

void Set_IME_Color(RichTextView& RTB_MainView)
{
    CompositionColors& colors = CompositionColors::of(RTB_MainView);
    CompositionColors::Entries entries = colors.get();
    entries[1].crText = 0x000000;
    entries[1].crBackground = 0xFFFFFF;
    colors.set(entries);
}

} // namespace velkari
