#pragma once
// The door's sysop desk (door/terminal/sysop_desk.h): the chat
// (door/sysop/chat.h) and the sysop's keys (door/sysop/sysop_keys.h).
#include "door/terminal/sysop_desk.h"

namespace fenq {

class SysopConsole final : public SysopDesk {
 public:
  void StartChat(DoorSession& s, InputLineState& st) override;
  void EndChat(DoorSession& s, InputLineState& st) override;
  void WordWrap(DoorSession& s) override;
  void Key(DoorSession& s, std::string_view key, double& deadline) override;
};

}  // namespace fenq
