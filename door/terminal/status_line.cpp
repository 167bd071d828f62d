#include "door/terminal/status_line.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "door/basic/basic_number.h"
#include "door/terminal/local_screen.h"
#include "door/terminal/output.h"
#include "door/terminal/remote_io.h"
#include "platform/clock.h"
#include "platform/console/screen_model.h"

namespace fenq {

namespace {

constexpr std::string_view kBanner = " Vivi Voduvu 4.0B";
constexpr int kFlagsColumn = 40;
constexpr int kModeColumn = 46;
constexpr int kTimeLeftColumn = 62;
constexpr int kEntryTimeColumn = 68;
constexpr int kTitleWidth = 48;

const std::uint8_t kPlain = PcAttribute(0, 7);
const std::uint8_t kNode = PcAttribute(14, 4);
const std::uint8_t kBannerColour = PcAttribute(1, 7);
const std::uint8_t kToggleColour = PcAttribute(23, 0);

// Writes one status row cell by cell. Text past column 80 is cut rather than
// wrapped: the status window must never scroll, and the row below belongs to
// the other line.
class StatusRow {
 public:
  StatusRow(ScreenModel& screen, int row) : screen_(screen), row_(row) {}
  void Text(std::string_view text, std::uint8_t attr) {
    for (char ch : text) {
      if (column_ <= ScreenModel::kColumns) screen_.Put(row_, column_, static_cast<std::uint8_t>(ch), attr);
      ++column_;
    }
  }
  // Blanks up to column - 1, so that the next text starts in column.
  void FillTo(int column) {
    while (column_ < column) Text(" ", kPlain);
  }

 private:
  ScreenModel& screen_;
  int row_;
  int column_ = 1;
};

bool Set(float toggle) { return toggle == -1; }

std::string ModeText(Graphics graphicsMode) {
  if (graphicsMode == Graphics::Avatar) return "AVT";
  if (graphicsMode == Graphics::Ansi) return "GR";
  return "NGR";
}

void DrawRowA(DoorSession& s, StatusRow& row) {
  std::string speed = IsRemote(s) ? std::to_string(s.line.baudRate) : "Local";
  std::string node = TrimSpaces(FormatNumber(s.caller.nodeNumber));
  if (node.size() == 1) node += ' ';
  if (s.setup.networkMode)
    row.Text(node, kNode);
  else
    row.Text("  ", kPlain);
  row.Text(" (" + speed + ") " + s.caller.userName, kPlain);
  row.FillTo(kFlagsColumn);
  std::string flags = "(";
  if (Set(s.caller.printerOn)) flags += 'P';
  if (Set(s.caller.pageBell)) flags += 'B';
  if (Set(s.caller.callerAlarm)) flags += 'A';
  row.Text(flags + ")", kPlain);
  row.FillTo(kModeColumn);
  row.Text("(" + ModeText(s.caller.graphicsMode) + ")", kPlain);
  row.FillTo(kTimeLeftColumn);
  row.Text("Timeleft : " + FormatNumber(s.time.minutesLeft), kPlain);
  row.FillTo(ScreenModel::kColumns);
}

void DrawRowB(DoorSession& s, StatusRow& row) {
  row.Text(kBanner, kBannerColour);
  std::string title = s.setup.doorName + " " + s.setup.doorVersion;
  int pad = title.size() < kTitleWidth ? (kTitleWidth - static_cast<int>(title.size())) / 2 : 0;
  row.Text(std::string(static_cast<std::size_t>(pad), ' ') + title, kPlain);
  row.FillTo(kEntryTimeColumn);
  row.Text(s.time.entryTime, kPlain);
  std::string toggles;
  if (s.caller.exitToDos) toggles += 'X';
  if (s.caller.sysopNext) toggles += 'N';
  if (toggles.empty())
    row.Text(" ", kPlain);
  else
    row.Text(toggles, kToggleColour);
  row.Text(s.devices.clock ? s.devices.clock->TimeHHMM() : "", kPlain);
  row.FillTo(ScreenModel::kColumns);
}

// Everything the two rows are drawn from, packed: the same key and the
// same cells on the screen mean a redraw would write what is there already.
std::string StatusInputs(const DoorSession& s) {
  std::string key;
  auto add = [&key](const auto& value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); };
  auto text = [&](const std::string& t) {
    add(t.size());
    key += t;
  };
  add(s.setup.statusMode);
  add(s.line.baudRate);
  add(static_cast<int>(s.line.state));
  add(s.caller.nodeNumber);
  add(s.setup.networkMode);
  add(s.caller.printerOn);
  add(s.caller.pageBell);
  add(s.caller.callerAlarm);
  add(s.caller.graphicsMode);
  add(s.time.minutesLeft);
  add(s.caller.exitToDos);
  add(s.caller.sysopNext);
  text(s.caller.userName);
  text(s.setup.doorName);
  text(s.setup.doorVersion);
  text(s.time.entryTime);
  if (s.devices.clock) {
    LocalTime now = s.devices.clock->Now();
    add(now.hour);
    add(now.minute);
  }
  return key;
}

std::vector<Cell> RowCells(const ScreenModel& screen, int rowA) {
  std::vector<Cell> cells(screen.Row(rowA).begin(), screen.Row(rowA).end());
  cells.insert(cells.end(), screen.Row(rowA + 1).begin(), screen.Row(rowA + 1).end());
  return cells;
}

bool RowsHold(const ScreenModel& screen, int rowA, const std::vector<Cell>& cells) {
  if (cells.size() != 2 * ScreenModel::kColumns) return false;
  auto second = cells.begin() + ScreenModel::kColumns;
  return std::equal(cells.begin(), second, screen.Row(rowA).begin()) &&
         std::equal(second, cells.end(), screen.Row(rowA + 1).begin());
}

}  // namespace

void DrawStatusLine(DoorSession& s) {
  ScreenModel* screen = s.devices.screen;
  if (!screen) return;
  int rowA = s.setup.statusMode != 0 ? 23 : 24;
  // Every print redraws the rows, and most find nothing changed: their
  // numbers and the clock are then not formatted again.
  std::string inputs = StatusInputs(s);
  if (inputs != s.term.statusLineInputs || !RowsHold(*screen, rowA, s.term.statusLineCells)) {
    // The rows are written cell by cell, so no window cursor moves: the main
    // window's cursor stays exactly where it was, a pending wrap included.
    screen->cursorHidden = true;
    s.term.currentWindow = 2;
    StatusRow a(*screen, rowA);
    DrawRowA(s, a);
    StatusRow b(*screen, rowA + 1);
    DrawRowB(s, b);
    screen->cursorHidden = false;
    s.term.statusLineInputs = std::move(inputs);
    s.term.statusLineCells = RowCells(*screen, rowA);
  }
  s.term.currentWindow = 1;
  screen->SelectWindow(1);
}

}  // namespace fenq
