#pragma once
// How a session ends. Whatever ends it (the caller's quit, a lost carrier or
// a host's signal, the time up, no key for too long, the sysop's F8, a
// start-up that cannot go on) raises an EndRequest with its reason where it
// is found, deep in a print or a wait, and that frame never resumes: the
// request unwinds to the one runner (door/session/close_door.h), which says
// why on the screens, runs the closing once and hands back. Unwinding, not
// exit(), runs the destructors that give back the console, the line and any
// lock, on every end.
#include <string>
#include <string_view>

namespace fenq {

enum class EndReason {
  CallerLeft,     // the door's own end: the game's quit
  CarrierLost,    // the line closed or died, or the host's SIGHUP or SIGTERM
  TimeUp,         // the caller's minutes ran out
  Inactivity,     // no key for the inactivity limit at a wait for one
  SentBack,       // the sysop's F8
  StartupFailed,  // start-up stopped before the session began: nothing is closed
};

// The words of the log's end line for a reason ("end: time up; ...").
std::string_view EndWords(EndReason reason);

// Thrown where the end is found; only the runner catches it.
struct EndRequest {
  EndReason reason = EndReason::CallerLeft;
  // A start-up failure's message as it stood on the local screen (code page
  // 437, lines ending in LF); the runner logs it, and main() shows it again
  // once the console is given back, so it stays readable after the program
  // has ended. Empty otherwise.
  std::string message;
};

[[noreturn]] void RequestEnd(EndReason reason, std::string message = {});

}  // namespace fenq
