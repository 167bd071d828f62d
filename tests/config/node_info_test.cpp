/*
 * Checks how WriteDoorConfig turns the saved site texts and one node's drop-file path into a text
 * file such as NODE3.CFG. The tests that call it work in temporary folders, which they first fill
 * with FQ.CFG and Node.cfg through SaveSiteConfig and SaveNode, or with files made unusable on
 * purpose. A refusal has to carry a message naming the cause and must leave no output file behind.
 */
#include "tools/node/node_info.h"

#include <filesystem>
#include <functional>
#include <optional>

#include <gtest/gtest.h>
#include "config/config_files.h"

#include "tests/support/irregular_files.h"
#include "tests/support/pty_harness.h"

namespace fenq::test {
namespace {

namespace fs = std::filesystem;

void SaveNode(const TempDir& dir, int node, std::string_view path) {
  NodeFile f;
  f.Open(dir.path());
  NodeConfig n;
  SetDropFilePath(n, path);
  f.WriteNodeConfig(node, n);
}

TEST(NodeInfo, NodeNumbersAreDecimal1To255) {
  struct Case {
    const char* text;
    std::optional<int> node;
  } cases[] = {{"1", 1},   {"255", 255}, {"007", 7}, {"0", {}},  {"256", {}},        {"", {}},
               {"-1", {}}, {"+3", {}},   {"3x", {}}, {" 3", {}}, {"99999999999", {}}};
  // Leading zeros pass, so 007 is 7, while a sign, a blank or a trailing letter gives no value.
  // The last text is too large for a 32-bit int and must give no value either, not a wrapped
  // number.
  for (const Case& c : cases) EXPECT_EQ(ParseNodeNumber(c.text), c.node) << '"' << c.text << '"';
}

TEST(NodeInfo, WritesTheFourLinesOfTheNode) {
  TempDir dir;
  SaveSiteConfig(dir.path(), SiteTexts{"Test BBS", "Jane", "Doe", "X"});
  SaveNode(dir, 3, "/srv/bbs/node3/DOOR.SYS");
  // Node 1 is written after node 3, so the test also shows that filling in an earlier record
  // leaves a later one intact.
  SaveNode(dir, 1, "/srv/bbs/node1/DOOR.SYS");
  NodeInfoResult r = WriteDoorConfig(dir.path(), 3);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.written, dir / "NODE3.CFG");
  // The path comes first, then the BBS name, first name and last name, each ended by CR LF; the
  // fourth site text, X, is left out.
  EXPECT_EQ(dir.Read("NODE3.CFG"), "/srv/bbs/node3/DOOR.SYS\r\nTest BBS\r\nJane\r\nDoe\r\n");
  // Writing again replaces the file whole.
  SaveSiteConfig(dir.path(), SiteTexts{"B", "", "", ""});
  ASSERT_TRUE(WriteDoorConfig(dir.path(), 3).ok);
  // Empty texts still get their line, so the file keeps four lines and can be read by position.
  EXPECT_EQ(dir.Read("NODE3.CFG"), "/srv/bbs/node3/DOOR.SYS\r\nB\r\n\r\n\r\n");
}

TEST(NodeInfo, FilesAreFoundWhateverTheCaseOfTheirNames) {
  TempDir dir;
  SaveSiteConfig(dir.path(), SiteTexts{"BBS", "A", "B", ""});
  SaveNode(dir, 1, "C:\\PCB\\PCBOARD.SYS");
  fs::rename(dir / "FQ.CFG", dir / "fq.cfg");
  fs::rename(dir / "Node.cfg", dir / "NODE.CFG");
  ASSERT_TRUE(WriteDoorConfig(dir.path(), 1).ok);
  EXPECT_EQ(dir.Read("NODE1.CFG"), "C:\\PCB\\PCBOARD.SYS\r\nBBS\r\nA\r\nB\r\n");
}

TEST(NodeInfo, RefusesWhatWouldGiveTheDoorAWrongFile) {
  struct Case {
    const char* intent;
    std::function<void(const TempDir&)> setUp;
    int node;
    std::string_view messagePart;
  } cases[] = {
      {"no FQ.CFG", [](const TempDir& d) { SaveNode(d, 1, "/p"); }, 1, "FQ.CFG not found"},
      {"an FQ.CFG never saved",
       [](const TempDir& d) {
         d.Write("FQ.CFG", "");
         SaveNode(d, 1, "/p");
       },
       1, "no saved configuration"},
      {"no Node.cfg", [](const TempDir& d) { SaveSiteConfig(d.path(), {}); }, 1, "node 1 has no drop-file path"},
      {"a node past the end of Node.cfg",
       [](const TempDir& d) {
         SaveSiteConfig(d.path(), {});
         SaveNode(d, 1, "/p");
       },
       2, "node 2 has no drop-file path"},
      {"a node between written ones",
       [](const TempDir& d) {
         SaveSiteConfig(d.path(), {});
         // Writing node 5 leaves nodes 1 to 4 as a gap in the file, and a node in the gap must
         // count as having no path.
         SaveNode(d, 5, "/p");
       },
       4, "node 4 has no drop-file path"},
      {"a path of blanks",
       [](const TempDir& d) {
         SaveSiteConfig(d.path(), {});
         SaveNode(d, 1, "   ");
       },
       1, "no drop-file path"},
      {"character 0 from an arrow key in the path",
       [](const TempDir& d) {
         SaveSiteConfig(d.path(), {});
         // The length is given because a plain C string would end at character 0: 13 characters of
         // path, the 0 and the M make 15.
         SaveNode(d, 1, std::string("/bbs/DOOR.SYS\0M", 15));
       },
       1, "control character"},
      {"a line break in a name",
       [](const TempDir& d) {
         SaveSiteConfig(d.path(), {"Evil\r\nBBS", "", "", ""});
         SaveNode(d, 1, "/p");
       },
       1, "BBS name in FQ.CFG holds a line break"},
      {"FQ.CFG a FIFO", [](const TempDir& d) { MakeIrregularFile(d / "FQ.CFG", IrregularFile::Fifo); }, 1,
       "FQ.CFG: cannot be read: not a regular file"},
      {"FQ.CFG a link to /dev/zero",
       [](const TempDir& d) { MakeIrregularFile(d / "FQ.CFG", IrregularFile::LinkToDevZero); }, 1,
       "FQ.CFG: cannot be read: not a regular file"},
      {"Node.cfg a FIFO",
       [](const TempDir& d) {
         // FQ.CFG is saved properly so that the refusal comes from Node.cfg. Opening a FIFO can
         // wait for a writer without end, and /dev/zero never runs out, so the kind of file has to
         // be checked before it is read.
         SaveSiteConfig(d.path(), {});
         MakeIrregularFile(d / "Node.cfg", IrregularFile::Fifo);
       },
       1, "Node.cfg: cannot be read: not a regular file"},
      {"Node.cfg a link to /dev/zero",
       [](const TempDir& d) {
         SaveSiteConfig(d.path(), {});
         MakeIrregularFile(d / "Node.cfg", IrregularFile::LinkToDevZero);
       },
       1, "Node.cfg: cannot be read: not a regular file"},
      {"node 0", [](const TempDir&) {}, 0, "1 to 255"},
      {"node 256", [](const TempDir&) {}, 256, "1 to 255"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    c.setUp(dir);
    NodeInfoResult r = WriteDoorConfig(dir.path(), c.node);
    EXPECT_FALSE(r.ok) << c.intent;
    EXPECT_NE(r.message.find(c.messagePart), std::string::npos) << c.intent << ": " << r.message;
    EXPECT_FALSE(fs::exists(dir / DoorConfigFileName(c.node))) << c.intent;
    // FQ.CFG should exist after the call just where setUp made it: not in the first case, nor for
    // nodes 0 and 256, whose setUp does nothing.
    EXPECT_EQ(fs::exists(dir / "FQ.CFG"), std::string_view(c.intent) != "no FQ.CFG" && c.node >= 1 && c.node <= 255)
        << c.intent << ": FQ.CFG is never created";
  }
}

}  // namespace
}  // namespace fenq::test
