#pragma once
// The Site Info panel: the names of the sysop and the BBS, drawn over the
// title screen.
#include "config/text_screen.h"

namespace fenq {

struct ConfigState;

// Draws the Site Info panel and runs its key loop; ends in ReturnToMenu.
void RunSiteInfo(ConfigState& s);
// Redraws the Site Info labels for the current FieldSelection (wrapped).
void DrawSiteFields(ConfigState& s);

}  // namespace fenq
