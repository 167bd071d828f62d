#pragma once
// The drop-file layouts and their sizes. Each layout has a byte core in a
// file of its own (drop_file_door_sys.h and the rest): bytes in, a record
// of the caller out (drop_file_record.h), and the record back to bytes. The
// cores touch no file, no line, no screen and no session, so tests and
// fuzzers drive them directly; drop_file_parse.h gives the whole record of a
// layout's bytes, and the session's reader and writer
// (door/session/drop_file_reader.h, drop_file_writer.h) wrap them with the
// file, the serial line and the messages.
//
// Each core's TakeX takes the layout's own items (the reader's table) from
// bytes into r. It returns "" when bytes hold the whole layout; otherwise
// what is missing ("31 lines expected, 12 found"), and r is left untouched.
// Its FormatX gives the file's new bytes, built from the kept bytes and the
// record; minutesLeft is what MinutesLeft gives at the time of writing.
// DOOR32.SYS has no FormatX: no host reads it back, so it stays as the host
// wrote it.
#include <cstddef>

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

}  // namespace fenq
