#pragma once
// The Node Setup panel: the drop-file path of each node, drawn over the
// title screen.
#include "config/text_screen.h"

namespace fenq {

struct ConfigState;

// Opens Node.cfg, shows node 1 and runs the node key loop; ends in
// ReturnToMenu.
void RunNodeSetup(ConfigState& s);
// Clamps NodeNumber to 1..255; when it was in range, reads and draws it.
void ShowNode(ConfigState& s);
// Redraws the Node Setup labels for the current FieldSelection (wrapped).
void DrawNodeFields(ConfigState& s);
// Edits the shown node's path and stores the node at once.
void EditDropFilePath(ConfigState& s);

}  // namespace fenq
