#include "door/session/close_door.h"

#include <exception>
#include <string>

#include "door/session/door_log.h"
#include "door/session/drop_file_writer.h"
#include "door/session/serial_control.h"
#include "door/session/startup_failure.h"
#include "door/terminal/door_wait.h"
#include "door/terminal/input.h"
#include "door/terminal/local_screen.h"
#include "door/terminal/output.h"
#include "door/terminal/prompts.h"
#include "platform/console/screen_model.h"
#include "platform/text/printable_text.h"

namespace fenq {

namespace {

bool BlankAfterTrim(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

void ShowClosingText(DoorSession& s) {
  if (!BlankAfterTrim(s.closing.line1)) {
    if (s.closing.color1 == 0 || s.closing.color1 > 15) s.closing.color1 = 10;
    if (s.closing.color2 == 0 || s.closing.color2 > 15) s.closing.color2 = 13;
    DoorPrint(s, s.closing.line1, {.colour = s.closing.color1, .lineFeeds = 1});
    DoorPrint(s, s.closing.line2, {.colour = s.closing.color2, .lineFeeds = 1});
    return;
  }
  DoorPrint(s, "Closing Door ", {.colour = kLightGreen});
  for (int i = 0; i < 3; ++i) {
    // Nobody is on the line to wait for: a host that saw the hang-up sends
    // SIGTERM a few seconds later and then kills the door.
    if (s.line.state != LineState::Lost) DelaySeconds(s, 1);
    DoorPrint(s, ". ", {.colour = kLightMagenta});
  }
  DoorPrint(s, "@X0CClick!", {.colour = kLightRed, .lineFeeds = 1});
  DoorPrint(s, "@X0EReturning you to @BOARDNAME@ @X0D. . . @X0FPlease wait @X0D. . .",
            {.colour = kYellow, .lineFeeds = 1});
}

// The text of the main window from its top down to the cursor, lines cut
// of their trailing blanks, as a start-up failure left it.
std::string MainWindowText(const DoorSession& s) {
  const ScreenModel* screen = s.devices.screen;
  if (!screen) return "";
  int last = screen->currentWindow() == 1 ? screen->cursorRow() : (s.setup.statusMode != 0 ? 22 : 23);
  std::string text;
  std::size_t keep = 0;
  for (int row = 1; row <= last; ++row) {
    std::string line = screen->RowText(row);
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
    if (!line.empty()) keep = text.size();
  }
  text.resize(keep);
  return text;
}

void HandBackPort(DoorSession& s) {
  if (s.line.state == LineState::Remote && s.line.comName != "COM0:") HandBackSerialPort(s, s.line.comPort);
}

// What the caller and the sysop are told of why the session ends, and its
// log line, before the closing text.
void ShowNotice(DoorSession& s, EndReason reason) {
  switch (reason) {
    case EndReason::CarrierLost:
      // The line is already local (door/terminal/carrier.h): the sysop alone
      // reads it.
      LocalColor(s, 12, 0);
      LocalPrint(s, "", 1);
      LocalPrint(s, "Carrier Dropped...", 1);
      break;
    case EndReason::TimeUp:
      NewLines(s, 2);
      s.time.skipTimeCheck = true;
      s.time.lastWarning = 99;
      LogTimeUp(s);
      DoorPrint(s, "Sorry, but your time is up!", {.colour = kLightRed, .bell = true, .lineFeeds = 1});
      break;
    case EndReason::Inactivity:
      LogInactivity(s);
      DoorPrint(s, "Sorry, but your keyboard time has expired!", {.colour = kLightRed, .bell = true, .lineFeeds = 1});
      break;
    case EndReason::SentBack:
      NewLines(s, 3);
      LogSentBack(s);
      DoorPrint(s, "Sysop requested you return to " + PrintableText(s.setup.boardName) + "...",
                {.colour = kLightRed, .bell = true, .lineFeeds = 1});
      break;
    case EndReason::CallerLeft:
    case EndReason::StartupFailed: break;
  }
}

// One pass of the closing; an end raised in it leaves it for the next.
std::string Close(DoorSession& s, const EndRequest& request) {
  if (request.reason == EndReason::StartupFailed) {
    std::string message = request.message;
    LogStartupFailure(s, message);
    TellCallerOfStartupFailure(s, message);
    return message;
  }
  ShowNotice(s, request.reason);
  if (s.line.state == LineState::Lost) LogCarrierLoss(s);
  if (s.closing.color1 != -1) ShowClosingText(s);
  LogEnd(s, WriteBackDropFile(s));
  // The closing text still queued for the caller leaves before the port goes.
  FinishOutput(s);
  // DOS kept a sharing retry count to reset here; Linux has none.
  HandBackPort(s);
  return "";
}

// What the exception being handled says of itself.
std::string CurrentFailure() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an unknown failure";
  }
}

std::string CloseAfterFailure(DoorSession& s, std::string_view reason) noexcept {
  std::string message = "The door stopped on a failure: " + std::string(reason);
  // Each step on its own: one that fails again must not keep the others
  // from giving back what they hold. No closing text: the failure may lie
  // in the very output it would need.
  try {
    LocalColor(s, 12, 0);
    LocalPrint(s, "", 1);
    LocalPrint(s, message, 1);
  } catch (...) {
  }
  try {
    s.endReason = message;
    LogEnd(s, WriteBackDropFile(s));
  } catch (...) {
  }
  try {
    HandBackPort(s);
  } catch (...) {
  }
  return message;
}

}  // namespace

void CloseDoor(DoorSession&) { RequestEnd(EndReason::CallerLeft); }

void EndProgram(DoorSession& s) { RequestEnd(EndReason::StartupFailed, MainWindowText(s)); }

std::string CloseSession(DoorSession& s, EndRequest request) noexcept {
  for (;;) {
    try {
      return Close(s, request);
    } catch (const EndRequest& again) {
      request = again;
    } catch (...) {
      return CloseAfterFailure(s, CurrentFailure());
    }
  }
}

std::string RunSession(DoorSession& s, const std::function<void()>& body) noexcept {
  EndRequest request;
  try {
    body();
  } catch (const EndRequest& end) {
    request = end;
  } catch (...) {
    return CloseAfterFailure(s, CurrentFailure());
  }
  return CloseSession(s, request);
}

}  // namespace fenq
