#pragma once
// The plain line input of the local console, as DOS gave a program before
// any door I/O exists: keys of the local keyboard echoed on the local screen,
// Backspace edits, Enter ends. Nothing goes to or comes from the caller.
#include <cstddef>
#include <optional>
#include <string>

#include "door/record/door_session.h"

namespace fenq {

// The line typed, without the Enter; nullopt when no key came for
// idleSeconds (the console has been left alone).
std::optional<std::string> ReadConsoleLine(DoorSession& s, double idleSeconds, std::size_t maxLength = 255);

}  // namespace fenq
