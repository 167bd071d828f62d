#include "platform/folder_names.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/dos_file.h"
#include "tests/support/pty_harness.h"

namespace fenq {
namespace {

namespace fs = std::filesystem;

class FolderNamesTest : public ::testing::Test {
 protected:
  void Write(const std::string& name) { dir.Write(name, "x"); }
  test::TempDir dir;
};

// At the start the names come from one read of the folder, and are matched
// as without it: the exact name first, else any case of it.
TEST_F(FolderNamesTest, TheStartsNamesMatchWithoutRegardToCase) {
  Write("Trv1.Dat");
  Write("a.cfg");
  Write("A.CFG");
  struct Case {
    const char* asked;
    std::optional<std::string> found;
  } cases[] = {
      {"TRV1.DAT", "Trv1.Dat"}, {"trv1.dat", "Trv1.Dat"},  {"Trv1.Dat", "Trv1.Dat"},   {"A.CFG", "A.CFG"},
      {"a.cfg", "a.cfg"},       {"trv1.da", std::nullopt}, {"none.dat", std::nullopt},
  };
  FolderNamesAtStart start;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    std::optional<fs::path> expected;
    if (c.found) expected = dir / *c.found;
    EXPECT_EQ(FindCaseInsensitive(dir / c.asked), expected);
  }
  EXPECT_EQ(ResolveCaseInsensitive(dir / "none.dat"), dir / "none.dat");
}

// The names are held for the start only: a file a sysop or another node
// puts there afterwards is found, in any case.
TEST_F(FolderNamesTest, AFileMadeAfterTheStartIsFound) {
  {
    FolderNamesAtStart start;
    EXPECT_EQ(FindCaseInsensitive(dir / "FENQTRV.LOG"), std::nullopt);
  }
  Write("fenqtrv.log");
  EXPECT_EQ(FindCaseInsensitive(dir / "FENQTRV.LOG"), dir / "fenqtrv.log");
  // A later start reads the folder again.
  FolderNamesAtStart again;
  EXPECT_EQ(FindCaseInsensitive(dir / "FENQTRV.LOG"), dir / "fenqtrv.log");
}

// A start nested in another (the door's own inside the game's) keeps the
// outer one's names, and leaves them held when it ends.
TEST_F(FolderNamesTest, AnInnerStartAddsNothing) {
  FolderNamesAtStart outer;
  EXPECT_EQ(FindCaseInsensitive(dir / "SCORES.DAT"), std::nullopt);
  { FolderNamesAtStart inner; }
  Write("scores.dat");
  EXPECT_EQ(FindCaseInsensitive(dir / "SCORES.DAT"), std::nullopt);
}

// The leftovers of killed writers, found from the start's names, are looked
// at as they are now: one removed meanwhile is not counted, one still there
// is removed, and the host's own files beside them are left.
TEST_F(FolderNamesTest, TemporariesFromTheStartsNamesAreCheckedOnDisk) {
  Write("DOOR.SYS");
  Write(".DOOR.SYS.fenq-a1B2c3");
  Write(".SCORES.DAT.fenq-zzzzzz");
  Write(".SCORES.DAT.fenq-abc");
  FolderNamesAtStart start;
  EXPECT_TRUE(HasStaleTemporaries(dir / "DOOR.SYS"));
  fs::remove(dir / ".DOOR.SYS.fenq-a1B2c3");
  EXPECT_FALSE(HasStaleTemporaries(dir / "DOOR.SYS"));

  EXPECT_TRUE(HasStaleTemporaries(dir / "SCORES.DAT"));
  RemoveStaleTemporaries(dir / "SCORES.DAT");
  EXPECT_FALSE(fs::exists(dir / ".SCORES.DAT.fenq-zzzzzz"));
  EXPECT_TRUE(fs::exists(dir / ".SCORES.DAT.fenq-abc"));
  EXPECT_FALSE(HasStaleTemporaries(dir / "SCORES.DAT"));
}

}  // namespace
}  // namespace fenq
