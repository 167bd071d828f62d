#pragma once
#include <string>
#include <string_view>

#include "door/record/door_session.h"

namespace fenq {

void NewLines(DoorSession& s, int count);
void DoorCommand(DoorSession& s);
void EraseLine(DoorSession& s);
// The NAME command: "TEST CALLER" -> "Test Caller", "mc'test" -> "Mc'Test".
std::string ProperCase(std::string_view name);

}  // namespace fenq
