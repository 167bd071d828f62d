// The built programs on a pseudo-terminal, as the sysop runs them: fenqcfg
// to enter the names and a node's drop-file path, fenqnode to write the
// node's door configuration file, and the door started on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <utility>

#include "tests/support/pty_harness.h"

namespace fenq::test {
namespace {

namespace fs = std::filesystem;

const char kRight[] = "\x1b[C";
const char kLeft[] = "\x1b[D";

// The menu reads a key once a step of the sweep along its credit line, but
// drops the key it reads where the sweep turns at either end (and one typed
// ahead while a screen was drawn). So a menu key is typed only while the
// sweep's spark is in the middle third of the line, twenty steps or more from
// either turn: the menu's next read takes it, however slow the machine.
constexpr int kCreditRow = 18, kCreditColumn = 10;
constexpr int kCreditLength = 62;  // "Use the arrow keys ... FENQTRV Setup"

// 0-based position of the spark along the credit line, -1 when none shows:
// the cells drawn in another colour than most of the line.
int SparkAt(const VtScreen& screen) {
  std::map<std::pair<int, bool>, int> colours;
  for (int i = 0; i < kCreditLength; ++i) {
    const VtCell& cell = screen.At(kCreditRow, kCreditColumn + i);
    ++colours[{cell.fg, cell.bold}];
  }
  if (colours.size() < 2) return -1;
  auto base = std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
                return a.second < b.second;
              })->first;
  for (int i = 0; i < kCreditLength; ++i) {
    const VtCell& cell = screen.At(kCreditRow, kCreditColumn + i);
    if (std::pair{cell.fg, cell.bold} != base) return i;
  }
  return -1;
}

void MenuKey(ConsoleSession& console, std::string_view key, std::string_view expect) {
  ASSERT_TRUE(console.WaitUntil([](const VtScreen& screen) {
    int at = SparkAt(screen);
    return at >= kCreditLength / 3 && at < 2 * kCreditLength / 3;
  })) << "the menu's sweep never showed\n"
      << console.screen().Text();
  console.Type(key);
  ASSERT_TRUE(console.WaitForText(expect)) << "after " << key.size() << " bytes, waiting for " << expect << "\n"
                                           << console.screen().Text();
}

// The last screen a program drew before it gave the terminal back (leaving
// the alternate screen clears the emulated one).
VtScreen LastScreen(const std::string& output) {
  VtScreen vt;
  std::size_t end = output.rfind("\x1b[?1049l");
  vt.Feed(std::string_view(output).substr(0, end == std::string::npos ? output.size() : end));
  return vt;
}

TEST(ConfigEndToEnd, TheSysopSetsUpANodeAndTheDoorStartsOnIt) {
  TempDir dir;
  {
    ConsoleSession cfg({{BuiltProgram("fenqcfg")}, dir.path(), {}});
    ASSERT_TRUE(cfg.WaitForText("FENQTRV Configuration Utility")) << cfg.screen().Text();
    ASSERT_TRUE(cfg.WaitForText("Setup configuration file"));
    MenuKey(cfg, "\r", "Site Info");
    // The editor and the set-up screen lose no key: type it all at once.
    cfg.Type("\rJane\r\rDoe\r\rTest BBS\r");
    ASSERT_TRUE(cfg.WaitForText("Test BBS")) << cfg.screen().Text();
    cfg.Type("\r");  // Exit configuration
    ASSERT_TRUE(cfg.WaitForText("Setup configuration file")) << cfg.screen().Text();

    MenuKey(cfg, kRight, "Setup Nodes");
    MenuKey(cfg, "\r", "Node 1 Setup");
    const std::string drop = (dir / "DOOR.SYS").string().substr(0, 40);
    cfg.Type("\r" + drop + "\r");
    ASSERT_TRUE(cfg.WaitForText(drop)) << cfg.screen().Text();
    cfg.Type("\x1b");
    ASSERT_TRUE(cfg.WaitForText("Setup configuration file")) << cfg.screen().Text();

    MenuKey(cfg, kLeft, "Exit and Save config file");
    MenuKey(cfg, "\r", "Save configuration (Y/N)");
    cfg.Type("Y");
    EXPECT_EQ(cfg.WaitExit(), 0);
    EXPECT_TRUE(SameTermios(cfg.termiosAtStart(), cfg.TermiosNow())) << "the terminal is given back as found";
    const std::string site = dir.Read("FQ.CFG");
    ASSERT_EQ(site.size(), 131u);
    EXPECT_EQ(site.substr(0, 10), std::string("\x08\0Test BBS", 10));
    EXPECT_EQ(site.substr(42, 6), std::string("\x04\0Jane", 6));
    EXPECT_EQ(site.substr(84, 5), std::string("\x03\0Doe", 5));
    EXPECT_EQ(fs::file_size(dir / "Node.cfg"), 42u);

    std::string expected = drop + "\r\nTest BBS\r\nJane\r\nDoe\r\n";
    ConsoleSession node({{BuiltProgram("fenqnode"), "1"}, dir.path(), {}, false});
    EXPECT_EQ(node.WaitExit(), 0);
    EXPECT_EQ(dir.Read("NODE1.CFG"), expected);
  }

  // The door, through the sample start script, from a folder with a blank
  // in its name; the script runs fenqnode again and then the door.
  const std::string door = BuiltProgram("fenqtrv");
  if (!fs::exists(door)) GTEST_SKIP() << "fenqtrv is not built";
  const fs::path home = dir / "my bbs";
  const fs::path bin = dir / "bin dir";
  fs::create_directories(home);
  fs::create_directories(bin);
  for (const char* f : {"FQ.CFG", "Node.cfg"}) fs::copy_file(dir / f, home / f);
  fs::create_symlink(door, bin / "fenqtrv");
  fs::create_symlink(fs::absolute(BuiltProgram("fenqnode")), bin / "fenqnode");
  const std::string script = std::string(FENQ_SOURCE_DIR) + "/tools/node/fenqtrv.sh";
  ConsoleSession trv(
      {{"/bin/sh", script, "1", "LOCAL"}, dir.path(), {{"FENQ_HOME", home.string()}, {"FENQ_BIN", bin.string()}}});
  ASSERT_TRUE(trv.WaitForText("Please enter your full complete name")) << trv.screen().Text();
  EXPECT_TRUE(fs::exists(home / "NODE1.CFG"));
  trv.Type("Jane Doe\r");
  ASSERT_TRUE(trv.WaitForText("Do you want ANSI graphics")) << trv.screen().Text();
  trv.Type("N\r");
  ASSERT_TRUE(trv.WaitForText("Press any key to continue")) << trv.screen().Text();
  EXPECT_TRUE(trv.WaitForText("JANE DOE"));
  trv.Type(" ");
  ASSERT_TRUE(trv.WaitForText("Quit Game")) << trv.screen().Text();
  trv.Type("q");
  EXPECT_EQ(trv.WaitExit(20s), 0);
  EXPECT_TRUE(LastScreen(trv.output()).Contains("Thanks for playing")) << LastScreen(trv.output()).Text();
  EXPECT_TRUE(SameTermios(trv.termiosAtStart(), trv.TermiosNow()));
}

