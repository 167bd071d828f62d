#pragma once
// DOOR32.SYS: its lines into the record (never written back).
#include <string>
#include <string_view>

#include "door/dropfiles/drop_file_record.h"

namespace fenq {

// Take as drop_file_layouts.h says.
std::string TakeDoor32(DropFileRecord& r, std::string_view bytes);

}  // namespace fenq
