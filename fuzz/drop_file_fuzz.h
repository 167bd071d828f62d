#pragma once
// One drop-file layout on arbitrary bytes: its reader, then its writer on
// what it read, as a session would end, and the reader again on what the
// writer made. Nothing may crash, leak or read past the bytes, and the round
// trip must hold on the door's own file: read, written and read again, it
// gives the same fields, and written again the same bytes.
//
// The host's own file may lose a little on the first write, as the door has
// always written it: a field the host put in quotes (with leading blanks or
// a comma inside) goes back without them, so the blanks or the text after
// the comma are gone when it is read again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "door/dropfiles/drop_file_callinfo.h"
#include "door/dropfiles/drop_file_door_sys.h"
#include "door/dropfiles/drop_file_dorinfo.h"
#include "door/dropfiles/drop_file_layouts.h"
#include "door/dropfiles/drop_file_pcboard.h"
#include "door/dropfiles/drop_file_reader.h"
#include "door/session/door_session.h"
#include "platform/clock.h"
#include "tests/support/fakes/fake_clock.h"

namespace fenq {

// Every field a reader fills, exactly (numbers in hexadecimal floating
// point), as one text to compare.
inline std::string DropFields(const DoorSession& s) {
  std::string out;
  auto text = [&](std::string_view name, std::string_view value) {
    out.append(name).append("=").append(value).append("\n");
  };
  auto number = [&](std::string_view name, double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", value);
    text(name, buf);
  };
  text("comName", s.comName);
  number("comPort", s.comPort);
  number("baudRate", s.baudRate);
  number("connectSpeed", s.connectSpeed);
  number("dataBits", s.dataBits);
  number("nodeNumber", s.nodeNumber);
  number("commType", s.commType);
  number("commHandle", s.commHandle);
  text("userName", s.userName);
  text("firstName", s.firstName);
  text("lastName", s.lastName);
  number("graphicsMode", s.graphicsMode);
  number("userRecord", s.userRecord);
  number("userIsSysop", s.userIsSysop);
  number("pageBell", s.pageBell);
  number("callerAlarm", s.callerAlarm);
  number("sysopNext", s.sysopNext);
  number("exitToDos", s.exitToDos);
  number("screenDisplay", s.screenDisplay);
  number("printerOn", s.printerOn);
  number("dropMinutesLeft", s.dropMinutesLeft);
  number("minutesLeft", s.minutesLeft);
  number("endMinute", s.endMinute);
  text("city", s.city);
  text("password", s.password);
  text("dataPhone", s.dataPhone);
  text("homePhone", s.homePhone);
  text("lastDateOn", s.lastDateOn);
  text("lastTimeOn", s.lastTimeOn);
  text("expertMode", s.expertMode);
  text("protocol", s.protocol);
  number("securityLevel", s.securityLevel);
  number("timesOn", s.timesOn);
  number("pageLength", s.pageLength);
  number("uploads", s.uploads);
  number("downloads", s.downloads);
  number("bytesLeft", s.bytesLeft);
  number("uploadBytes", s.uploadBytes);
  number("downloadBytes", s.downloadBytes);
  number("byteLimit", s.byteLimit);
  text("expirationDate", s.expirationDate);
  text("expireText", s.expireText);
  text("conferences", s.conferences);
  number("conferenceNumber", s.conferenceNumber);
  number("memorizedMessage", s.memorizedMessage);
  text("logonTime", s.logonTime);
  number("callInfoLine9", s.callInfoLine9);
  number("callInfoLine13", s.callInfoLine13);
  number("callInfoLine14", s.callInfoLine14);
  number("callInfoLine24", s.callInfoLine24);
  text("callInfoLine21", s.callInfoLine21);
  text("dropFileLineEnd", s.dropFileLineEnd);
  return out;
}

// A session read from bytes as the door reads a drop file at its start;
// false when the bytes do not hold the whole layout.
inline bool ReadSession(DoorSession& s, FakeClock& clock, DropLayout layout, const char* bbsInterface,
                        std::string_view bytes) {
  s.devices.clock = &clock;
  s.bbsInterface = bbsInterface;
  s.sysopFirstName = "Jane";
  s.sysopLastName = "Doe";
  if (!LoadDropFile(s, layout, bytes).empty()) return false;
  StartDropFileSession(s, layout);
  return true;
}

inline std::string WriteSession(const DoorSession& s, DropLayout layout) {
  switch (layout) {
    case DropLayout::PcbBinary14: return FormatPcbBinary14(s);
    case DropLayout::PcbBinary12: return FormatPcbBinary12(s, s.minutesLeft);
    case DropLayout::DoorSys: return FormatDoorSys(s, s.minutesLeft);
    case DropLayout::CallInfo: return FormatCallInfo(s, s.minutesLeft);
    case DropLayout::DorInfo: return FormatDorInfo(s, s.minutesLeft);
    case DropLayout::Door32: break;  // never written back
  }
  return "";
}

[[noreturn]] inline void Fail(const char* what, const std::string& a, const std::string& b) {
  std::fprintf(stderr, "%s\n--- first\n%s\n--- second\n%s\n", what, a.c_str(), b.c_str());
  std::abort();
}

inline int FuzzDropFile(DropLayout layout, const char* bbsInterface, const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const LocalTime start{2024, 3, 9, 23, 59, 0, 0};
  FakeClock clock(start);
  DoorSession s;
  if (!ReadSession(s, clock, layout, bbsInterface, bytes)) return 0;
  if (layout == DropLayout::Door32) return 0;
  std::string written = WriteSession(s, layout);

  // The door's own file, read at the same moment, written and read again.
  FakeClock clock2(start), clock3(start);
  DoorSession own, again;
  if (!ReadSession(own, clock2, layout, bbsInterface, written))
    Fail("the written file reads as short", std::string(bytes), written);
  std::string ownWritten = WriteSession(own, layout);
  if (!ReadSession(again, clock3, layout, bbsInterface, ownWritten))
    Fail("the rewritten file reads as short", written, ownWritten);
  if (DropFields(own) != DropFields(again)) Fail("fields changed by a round trip", DropFields(own), DropFields(again));
  if (WriteSession(again, layout) != ownWritten)
    Fail("bytes changed by a round trip", ownWritten, WriteSession(again, layout));
  return 0;
}

}  // namespace fenq