// The exit screen's credit line is on the sysop's terminal after the end,
// in its colours, not gone with the screen the utility drew on.
TEST(ConfigEndToEnd, TheExitCreditLineStaysOnTheTerminal) {
  TempDir dir;
  ConsoleSession cfg({{BuiltProgram("fenqcfg")}, dir.path(), {}});
  ASSERT_TRUE(cfg.WaitForText("Setup configuration file")) << cfg.screen().Text();
  MenuKey(cfg, kLeft, "Exit and Save config file");
  MenuKey(cfg, "\r", "see you on the board!");
  ASSERT_EQ(cfg.WaitExit(), 0);
  const std::string line = "FENQTRV Trivia Door  *  Configuration Utility  *  see you on the board!";
  ASSERT_TRUE(cfg.screen().Contains(line)) << cfg.screen().Text();
  int row = 1;
  while (row < 25 && cfg.Row(row).find("FENQTRV Trivia Door") == std::string::npos) ++row;
  const int column = static_cast<int>(cfg.Row(row).find("FENQTRV")) + 1;
  auto colour = [&](int offset) { return VtScreen::PcColour(cfg.screen().At(row, column + offset).fg); };
  EXPECT_EQ(colour(0), 12);   // FENQTRV: light red
  EXPECT_EQ(colour(8), 9);    // Trivia Door: light blue
  EXPECT_EQ(colour(21), 11);  // *: light cyan
  EXPECT_TRUE(SameTermios(cfg.termiosAtStart(), cfg.TermiosNow()));
}

TEST(ConfigEndToEnd, AFileErrorStopsWithItsNameOnTheTerminalGivenBack) {
  TempDir dir;
  fs::create_directory(dir / "Node.cfg");
  ConsoleSession cfg({{BuiltProgram("fenqcfg")}, dir.path(), {}});
  ASSERT_TRUE(cfg.WaitForText("Setup configuration file")) << cfg.screen().Text();
  MenuKey(cfg, kRight, "Setup Nodes");
  MenuKey(cfg, "\r", "Node.cfg: cannot be created or opened for writing: Is a directory");
  EXPECT_EQ(cfg.WaitExit(), 1);
  EXPECT_TRUE(SameTermios(cfg.termiosAtStart(), cfg.TermiosNow()));
  const std::string& out = cfg.output();
  const std::size_t restored = out.rfind("\x1b[?1049l");
  const std::size_t message = out.find("Node.cfg: cannot be created or opened for writing: Is a directory");
  ASSERT_NE(message, std::string::npos) << out;
  EXPECT_GT(message, restored) << "the message comes after the terminal was given back";
}

}  // namespace
}  // namespace fenq::test
