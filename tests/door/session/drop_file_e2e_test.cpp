// fenqtrv started by a host on each layout's drop file for a caller at the
// host's own keyboard: the caller quits from the menu and the host finds its
// file rewritten in the layout it wrote.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "door/dropfiles/drop_file_lines.h"
#include "tests/door/drop_file_fixture.h"
#include "tests/support/irregular_files.h"
#include "tests/support/pty_harness.h"

namespace fenq::test {
namespace {

namespace fs = std::filesystem;

struct EndToEndCase {
  const char* intent;
  const char* fixture;
  const char* dropFileName;  // as the host names it; the interface follows from it
  const char* option;        // on the door's command line, or ""
  std::function<void(const std::string& original, const std::string& after)> check;
};

std::vector<std::string> LinesOf(const std::string& bytes) {
  std::vector<std::string> out;
  for (auto line : SplitLines(bytes).lines) out.emplace_back(line);
  return out;
}

// The minutes left as written at the end: the whole grant, or a minute less
// when the clock turned a minute during the run.
bool MinutesNear(const std::string& written, int granted) {
  return written == " " + std::to_string(granted) + " " || written == " " + std::to_string(granted - 1) + " ";
}

// The host's " 0" flags come back left-justified; nothing else changes in a
// session with no credit and no sysop key.
std::string WithFlagsRewritten(std::string record) {
  for (std::size_t at : {0, 2, 4, 6})
    if (record.substr(at, 2) == " 0") record.replace(at, 2, "0 ");
  return record;
}

const EndToEndCase kCases[] = {
    {"PCBOARD.SYS of PCBoard 14.x", "pcboard14_local.sys", "PCBOARD.SYS", "",
     [](const std::string& original, const std::string& after) { EXPECT_EQ(after, WithFlagsRewritten(original)); }},
    {"PCBOARD.SYS of PCBoard 12.x", "pcboard12_local.sys", "PCBOARD.SYS", "PCB121",
     [](const std::string& original, const std::string& after) {
       ASSERT_EQ(after.size(), 128u);
       float seconds;
       std::memcpy(&seconds, after.data() + 76, 4);
       EXPECT_TRUE(seconds == 1800 || seconds == 1740) << seconds;
       EXPECT_EQ(after.substr(0, 76), WithFlagsRewritten(original).substr(0, 76));
       EXPECT_EQ(after.substr(80), original.substr(80));
     }},
    {"DOOR.SYS", "doorsys_local_mixed.sys", "DOOR.SYS", "",
     [](const std::string&, const std::string& after) {
       auto lines = LinesOf(after);
       ASSERT_EQ(lines.size(), 31u);
       EXPECT_EQ(SplitLines(after).lineEnd, "\r\n");  // the first line's end, for every line
       EXPECT_EQ(after.find("\r\n\n"), std::string::npos);
       EXPECT_EQ(lines[0], "COM0:");
       EXPECT_EQ(lines[1], " 0 ");
       EXPECT_EQ(lines[9], "Gandalf");
       EXPECT_TRUE(MinutesNear(lines[18], 45)) << lines[18];
       EXPECT_EQ(lines[30], " 2048 ");
     }},
    {"door.sys in lower case, as Linux hosts write it: read and written as DOOR.SYS", "doorsys_local_mixed.sys",
     "door.sys", "",
     [](const std::string& original, const std::string& after) {
       auto lines = LinesOf(after);
       ASSERT_EQ(lines.size(), 31u) << "not a 128-byte record over the host's text file";
       EXPECT_EQ(lines[0], LinesOf(original)[0]);
       EXPECT_EQ(lines[9], "Gandalf");
       EXPECT_TRUE(MinutesNear(lines[18], 45)) << lines[18];
     }},
    {"CALLINFO.BBS", "callinfo_local_lf.bbs", "CALLINFO.BBS", "",
     [](const std::string& original, const std::string& after) {
       auto lines = LinesOf(after);
       ASSERT_EQ(lines.size(), 29u);
       EXPECT_EQ(after.find('\r'), std::string::npos);  // LF only, as written
       EXPECT_EQ(lines[0], "Sysop");
       EXPECT_TRUE(MinutesNear(lines[4], 60)) << lines[4];
       EXPECT_EQ(lines[10], LinesOf(original)[10]);
       EXPECT_EQ(lines[26], " 7");
       EXPECT_EQ(lines[27], "LOCAL");
       EXPECT_EQ(lines[28], "COM2");
     }},
    {"DORINFO1.DEF", "dorinfo1_local.def", "DORINFO1.DEF", "",
     [](const std::string& original, const std::string& after) {
       auto lines = LinesOf(after);
       auto before = LinesOf(original);
       ASSERT_EQ(lines.size(), 12u);
       for (std::size_t n : {0, 1, 2, 3, 4, 6, 7}) EXPECT_EQ(lines[n], before[n]);
       EXPECT_TRUE(MinutesNear(lines[11], 45)) << lines[11];
     }},
};

TEST(DropFileEndToEnd, TheCallerQuitsAndTheHostFindsItsFileRewritten) {
  const std::string door = BuiltProgram("fenqtrv");
  if (!fs::exists(door)) GTEST_SKIP() << "fenqtrv is not built";
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.intent);
    TempDir dir;
    const std::string original = FixtureBytes(c.fixture);
    dir.Write(c.dropFileName, original);
    dir.Write("DOOR.CFG", (dir / c.dropFileName).string() + "\r\nThe Board\r\nJane\r\nDoe\r\n");
    std::vector<std::string> argv{door, "DOOR.CFG"};
    if (*c.option) argv.emplace_back(c.option);
    ConsoleSession trv({argv, dir.path(), {}});
    ASSERT_TRUE(trv.WaitForText("Press any key to continue")) << trv.screen().Text();
    trv.Type(" ");
    ASSERT_TRUE(trv.WaitForText("Quit Game")) << trv.screen().Text();
    trv.Type("q");
    ASSERT_EQ(trv.WaitExit(20s), 0);
    c.check(original, dir.Read(c.dropFileName));
  }
}

