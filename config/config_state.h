#pragma once
// What the utility holds for its whole run. main() owns it; every screen
// gets it by reference.
#include <filesystem>

#include "config/config_files.h"
#include "config/config_records.h"
#include "config/text_screen.h"

namespace fenq {

struct ConfigState {
  explicit ConfigState(const ConfigDevices& d, std::filesystem::path dataFolder = {})
      : devices(d), screen(d), folder(std::move(dataFolder)) {}

  ConfigDevices devices;
  TextScreen screen;
  // Where FQ.CFG and Node.cfg live; empty for the current folder.
  std::filesystem::path folder;

  SiteTexts site;
  // The highlighted menu-bar item, 1 to 4.
  int MenuSelection = 1;
  // The highlighted entry of the set-up screen shown.
  int FieldSelection = 1;
  // The node shown on the Node Setup screen, 1 to 255.
  int NodeNumber = 1;
  // The record of that node.
  NodeConfig node;
  // Set whenever a field edit is started, even one that changes nothing;
  // decides whether the save prompt comes at exit.
  bool ConfigChanged = false;

  NodeFile nodeFile;
};

// Closes every file the utility has open.
inline void CloseAllFiles(ConfigState& s) { s.nodeFile.Close(); }

}  // namespace fenq
