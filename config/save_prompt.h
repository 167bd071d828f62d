#pragma once
// The save prompt at exit.
#include "config/text_screen.h"

namespace fenq {

struct ConfigState;

// The framed question on rows 5 to 7; gives back "Y" or "N".
KeyString AskSaveConfig(ConfigState& s);

}  // namespace fenq
