// `cmake --install` into a temporary prefix: the layout a sysop finds, and
// the sample door folder played from the installed tree alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/dos_file.h"
#include "tests/package/run_program.h"
#include "tests/support/local_game.h"
#include "tests/support/pty_harness.h"

namespace fenq::test {
namespace {

namespace fs = std::filesystem;

// Paths are relative to root and kept in a set, because directory iteration has no fixed order.
// Directories themselves are left out, so an empty one goes unnoticed.
std::set<std::string> FilesUnder(const fs::path& root) {
  std::set<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (!entry.is_directory()) out.insert(fs::relative(entry.path(), root).string());
  return out;
}

// Any other file added to the install rules must be added to this list, or the layout test fails.
// Only the pictures are looked up, in the source's docs folder, so a new .png there is expected
// without an edit here.
std::set<std::string> ExpectedFiles() {
  std::set<std::string> files = {
      "bin/fenqtrv",
      "bin/fenqcfg",
      "bin/fenqnode",
      "bin/fenqquest",
      "share/fenq/FTRV1.DAT",
      "share/fenq/questions.txt",
      "share/fenq/fenqtrv.sh",
      "share/fenq/sample/NODE1.CFG",
      "share/fenq/sample/DOOR.SYS",
      "share/fenq/systemd/fenq.socket",
      "share/fenq/systemd/fenq@.service",
      "share/fenq/systemd/fenq-utf8.socket",
      "share/fenq/systemd/fenq-utf8@.service",
      "share/man/man6/fenqtrv.6",
      "share/man/man1/fenqcfg.1",
      "share/man/man1/fenqnode.1",
      "share/man/man1/fenqquest.1",
      "share/doc/fenq/README.md",
      "share/doc/fenq/LICENSE",
  };
  for (const auto& entry : fs::directory_iterator(fs::path(FENQ_SOURCE_DIR) / "docs"))
    if (entry.path().extension() == ".png") files.insert("share/doc/fenq/docs/" + entry.path().filename().string());
  return files;
}

// Installs once for the whole suite. GoogleTest builds a new fixture object for each test, so the
// prefix and the result of the install are static. The tests share that one tree and must only
// read it: a file left in it would break the exact comparison of the layout, depending on the
// order they run in.
class InstalledTree : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix_ = new TempDir;
    // A failed install does not stop the suite here; its status is kept, and each test asserts it
    // before looking at the tree.
    install_ =
        new ProgramRun(RunProgram({FENQ_CMAKE, "--install", FENQ_BUILD_DIR, "--prefix", prefix_->path().string()}));
  }
  static void TearDownTestSuite() {
    delete install_;
    delete prefix_;
  }
  static fs::path At(const std::string& relative) { return prefix_->path() / relative; }

  static TempDir* prefix_;
  static ProgramRun* install_;
};

TempDir* InstalledTree::prefix_ = nullptr;
ProgramRun* InstalledTree::install_ = nullptr;

TEST_F(InstalledTree, HoldsThePrograms_TheDoorsFiles_TheManualsAndTheDocs) {
  ASSERT_EQ(install_->status, 0) << install_->output << install_->errors;
  // Comparing whole sets catches a file too many as well as one missing.
  EXPECT_EQ(FilesUnder(prefix_->path()), ExpectedFiles());
  // The list of names says nothing of permissions, so a lost execute bit would show only here.
  for (const char* program : {"bin/fenqtrv", "bin/fenqcfg", "bin/fenqnode", "bin/fenqquest", "share/fenq/fenqtrv.sh"})
    EXPECT_EQ(access(At(program).c_str(), X_OK), 0) << program << " is executable";
}

TEST_F(InstalledTree, FilesAreTheBuildsAndTheSources) {
  ASSERT_EQ(install_->status, 0);
  std::string installed, built, page;
  ASSERT_TRUE(ReadWholeFile(At("share/fenq/FTRV1.DAT"), installed));
  ASSERT_TRUE(ReadWholeFile(fs::path(FENQ_BUILD_DIR) / "FTRV1.DAT", built));
  EXPECT_EQ(installed, built);
  // The installed fenqquest checks the installed question file, so this also shows that the
  // program runs from its new place.
  ProgramRun check = RunProgram({At("bin/fenqquest").string(), "check", At("share/fenq/FTRV1.DAT").string()});
  EXPECT_EQ(check.status, 0) << check.errors;
  ASSERT_TRUE(ReadWholeFile(At("share/man/man6/fenqtrv.6"), page));
  EXPECT_NE(page.find("\"FENQ Trivia " FENQ_VERSION "\""), std::string::npos) << "the version filled in";
  // Looks for any '@' at all, so the manual page cannot contain one for another purpose, such as a
  // mail address, without failing here.
  EXPECT_EQ(page.find('@'), std::string::npos) << "no placeholder left";
  ProgramRun version = RunProgram({At("bin/fenqtrv").string(), "--version"});
  EXPECT_EQ(version.output, "fenqtrv (FENQ Trivia) " FENQ_VERSION "\n");
}

// The README's set-up, from the installed tree alone: a folder, the
// question file and the sample folder copied in, the door started on the
// sample's configuration. Its DOOR.SYS names COM0:, a caller at the
// console, so the door plays locally and writes the drop file back.
TEST_F(InstalledTree, TheSampleDoorFolderPlaysALocalNode) {
  ASSERT_EQ(install_->status, 0);
  // The door writes into the folder it runs in, so it gets a copy outside the prefix and the
  // installed sample stays as it was.
  TempDir door;
  fs::copy_file(At("share/fenq/FTRV1.DAT"), door / "FTRV1.DAT");
  for (const auto& entry : fs::directory_iterator(At("share/fenq/sample")))
    fs::copy_file(entry.path(), door.path() / entry.path().filename());

  ProgramOptions options;
  options.argv = {At("bin/fenqtrv").string(), "NODE1.CFG"};
  options.cwd = door.path();
  ConsoleSession node(options);
  LocalGame game;
  game.atTitle = [](const VtScreen& screen) {
    EXPECT_TRUE(screen.Contains("Sample Caller")) << "the status line names the sample's caller";
  };
  // A fatal assertion inside a helper function returns only from that helper; the macro makes it
  // end this test too, before the wait for an exit that might not come.
  ASSERT_NO_FATAL_FAILURE(PlayLocalGame(node, game));
  EXPECT_EQ(node.WaitExit(), 0);
  // The files are looked at only after the exit, when the door can no longer be writing them.
  std::string drop;
  ASSERT_TRUE(ReadWholeFile(door / "DOOR.SYS", drop));
  EXPECT_EQ(drop.rfind("COM0:\r\n", 0), 0u) << "written back in its own layout";
  // Neither the question file nor the sample folder brings a Trv1.Dat, so the door must have
  // created it during this game.
  EXPECT_TRUE(fs::exists(door / "Trv1.Dat")) << "the game's score was kept";
}

}  // namespace
}  // namespace fenq::test
