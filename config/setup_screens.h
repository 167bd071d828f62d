#pragma once
// The panels in which the sysop enters the configuration, drawn over the
// title screen: Site Info (names of the sysop and the BBS), Node Setup (the
// drop-file path of each node), and the save prompt at exit.
#include "config/text_screen.h"

namespace fenq {

struct ConfigState;

// Draws the Site Info panel and runs its key loop; ends in ReturnToMenu.
void RunSiteInfo(ConfigState& s);
// Redraws the Site Info labels for the current FieldSelection (wrapped).
void DrawSiteFields(ConfigState& s);

// Opens Node.cfg, shows node 1 and runs the node key loop; ends in
// ReturnToMenu.
void RunNodeSetup(ConfigState& s);
// Clamps NodeNumber to 1..255; when it was in range, reads and draws it.
void ShowNode(ConfigState& s);
// Redraws the Node Setup labels for the current FieldSelection (wrapped).
void DrawNodeFields(ConfigState& s);
// Edits the shown node's path and stores the node at once.
void EditDropFilePath(ConfigState& s);

// The framed question on rows 5 to 7; gives back "Y" or "N".
KeyString AskSaveConfig(ConfigState& s);

}  // namespace fenq
