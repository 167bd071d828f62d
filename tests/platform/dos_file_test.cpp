#include "platform/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/irregular_files.h"

namespace fenq {
namespace {

namespace fs = std::filesystem;

class DosFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("fenq-dosfile-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  void Write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
  fs::path dir;
};

TEST_F(DosFileTest, NamesMatchWithoutRegardToCase) {
  Write(dir / "Trv1.Dat", "x");
  EXPECT_EQ(ResolveCaseInsensitive(dir / "TRV1.DAT"), dir / "Trv1.Dat");
  EXPECT_EQ(ResolveCaseInsensitive(dir / "trv1.dat"), dir / "Trv1.Dat");
  EXPECT_EQ(ResolveCaseInsensitive(dir / "none.dat"), dir / "none.dat");
}

TEST_F(DosFileTest, ExactNameWinsOverACaseVariant) {
  Write(dir / "a.cfg", "1");
  Write(dir / "A.CFG", "2");
  EXPECT_EQ(ResolveCaseInsensitive(dir / "A.CFG"), dir / "A.CFG");
}

TEST_F(DosFileTest, OpeningCreatesEmptyAndReadsPastTheEndAsZeros) {
  RecordFile f;
  ASSERT_TRUE(f.Open(dir / "new.dat", 65));
  EXPECT_TRUE(fs::exists(dir / "new.dat"));
  EXPECT_EQ(f.SizeBytes(), 0);
  EXPECT_EQ(f.Read(3), std::string(65, '\0'));
}

TEST_F(DosFileTest, RecordsAreFixedLengthAndPartialRecordsZeroFilled) {
  RecordFile f;
  ASSERT_TRUE(f.Open(dir / "r.dat", 4));
  ASSERT_TRUE(f.Write(2, "abcdef"));  // cut to the record length
  EXPECT_EQ(f.SizeBytes(), 8);
  EXPECT_EQ(f.Read(1), std::string(4, '\0'));
  EXPECT_EQ(f.Read(2), "abcd");
  Write(dir / "p.dat", "abcdefg");
  RecordFile p;
  ASSERT_TRUE(p.Open(dir / "P.DAT", 4));
  EXPECT_EQ(p.Read(2), std::string("efg\0", 4));
}

TEST_F(DosFileTest, AtomicReplaceKeepsPermissionsAndLeavesNoTemporary) {
  Write(dir / "DOOR.SYS", "old");
  chmod((dir / "DOOR.SYS").c_str(), 0640);
  std::string error;
  ASSERT_TRUE(ReplaceFileAtomically(dir / "DOOR.SYS", "new", &error)) << error;
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(dir / "DOOR.SYS", bytes));
  EXPECT_EQ(bytes, "new");
  struct stat st {};
  stat((dir / "DOOR.SYS").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(DosFileTest, FailedReplaceLeavesTheOldFile) {
  Write(dir / "DOOR.SYS", "old");
  EXPECT_FALSE(ReplaceFileAtomically(dir / "missing-folder" / "DOOR.SYS", "new"));
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(dir / "DOOR.SYS", bytes));
  EXPECT_EQ(bytes, "old");
}

// What a writer killed before its rename left is removed by the next write
// of the same file; nothing else beside it is touched.
TEST_F(DosFileTest, ReplacingRemovesOnlyThisFilesLeftoverTemporaries) {
  Write(dir / "DOOR.SYS", "old");
  const char* leftovers[] = {".DOOR.SYS.fenq-a1B2c3", ".DOOR.SYS.fenq-zzzzzz"};
  const char* kept[] = {".DOOR.SYS.bak", ".DOOR.SYS.fenq-abc", ".DOOR.SYS.fenq-abcdefg", ".CALLINFO.BBS.fenq-a1B2c3",
                        "DOOR.SYS.fenq-a1B2c3"};
  for (const char* name : leftovers) Write(dir / name, "half");
  for (const char* name : kept) Write(dir / name, "host's");
  ASSERT_TRUE(ReplaceFileAtomically(dir / "DOOR.SYS", "new"));
  for (const char* name : leftovers) EXPECT_FALSE(fs::exists(dir / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
}

// A writer without root's privileges (older kernels let only those link an
// unnamed file by its descriptor) replaces its own file by a rename too.
TEST_F(DosFileTest, AnUnprivilegedWriterReplacesAndLeavesNoTemporary) {
  Write(dir / "NODE1.CFG", "old");
  if (geteuid() == 0) {
    ASSERT_EQ(chown((dir / "NODE1.CFG").c_str(), 65534, 65534), 0);
  }
  chmod(dir.c_str(), 0777);
  struct stat before {};
  stat((dir / "NODE1.CFG").c_str(), &before);
  pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    _exit(ReplaceFileAtomically(dir / "NODE1.CFG", "new") ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(dir / "NODE1.CFG", bytes));
  EXPECT_EQ(bytes, "new");
  struct stat after {};
  stat((dir / "NODE1.CFG").c_str(), &after);
  EXPECT_NE(after.st_ino, before.st_ino) << "replaced by a rename, not rewritten";
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// A folder the writer may not write, and a link there in the file's place
// (someone who may write the folder put it there): the rewrite in place
// opens the name itself, never the file it points at.
TEST_F(DosFileTest, ARewriteInPlaceNeverWritesThroughALink) {
  Write(dir / "victim", "precious");
  chmod((dir / "victim").c_str(), 0666);
  fs::create_directory(dir / "node");
  fs::create_symlink(dir / "victim", dir / "node" / "T.DAT");
  chmod((dir / "node").c_str(), 0555);
  pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    std::string error;
    if (ReplaceFileAtomically(dir / "node" / "T.DAT", "new", &error)) _exit(1);
    _exit(error.find("symbolic link") == std::string::npos ? 3 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  chmod((dir / "node").c_str(), 0755);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(dir / "victim", bytes));
  EXPECT_EQ(bytes, "precious");
  EXPECT_TRUE(fs::is_symlink(dir / "node" / "T.DAT"));
}

TEST_F(DosFileTest, ATargetThatIsNoRegularFileIsNotReplaced) {
  ASSERT_EQ(mkfifo((dir / "DOOR.SYS").c_str(), 0666), 0);
  std::string error;
  EXPECT_FALSE(ReplaceFileAtomically(dir / "DOOR.SYS", "new", &error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_fifo(dir / "DOOR.SYS"));
}

// Every input file must be a regular file, opened without ever waiting. A
// FIFO and a link to /dev/zero are refused at once by each way of opening
// one, also for a user who may only read them: a record file then falls back
// to opening for reading, which on a FIFO waits for a writer. The child ends
// by SIGALRM, failing the test, should anything wait.
TEST_F(DosFileTest, FilesThatAreNoRegularFilesAreRefusedAtOnce) {
  for (test::IrregularFile kind : test::kIrregularFiles) {
    SCOPED_TRACE(test::IrregularFileName(kind));
    const fs::path in = dir / "IN.DAT";
    test::MakeIrregularFile(in, kind);
    chmod(in.c_str(), 0644);
    for (bool otherUser : {false, true}) {
      pid_t child = fork();
      if (child == 0) {
        alarm(10);
        if (otherUser && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(9);
        std::string bytes, why;
        if (ReadWholeFile(in, bytes, &why) || why != kNotARegularFile) _exit(1);
        RecordFile f;
        if (f.Open(in, 65)) _exit(2);
        if (OpenRegularFile(in, O_RDONLY, &why) >= 0 || why != kNotARegularFile) _exit(3);
        _exit(0);
      }
      int status = 0;
      waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << (otherUser ? "as another user: " : "") << "status " << status;
    }
  }
}

TEST_F(DosFileTest, AWholeFileIsReadOnlyUpToItsBound) {
  Write(dir / "BIG.TXT", std::string(100, 'x'));
  std::string bytes, why;
  EXPECT_TRUE(ReadWholeFile(dir / "BIG.TXT", bytes, &why, 100));
  EXPECT_EQ(bytes.size(), 100u);
  EXPECT_FALSE(ReadWholeFile(dir / "BIG.TXT", bytes, &why, 99));
  EXPECT_EQ(why, kFileTooLarge);
  EXPECT_TRUE(bytes.empty());
}

}  // namespace
}  // namespace fenq
