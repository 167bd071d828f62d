// The program's own files and the links in their place: followed to a
// regular file, never created through, refused for anything else.
#include "platform/own_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/dos_file.h"
#include "tests/support/pty_harness.h"
#include "tests/support/test_names.h"

namespace fenq {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

struct LinkCase {
  const char* intent;
  std::function<void(const TempDir&)> make;  // puts something at "OWN.DAT" (and around it)
  bool opens;
  const char* file;  // the file opened, in the folder; "" when refused
  const char* why;   // part of the reason when refused
};

const LinkCase kLinkCases[] = {
    {"a name not there yet is created in the folder", [](const TempDir&) {}, true, "OWN.DAT", ""},
    {"a regular file is opened", [](const TempDir& d) { d.Write("OWN.DAT", "x"); }, true, "OWN.DAT", ""},
    {"the name is found in any case", [](const TempDir& d) { d.Write("own.dat", "x"); }, true, "own.dat", ""},
    {"a link to a regular file leads to it",
     [](const TempDir& d) {
       fs::create_directory(d / "shared");
       d.Write("shared/TABLE.DAT", "x");
       fs::create_symlink("shared/TABLE.DAT", d / "OWN.DAT");
     },
     true, "shared/TABLE.DAT", ""},
    {"a chain of links leads to the file at its end",
     [](const TempDir& d) {
       d.Write("END.DAT", "x");
       fs::create_symlink(d / "END.DAT", d / "MIDDLE.DAT");
       fs::create_symlink("MIDDLE.DAT", d / "OWN.DAT");
     },
     true, "END.DAT", ""},
    {"a link to nothing is refused and its target not made",
     [](const TempDir& d) { fs::create_symlink(d / "gone" / "..", d / "OWN.DAT"); }, false, "", "a link to nothing"},
    {"a link to nothing in the folder itself",
     [](const TempDir& d) { fs::create_symlink("TARGET.DAT", d / "OWN.DAT"); }, false, "", "a link to nothing"},
    {"a link to a folder", [](const TempDir& d) { fs::create_symlink(d.path(), d / "OWN.DAT"); }, false, "",
     "not a regular file"},
    {"a link to a device", [](const TempDir& d) { fs::create_symlink("/dev/zero", d / "OWN.DAT"); }, false, "",
     "not a regular file"},
    {"a link that leads round in a circle",
     [](const TempDir& d) {
       fs::create_symlink("B.DAT", d / "OWN.DAT");
       fs::create_symlink("OWN.DAT", d / "B.DAT");
     },
     false, "", "circle"},
    {"a folder in the file's place", [](const TempDir& d) { fs::create_directory(d / "OWN.DAT"); }, false, "",
     "not a regular file"},
};

class OwnFileLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(OwnFileLinks, OpenOrRefuse) {
  const LinkCase& c = GetParam();
  TempDir dir;
  c.make(dir);
  const auto before = std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator());
  fs::path opened;
  std::string why;
  int fd = OpenOwnFile(dir / "OWN.DAT", O_RDWR | O_CREAT, &opened, &why);
  if (c.opens) {
    ASSERT_GE(fd, 0) << why;
    EXPECT_EQ(opened, fs::canonical(dir / c.file));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(opened)));
    close(fd);
  } else {
    EXPECT_LT(fd, 0);
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), before)
        << "nothing made in the folder";
    EXPECT_FALSE(fs::exists(dir / "TARGET.DAT"));
  }
  fs::path resolved;
  EXPECT_EQ(ResolveOwnFile(dir / "OWN.DAT", resolved, &why), c.opens);
}

INSTANTIATE_TEST_SUITE_P(Cases, OwnFileLinks, ::testing::ValuesIn(kLinkCases),
                         [](const ::testing::TestParamInfo<LinkCase>& c) {
                           return test::NameFromIntent(c.param.intent);
                         });

// A second local user who may write the folder puts a link there, to a file
// of the door's user: the door does not follow it. Root makes the link of
// another user here.
TEST(OwnFile, ALinkOfAnotherUserIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can make a link of another user";
  TempDir dir;
  dir.Write("VICTIM", "the door user's own file");
  fs::create_symlink(dir / "VICTIM", dir / "FENQTRV.LOG");
  ASSERT_EQ(lchown((dir / "FENQTRV.LOG").c_str(), 65534, 65534), 0);
  std::string why;
  EXPECT_LT(OpenOwnFile(dir / "FENQTRV.LOG", O_WRONLY | O_APPEND | O_CREAT, nullptr, &why), 0);
  EXPECT_NE(why.find("a link of another user (uid 65534)"), std::string::npos) << why;
  // The owner of the folder may: a host's node folder with the host's links.
  ASSERT_EQ(chown(dir.path().c_str(), 65534, 65534), 0);
  int fd = OpenOwnFile(dir / "FENQTRV.LOG", O_WRONLY | O_APPEND | O_CREAT, nullptr, &why);
  EXPECT_GE(fd, 0) << why;
  if (fd >= 0) close(fd);
}

// A record file opened through a link keeps the target as its path, so a
// later replacement goes where the link led, and the link stays a link.
TEST(OwnFile, ARecordFileThroughALinkIsReplacedAtItsTarget) {
  TempDir dir;
  fs::create_directory(dir / "shared");
  dir.Write("shared/Trv1.Dat", "old");
  fs::create_symlink("shared/Trv1.Dat", dir / "Trv1.Dat");
  RecordFile f;
  ASSERT_TRUE(f.Open(dir / "Trv1.Dat", 65));
  EXPECT_EQ(f.path(), fs::canonical(dir / "shared" / "Trv1.Dat"));
  ASSERT_TRUE(ReplaceFileAtomically(f.path(), "new"));
  EXPECT_TRUE(fs::is_symlink(dir / "Trv1.Dat"));
  EXPECT_EQ(dir.Read("Trv1.Dat"), "new");
}

}  // namespace
}  // namespace fenq