// While the caller plays, someone who may write the node's folder (here the
// test, a second process beside the door) swaps DOOR.SYS for a link to a
// file of theirs to have it overwritten. The session ends as usual; the
// link and its target are left as they are, and the log says why.
TEST(DropFileEndToEnd, ADropFileSwappedForALinkMidSessionIsNotWrittenThrough) {
  const std::string door = BuiltProgram("fenqtrv");
  if (!fs::exists(door)) GTEST_SKIP() << "fenqtrv is not built";
  TempDir dir;
  TempDir elsewhere;
  const std::string precious = "root:x:0:0:root:/root:/bin/sh\n";
  elsewhere.Write("passwd", precious);
  dir.Write("DOOR.SYS", FixtureBytes("doorsys_local_mixed.sys"));
  dir.Write("DOOR.CFG", (dir / "DOOR.SYS").string() + "\r\nThe Board\r\nJane\r\nDoe\r\n");
  ConsoleSession trv({{door, "DOOR.CFG"}, dir.path(), {}});
  ASSERT_TRUE(trv.WaitForText("Press any key to continue")) << trv.screen().Text();
  trv.Type(" ");
  ASSERT_TRUE(trv.WaitForText("Quit Game")) << trv.screen().Text();
  fs::remove(dir / "DOOR.SYS");
  fs::create_symlink(elsewhere / "passwd", dir / "DOOR.SYS");
  trv.Type("q");
  ASSERT_EQ(trv.WaitExit(20s), 0);
  EXPECT_EQ(elsewhere.Read("passwd"), precious);
  EXPECT_TRUE(fs::is_symlink(dir / "DOOR.SYS"));
  const std::string log = dir.Read("FENQTRV.LOG");
  EXPECT_NE(log.find("drop file not written back: " + (fs::canonical(dir.path()) / "DOOR.SYS").string() +
                     " is a symbolic link now, not the file read at the start"),
            std::string::npos)
      << log;
}

// The door started on a FIFO or a link to /dev/zero in place of its door
// configuration file or its drop file: a message and exit code 0, at once,
// and the host's file is left as it is.
TEST(DropFileEndToEnd, AnInputFileThatIsNoRegularFileEndsTheStartInOrder) {
  const std::string door = BuiltProgram("fenqtrv");
  if (!fs::exists(door)) GTEST_SKIP() << "fenqtrv is not built";
  for (const char* which : {"DOOR.CFG", "DOOR.SYS"}) {
    for (IrregularFile kind : kIrregularFiles) {
      SCOPED_TRACE(std::string(which) + " as " + IrregularFileName(kind));
      TempDir dir;
      dir.Write("DOOR.SYS", FixtureBytes("doorsys_local_mixed.sys"));
      dir.Write("DOOR.CFG", (dir / "DOOR.SYS").string() + "\r\nThe Board\r\nJane\r\nDoe\r\n");
      MakeIrregularFile(dir / which, kind);
      ConsoleSession trv({{door, "DOOR.CFG"}, dir.path(), {}});
      EXPECT_TRUE(trv.WaitForText("is not a regular file!")) << trv.screen().Text();
      EXPECT_EQ(trv.WaitExit(), 0);
    }
  }
}

}  // namespace
}  // namespace fenq::test
