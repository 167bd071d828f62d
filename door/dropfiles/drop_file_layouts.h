#pragma once
// The byte cores of the drop-file readers and writers: bytes in, session
// fields out, and the session back to bytes. They touch no file, no line and
// no screen, so tests and fuzzers drive them directly; door/dropfiles/drop_files.h wraps
// them with the file, the serial line and the messages.
#include <string>
#include <string_view>

#include "door/session/door_session.h"

namespace fenq {

enum class DropLayout { PcbBinary14, PcbBinary12, DoorSys, CallInfo, DorInfo, Door32 };

// Lines (or bytes) a layout needs; a shorter file is refused whole.
inline constexpr std::size_t kPcbRecordLength = 128;
inline constexpr std::size_t kDoorSysLines = 31;
inline constexpr std::size_t kCallInfoLines = 29;
inline constexpr std::size_t kDorInfoLines = 12;
inline constexpr std::size_t kDoor32Lines = 11;
// A drop file is a few hundred bytes; anything past this is not one, and is
// refused before it is read into memory.
inline constexpr std::size_t kLargestDropFile = 1 << 20;

// True when bytes hold all the lines (or bytes) the layout needs.
bool HoldsWholeLayout(DropLayout layout, std::string_view bytes);

// The layout's own items (the reader's table), taken from bytes into s.
// Returns "" when bytes hold the whole layout; otherwise what is missing
// ("31 lines expected, 12 found") and s is left untouched.
std::string TakePcbBinary14(DoorSession& s, std::string_view bytes);
std::string TakePcbBinary12(DoorSession& s, std::string_view bytes);
std::string TakeDoorSys(DoorSession& s, std::string_view bytes);
std::string TakeCallInfo(DoorSession& s, std::string_view bytes);
std::string TakeDorInfo(DoorSession& s, std::string_view bytes);
std::string TakeDoor32(DoorSession& s, std::string_view bytes);

// The reader's steps up to the serial line: the defaults, the layout's items,
// the names and the local test; bytes are kept in s for the write-back.
// Returns what is missing, as the Take functions do.
std::string LoadDropFile(DoorSession& s, DropLayout layout, std::string_view bytes);
// The reader's steps after the serial line: the session clock (from
// s.devices.clock), the layout defaults, userIsSysop, the text colour.
void StartDropFileSession(DoorSession& s, DropLayout layout);

// The file's new bytes, built from the kept bytes and the session. DOOR32.SYS
// has none: no host reads it back, so it stays as the host wrote it.
// minutesLeft is what MinutesLeft gives at the time of writing.
std::string FormatPcbBinary14(const DoorSession& s);
std::string FormatPcbBinary12(const DoorSession& s, float minutesLeft);
std::string FormatDoorSys(const DoorSession& s, float minutesLeft);
std::string FormatCallInfo(const DoorSession& s, float minutesLeft);
std::string FormatDorInfo(const DoorSession& s, float minutesLeft);

}  // namespace fenq
