#pragma once
// PCBOARD.SYS, the binary record of PCBoard 14 and of PCBoard 12: its bytes
// into the record and back.
#include <string>
#include <string_view>

#include "door/dropfiles/drop_file_record.h"

namespace fenq {

// Take and Format as drop_file_layouts.h says.
std::string TakePcbBinary14(DropFileRecord& r, std::string_view bytes);
// secondPort: the PCB122 word puts the caller on COM2 (the record names no
// port). minutesAdjust: the minutes credited during the session.
std::string TakePcbBinary12(DropFileRecord& r, std::string_view bytes, bool secondPort);
std::string FormatPcbBinary14(const DropFileRecord& r, float minutesAdjust);
std::string FormatPcbBinary12(const DropFileRecord& r, float minutesLeft, float minutesAdjust);

}  // namespace fenq
