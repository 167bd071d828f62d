/*
 * Forwards each SysopDesk call to a free function, keeping no state.
 */
#include "door/sysop/sysop_console.h"

#include "door/sysop/chat.h"
#include "door/sysop/sysop_keys.h"

namespace fenq {

// Without fenq:: the name would find this member, and the call would recurse.
void SysopConsole::StartChat(DoorSession& s, InputLineState& st) { fenq::StartChat(s, st); }
void SysopConsole::EndChat(DoorSession& s, InputLineState& st) { fenq::EndChat(s, st); }
void SysopConsole::WordWrap(DoorSession& s) { ChatWordWrap(s); }
void SysopConsole::Key(DoorSession& s, std::string_view key, double& deadline) { SysopKey(s, key, deadline); }

}  // namespace fenq
