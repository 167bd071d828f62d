#pragma once
// DORINFOn.DEF: its lines into the record and back.
#include <string>
#include <string_view>

#include "door/dropfiles/drop_file_record.h"

namespace fenq {

// Take and Format as drop_file_layouts.h says.
std::string TakeDorInfo(DropFileRecord& r, std::string_view bytes);
std::string FormatDorInfo(const DropFileRecord& r, float minutesLeft);

}  // namespace fenq
