#pragma once
// A door session on a fake clock and a screen model, as start-up leaves it
// just before the drop-file reader runs, plus the fixture files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "door/dropfiles/drop_file_layouts.h"
#include "door/record/door_session.h"
#include "door/session/drop_file_reader.h"
#include "platform/clock.h"
#include "platform/console/screen_model.h"
#include "tests/support/fakes/fake_clock.h"

namespace fenq::test {

inline std::string FixtureBytes(std::string_view name) {
  std::filesystem::path path = std::filesystem::path(FENQ_DROPFILE_FIXTURES) / name;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    ADD_FAILURE() << "missing fixture " << path;
    return "";
  }
  std::string bytes;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
  std::fclose(f);
  return bytes;
}

// Replacements in a fixture: for a text layout the whole line number `at`
// (from 1), for a binary one the bytes from offset `at`.
using Patches = std::vector<std::pair<std::size_t, std::string>>;

inline std::string Patched(std::string bytes, DropLayout layout, const Patches& patches) {
  bool binary = layout == DropLayout::PcbBinary14 || layout == DropLayout::PcbBinary12;
  for (const auto& [at, value] : patches) {
    if (binary) {
      bytes.replace(at, value.size(), value);
      continue;
    }
    std::size_t start = 0;
    for (std::size_t line = 1; line < at; ++line) start = bytes.find('\n', start) + 1;
    std::size_t end = bytes.find_first_of("\r\n", start);
    bytes.replace(start, end - start, value);
  }
  return bytes;
}

class DropFileTest : public ::testing::Test {
 protected:
  DropFileTest() : clock(LocalTime{2024, 3, 9, 10, 0, 0, 0}) {
    s.devices.clock = &clock;
    s.devices.screen = &screen;
    screen.DefineWindow(1, 1, 1, 22, 80);
    screen.DefineWindow(2, 23, 1, 25, 80);
    screen.SelectWindow(1);
    s.term.currentWindow = 1;
    s.setup.sysopFirstName = "Jane";
    s.setup.sysopLastName = "Doe";
    s.setup.boardName = "The Board";
    s.caller.logonTime = "10:00";
  }

  // A session as start-up leaves it for a reader, on the fixture's clock and
  // screen, for a table that reads one case after another.
  void FreshSession() {
    s = DoorSession{};
    s.devices.clock = &clock;
    s.devices.screen = &screen;
    s.term.currentWindow = 1;
  }

  // The reader's steps on bytes, without the file and the serial line.
  std::string Load(DropLayout layout, std::string_view bytes) {
    std::string missing = LoadDropFile(s, layout, bytes);
    if (missing.empty()) StartDropFileSession(s);
    return missing;
  }

  std::string ScreenText() const {
    std::string text;
    for (int row = 1; row <= ScreenModel::kRows; ++row) text += screen.RowText(row) + "\n";
    return text;
  }

  FakeClock clock;
  ScreenModel screen;
  DoorSession s;
};

}  // namespace fenq::test
