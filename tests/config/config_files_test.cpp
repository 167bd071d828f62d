/*
 * Checks the record files FQ.CFG and Node.cfg byte for byte, and how their errors are reported.
 * Word, Padded and SiteRecord build the expected bytes by hand, apart from the code under test, so
 * a mistake shared by encoder and decoder still shows. The tests go from first use and plain
 * saves, through short and odd records, to node records and files that cannot be used. Those that
 * touch the disk work in a TempDir of their own, so their order does not matter.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "config/config_error.h"
#include "config/config_files.h"
#include "tests/config/config_fixture.h"
#include "tests/support/irregular_files.h"

namespace fenq::test {
namespace {

namespace fs = std::filesystem;

// Gives the 16-bit length word low byte first: 300 becomes 2C 01, and -3 wraps to FFFD and becomes
// FD FF.
std::string Word(int value) {
  auto v = static_cast<std::uint16_t>(value);
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

// resize() also cuts, so a text longer than width loses its end and the field's size still holds.
std::string Padded(std::string_view text, std::size_t width, char fill = ' ') {
  std::string s(text);
  s.resize(width, fill);
  return s;
}

// A record built by hand, byte by byte, as another program would store it.
std::string SiteRecord(std::string_view bbs, std::string_view first, std::string_view last, std::string_view spare) {
  // Three fields of 2 + 40 bytes and one of 2 + 3 make 131 bytes, with the length words at offsets
  // 0, 42, 84 and 126. The lengths are taken before padding, so they count the text alone.
  return Word(static_cast<int>(bbs.size())) + Padded(bbs, 40) + Word(static_cast<int>(first.size())) +
         Padded(first, 40) + Word(static_cast<int>(last.size())) + Padded(last, 40) +
         Word(static_cast<int>(spare.size())) + Padded(spare, 3);
}

TEST(ConfigFiles, FirstRunCreatesAnEmptyFqCfgAndGivesEmptyTexts) {
  TempDir dir;
  SiteTexts texts = LoadSiteConfig(dir.path());
  EXPECT_EQ(texts, SiteTexts{});
  ASSERT_TRUE(fs::exists(dir / "FQ.CFG"));
  EXPECT_EQ(fs::file_size(dir / "FQ.CFG"), 0u);
}

// The load first leaves an empty file, so the save has to grow it from nothing to a whole record.
// Unused field bytes are expected to be blanks, not zeros.
TEST(ConfigFiles, SavingEmptyTextsWritesZeroLengthsAndBlankFields) {
  TempDir dir;
  LoadSiteConfig(dir.path());
  SaveSiteConfig(dir.path(), SiteTexts{});
  EXPECT_EQ(dir.Read("FQ.CFG"), SiteRecord("", "", "", ""));
  EXPECT_EQ(fs::file_size(dir / "FQ.CFG"), 131u);
}

TEST(ConfigFiles, SavedTextsLandAtTheirOffsetsAndReadBack) {
  TempDir dir;
  const std::string forty(40, 'N');
  SiteTexts texts{"Test BBS", forty, "Doe", ""};
  SaveSiteConfig(dir.path(), texts);
  const std::string bytes = dir.Read("FQ.CFG");
  ASSERT_EQ(bytes.size(), 131u);
  EXPECT_EQ(bytes, SiteRecord("Test BBS", forty, "Doe", ""));
  // A 40-character name fills its field with no blank after it.
  EXPECT_EQ(bytes.substr(42, 2), Word(40));
  EXPECT_EQ(bytes.substr(44, 40), forty);
  EXPECT_EQ(LoadSiteConfig(dir.path()), texts);
}

// Encoding and decoding in memory shows the cut without a file: 45 characters come back as 40, and
// five in the spare field as three.
TEST(ConfigFiles, ALongerTextIsCutToItsField) {
  SiteTexts texts{std::string(45, 'B'), "", "", "ABCDE"};
  SiteTexts back = DecodeSiteConfig(EncodeSiteConfig(texts));
  EXPECT_EQ(back.BbsName, std::string(40, 'B'));
  EXPECT_EQ(back.Spare, "ABC");
}

TEST(ConfigFiles, SecondRecordOfFqCfgIsKeptByASave) {
  TempDir dir;
  std::string second(131, '\0');
  // Multiplying by the odd number 7 gives 131 different byte values, so a second record that was
  // moved, cut or partly overwritten could not compare equal.
  for (std::size_t i = 0; i < second.size(); ++i) second[i] = static_cast<char>(i * 7 + 1);
  dir.Write("FQ.CFG", SiteRecord("Old BBS", "Ann", "Lee", "") + second);
  SiteTexts texts = LoadSiteConfig(dir.path());
  EXPECT_EQ(texts.BbsName, "Old BBS");
  texts.BbsName = "New BBS";
  SaveSiteConfig(dir.path(), texts);
  const std::string bytes = dir.Read("FQ.CFG");
  // Two records of 131 bytes: the save replaces the first in place and must neither cut the file
  // nor add to it.
  ASSERT_EQ(bytes.size(), 262u);
  EXPECT_EQ(bytes.substr(0, 131), SiteRecord("New BBS", "Ann", "Lee", ""));
  EXPECT_EQ(bytes.substr(131), second);
}

TEST(ConfigFiles, SpareSurvivesASaveWithItsLengthWord) {
  TempDir dir;
  dir.Write("FQ.CFG", SiteRecord("BBS", "Ann", "Lee", "X7"));
  SiteTexts texts = LoadSiteConfig(dir.path());
  EXPECT_EQ(texts.Spare, "X7");
  texts.SysopFirstName = "Bob";
  SaveSiteConfig(dir.path(), texts);
  const std::string bytes = dir.Read("FQ.CFG");
  // Offset 126 is where the spare field's length word begins, after three fields of 42 bytes. The
  // length stays 2 while the text is padded to three bytes.
  EXPECT_EQ(bytes.substr(126, 5), Word(2) + "X7 ");
}

TEST(ConfigFiles, AShortFileGivesEmptyTextsAndASaveWritesAWholeRecordOverIt) {
  TempDir dir;
  // One byte short of a record: even though the names are all there, the load must take nothing
  // from a partial record.
  dir.Write("FQ.CFG", SiteRecord("BBS", "Ann", "Lee", "").substr(0, 130));
  EXPECT_EQ(LoadSiteConfig(dir.path()), SiteTexts{});
  SaveSiteConfig(dir.path(), SiteTexts{"B", "", "", ""});
  EXPECT_EQ(dir.Read("FQ.CFG"), SiteRecord("B", "", "", ""));
}

TEST(ConfigFiles, LengthWordsOutsideTheFieldAreClamped) {
  struct Case {
    const char* intent;
    int length;
    std::string expected;
  } cases[] = {
      {"a negative length word reads as no text", -3, ""},
      {"a length word past the field takes the whole field", 300, Padded("Ann", 40)},
      {"a length word shorter than the text cuts it", 2, "An"},
  };
  for (const Case& c : cases) {
    std::string record = SiteRecord("", "Ann", "", "");
    // Only the first name's length word, at offset 42, is overwritten. The text "Ann" and its
    // blanks stay, so the result depends on the length alone.
    record.replace(42, 2, Word(c.length));
    EXPECT_EQ(DecodeSiteConfig(record).SysopFirstName, c.expected) << c.intent;
  }
  // The node record has its own decoder, so the negative length is tried there too.
  NodeConfig node = DecodeNodeConfig(Word(-1) + Padded("C:\\PCB\\PCBOARD.SYS", 40));
  EXPECT_EQ(DropFilePathText(node), "");
}

TEST(ConfigFiles, AnExistingFileIsFoundWhateverTheCaseOfItsName) {
  TempDir dir;
  dir.Write("fq.cfg", SiteRecord("Lower", "", "", ""));
  EXPECT_EQ(LoadSiteConfig(dir.path()).BbsName, "Lower");
  // A load creates FQ.CFG when it finds none, so its absence shows that the lower-case file was
  // used and no second one made beside it.
  EXPECT_FALSE(fs::exists(dir / "FQ.CFG"));
}

TEST(NodeFile, WritingNodeFiveInANewFileLeavesNodesOneToFourEmpty) {
  TempDir dir;
  NodeFile file;
  file.Open(dir.path());
  EXPECT_EQ(fs::file_size(dir / "Node.cfg"), 0u);
  NodeConfig five;
  SetDropFilePath(five, "/bbs/node5/DOOR.SYS");
  file.WriteNodeConfig(5, five);
  const std::string bytes = dir.Read("Node.cfg");
  // Five node records of 42 bytes make 210, and node 5 starts at 4 * 42 = 168.
  ASSERT_EQ(bytes.size(), 210u);
  EXPECT_EQ(bytes.substr(0, 168), std::string(168, '\0'));
  EXPECT_EQ(bytes.substr(168), Word(19) + Padded("/bbs/node5/DOOR.SYS", 40));
  for (int n = 1; n <= 4; ++n) {
    NodeConfig empty = file.ReadNodeConfig(n);
    // The raw fields are compared, since a node never written holds zeros where a saved one is
    // padded with blanks.
    EXPECT_EQ(empty.DropFilePathLength, 0);
    EXPECT_EQ(empty.DropFilePath, std::string(40, '\0'));
  }
  EXPECT_EQ(DropFilePathText(file.ReadNodeConfig(5)), "/bbs/node5/DOOR.SYS");
  // Past the end of the file: an empty node, and nothing is written.
  EXPECT_EQ(DropFilePathText(file.ReadNodeConfig(255)), "");
  EXPECT_EQ(fs::file_size(dir / "Node.cfg"), 210u);
}

TEST(NodeFile, SetDropFilePathCutsTo40AndCountsWhatIsKept) {
  NodeConfig node;
  SetDropFilePath(node, std::string(41, 'p'));
  EXPECT_EQ(node.DropFilePathLength, 40);
  EXPECT_EQ(node.DropFilePath, std::string(40, 'p'));
  SetDropFilePath(node, "A:");
  // The shorter path must leave none of the 40 characters set before it, and the length drops to
  // 2.
  EXPECT_EQ(EncodeNodeConfig(node), Word(2) + Padded("A:", 40));
}

TEST(ConfigFileErrors, AFailedWriteIsReportedAndNotTakenForASave) {
  TempDir dir;
  // Node.cfg is made and opened before the limit is set, so the later failure comes from writing
  // the record and not from opening the file.
  dir.Write("Node.cfg", "");
  NodeFile nodes;
  nodes.Open(dir.path());
  // Both records, 131 and 42 bytes, are longer than 16, so neither can be written whole.
  FileSizeLimit limit(16);  // as a full disk, the record goes only part-way
  try {
    SaveSiteConfig(dir.path(), SiteTexts{"BBS", "", "", ""});
    FAIL() << "no error";
  } catch (const ConfigFileError& e) {
    EXPECT_NE(std::string(e.what()).find("FQ.CFG: cannot be written: File too large"), std::string::npos) << e.what();
  }
  EXPECT_THROW(nodes.WriteNodeConfig(1, NodeConfig{}), ConfigFileError);
}

// A folder cannot be a record file, a FIFO would hold the utility in open()
// for ever and a device would take every write and keep nothing: none of
// them is taken for the utility's files, and the message names the file.
TEST(ConfigFileErrors, AFileThatIsNoRegularFileStopsWithItsName) {
  // Each case makes the same kind of file under both names, so the site and node code are tried
  // alike. Only the folder is expected to give the system's own error text.
  struct {
    const char* intent;
    std::function<void(const fs::path&)> make;
    const char* reason;
  } cases[] = {
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "Is a directory"},
      {"a FIFO", [](const fs::path& p) { MakeIrregularFile(p, IrregularFile::Fifo); }, "not a regular file"},
      {"a link to /dev/zero", [](const fs::path& p) { MakeIrregularFile(p, IrregularFile::LinkToDevZero); },
       "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.intent);
    TempDir dir;
    c.make(dir / "FQ.CFG");
    c.make(dir / "Node.cfg");
    // The try block is there to check the message; ADD_FAILURE, unlike FAIL, lets the save and
    // node checks below still run.
    try {
      LoadSiteConfig(dir.path());
      ADD_FAILURE() << "FQ.CFG taken";
    } catch (const ConfigFileError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("FQ.CFG: cannot be created or opened for writing: ") + c.reason),
                std::string::npos)
          << e.what();
    }
    // The save is tried without a successful load before it, so it must refuse the file by itself.
    EXPECT_THROW(SaveSiteConfig(dir.path(), SiteTexts{"BBS", "", "", ""}), ConfigFileError);
    NodeFile nodes;
    EXPECT_THROW(nodes.Open(dir.path()), ConfigFileError);
  }
}

TEST(ConfigFileErrors, AReadOnlyFqCfgStopsAtStartUp) {
  // Permission bits do not stop root from opening the file for writing, so the expected error
  // would not come.
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  TempDir dir;
  dir.Write("FQ.CFG", "");
  chmod((dir / "FQ.CFG").c_str(), 0444);
  // Loading alone must fail, although it only needs to read: the sysop learns of the problem
  // before typing anything.
  EXPECT_THROW(LoadSiteConfig(dir.path()), ConfigFileError);
}

}  // namespace
}  // namespace fenq::test
