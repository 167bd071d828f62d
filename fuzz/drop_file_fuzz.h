#pragma once
// One reader core on arbitrary bytes, then its writer on what it read, as a
// session would end. Nothing may crash, leak or read past the bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "door/dropfiles/drop_file_callinfo.h"
#include "door/dropfiles/drop_file_door_sys.h"
#include "door/dropfiles/drop_file_dorinfo.h"
#include "door/dropfiles/drop_file_pcboard.h"
#include "door/dropfiles/drop_file_reader.h"
#include "door/session/door_session.h"
#include "door/dropfiles/drop_file_layouts.h"
#include "platform/clock.h"
#include "tests/support/fakes/fake_clock.h"

namespace fenq {

inline int FuzzDropFile(DropLayout layout, const char* bbsInterface, const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  FakeClock clock(LocalTime{2024, 3, 9, 23, 59, 0, 0});
  DoorSession s;
  s.devices.clock = &clock;
  s.bbsInterface = bbsInterface;
  s.sysopFirstName = "Jane";
  s.sysopLastName = "Doe";
  if (!LoadDropFile(s, layout, bytes).empty()) return 0;
  StartDropFileSession(s, layout);
  switch (layout) {
    case DropLayout::PcbBinary14: (void)FormatPcbBinary14(s); break;
    case DropLayout::PcbBinary12: (void)FormatPcbBinary12(s, s.minutesLeft); break;
    case DropLayout::DoorSys: (void)FormatDoorSys(s, s.minutesLeft); break;
    case DropLayout::CallInfo: (void)FormatCallInfo(s, s.minutesLeft); break;
    case DropLayout::DorInfo: (void)FormatDorInfo(s, s.minutesLeft); break;
    case DropLayout::Door32: break;  // never written back
  }
  return 0;
}

}  // namespace fenq
