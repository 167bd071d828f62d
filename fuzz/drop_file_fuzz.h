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
#include "door/dropfiles/drop_file_parse.h"
#include "door/dropfiles/drop_file_pcboard.h"
#include "door/record/door_session.h"
#include "door/session/drop_file_reader.h"
#include "door/session/drop_file_writer.h"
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
  text("comName", s.line.comName);
  number("comPort", s.line.comPort);
  number("baudRate", s.line.baudRate);
  number("connectSpeed", s.line.connectSpeed);
  number("dataBits", s.line.dataBits);
  number("nodeNumber", s.caller.nodeNumber);
  number("commType", s.line.commType);
  number("commHandle", s.line.commHandle);
  text("userName", s.caller.userName);
  text("firstName", s.caller.firstName);
  text("lastName", s.caller.lastName);
  number("graphicsMode", static_cast<int>(s.caller.graphicsMode));
  number("userRecord", s.caller.userRecord);
  number("userIsSysop", s.caller.userIsSysop);
  number("pageBell", s.caller.pageBell);
  number("callerAlarm", s.caller.callerAlarm);
  number("sysopNext", s.caller.sysopNext);
  number("exitToDos", s.caller.exitToDos);
  number("screenDisplay", s.caller.screenDisplay);
  number("printerOn", s.caller.printerOn);
  number("dropMinutesLeft", s.caller.dropMinutesLeft);
  number("minutesLeft", s.time.minutesLeft);
  number("endMinute", s.time.endMinute);
  text("city", s.caller.city);
  text("password", s.caller.password);
  text("dataPhone", s.caller.dataPhone);
  text("homePhone", s.caller.homePhone);
  text("lastDateOn", s.caller.lastDateOn);
  text("lastTimeOn", s.caller.lastTimeOn);
  text("expertMode", s.caller.expertMode);
  text("protocol", s.caller.protocol);
  number("securityLevel", s.caller.securityLevel);
  number("timesOn", s.caller.timesOn);
  number("pageLength", s.caller.pageLength);
  number("uploads", s.caller.uploads);
  number("downloads", s.caller.downloads);
  number("bytesLeft", s.caller.bytesLeft);
  number("uploadBytes", s.caller.uploadBytes);
  number("downloadBytes", s.caller.downloadBytes);
  number("byteLimit", s.caller.byteLimit);
  text("expirationDate", s.caller.expirationDate);
  text("expireText", s.caller.expireText);
  text("conferences", s.caller.conferences);
  number("conferenceNumber", s.caller.conferenceNumber);
  number("memorizedMessage", s.caller.memorizedMessage);
  text("logonTime", s.caller.logonTime);
  number("callInfoLine9", s.caller.callInfoLine9);
  number("callInfoLine13", s.caller.callInfoLine13);
  number("callInfoLine14", s.caller.callInfoLine14);
  number("callInfoLine24", s.caller.callInfoLine24);
  text("callInfoLine21", s.caller.callInfoLine21);
  text("dropFileLineEnd", s.dropFile.lineEnd);
  return out;
}

// A session read from bytes as the door reads a drop file at its start;
// false when the bytes do not hold the whole layout.
inline bool ReadSession(DoorSession& s, FakeClock& clock, DropLayout layout, const char* bbsInterface,
                        std::string_view bytes) {
  s.devices.clock = &clock;
  s.setup.bbsInterface = bbsInterface;
  s.setup.sysopFirstName = "Jane";
  s.setup.sysopLastName = "Doe";
  if (!LoadDropFile(s, layout, bytes).empty()) return false;
  StartDropFileSession(s);
  return true;
}

inline std::string WriteSession(const DoorSession& s, DropLayout layout) {
  return FormatDropFile(layout, DropFileOf(s), s.time.minutesLeft, s.time.minutesAdjust);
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
