// The door's own files in its folder, FENQTRV.LOG and DS40.BSV, with a link
// in their place: a link to a regular file is followed, a link to nothing
// never created through (its target could be any file the door's user may
// make, and would get the callers' names or the screen).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "door/session/door_log.h"
#include "door/sysop/dos_shell.h"
#include "tests/door/doorin_fixture.h"
#include "tests/support/pty_harness.h"

namespace fenq::test {
namespace {

namespace fs = std::filesystem;

const std::string kLine = DoorLogLine({2024, 3, 9, 10, 0, 0, 0}, 1, "start");

TEST(DoorLogLinks, ALinkToNothingIsNotCreatedThrough) {
  TempDir dir;
  fs::create_directory(dir / "home");
  fs::create_symlink(dir / "home" / ".bash_login", dir / "FENQTRV.LOG");
  EXPECT_FALSE(AppendDoorLog(dir / "FENQTRV.LOG", kLine));
  EXPECT_FALSE(fs::exists(dir / "home" / ".bash_login"));
  EXPECT_TRUE(fs::is_symlink(dir / "FENQTRV.LOG"));
}

TEST(DoorLogLinks, ALinkToARegularFileIsAppendedThrough) {
  TempDir dir;
  fs::create_directory(dir / "logs");
  dir.Write("logs/fenqtrv.log", "earlier\n");
  fs::create_symlink("logs/fenqtrv.log", dir / "FENQTRV.LOG");
  EXPECT_TRUE(AppendDoorLog(dir / "FENQTRV.LOG", kLine));
  EXPECT_EQ(dir.Read("logs/fenqtrv.log"), "earlier\n" + kLine);
  EXPECT_TRUE(fs::is_symlink(dir / "FENQTRV.LOG"));
}

// The screen file is made in the door's folder, the current directory.
class ScreenFileLinks : public DoorInFixture {
 protected:
  ScreenFileLinks() : saved_(fs::current_path()) {
    fs::current_path(dir.path());
    s.setup.logFile = "FENQTRV.LOG";
  }
  ~ScreenFileLinks() override { fs::current_path(saved_); }
  TempDir dir;

 private:
  fs::path saved_;
};

TEST_F(ScreenFileLinks, ALinkToNothingIsNotCreatedThroughAndTheShellGoesOn) {
  fs::create_directory(dir / "elsewhere");
  fs::create_symlink("elsewhere/DS40.BSV", dir / "DS40.BSV");
  screen.Put(1, 1, 'A', 0x4F);
  SaveScreen(s);
  EXPECT_FALSE(fs::exists(dir / "elsewhere" / "DS40.BSV"));
  EXPECT_EQ(dir.Read("FENQTRV.LOG"),
            "2024-03-09 10:00:00 node -: screen not kept for the shell: DS40.BSV: a link to nothing "
            "(elsewhere/DS40.BSV)\n");
  RestoreScreen(s);
  EXPECT_EQ(screen.At(1, 1), (Cell{'A', 0x4F})) << "the screen model is kept all the same";
  EXPECT_TRUE(fs::is_symlink(dir / "DS40.BSV")) << "the link is left as it was";
}

TEST_F(ScreenFileLinks, ALinkToARegularFileIsWrittenThereAndStays) {
  fs::create_directory(dir / "ram");
  dir.Write("ram/screen.bsv", "");
  fs::create_symlink("ram/screen.bsv", dir / "DS40.BSV");
  screen.Put(1, 1, 'A', 0x4F);
  SaveScreen(s);
  EXPECT_EQ(fs::file_size(dir / "ram" / "screen.bsv"), 4000u);
  screen.ClearAll();
  RestoreScreen(s);
  EXPECT_EQ(screen.At(1, 1), (Cell{'A', 0x4F}));
  EXPECT_TRUE(fs::is_symlink(dir / "DS40.BSV"));
  EXPECT_TRUE(fs::exists(dir / "ram" / "screen.bsv"));
}

}  // namespace
}  // namespace fenq::test
