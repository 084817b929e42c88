/*
 * Edits entry 1 in a local copy of the colour table; only the final set call passes the change on.
 */
#include "settings/ImeColor.h"

#include "platform/CompositionColorTable.h"

namespace velkari {

void Set_IME_Color(CompositionColorTable& mainViewColors)
{
    CompositionColorTable::Entries entries = mainViewColors.get();
    entries[1].crText = 0x000000;
    entries[1].crBackground = 0xFFFFFF;
    mainViewColors.set(entries);
}

} // namespace velkari
