#include "platform/dos_file.h"

#include <sys/stat.h>

#include <fstream>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace fenq
