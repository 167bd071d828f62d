// fenqquest scores: the top-ten table as the ANSI and plain bulletins (read
// back by a terminal emulator and byte for byte), as JSON and as an HTML page
// (each read back by Python's own parser, run on the built program's file),
// and its errors. A name with markup, quotes, a code-page-437 letter and an
// escape sequence shows as text everywhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/score_ranking.h"
#include "tests/game/quest_command.h"
#include "tests/support/pty_harness.h"
#include "tools/questions/score_formats.h"

namespace fenq::test {
namespace {

// ë is 0x89 in code page 437.
const std::string kTrickyName = "Zo\x89 <b>&amp; \"q\" 'x' \x1b[2J";

std::string FixtureTable() {
  std::string bytes;
  const std::pair<std::string, int> ranks[] = {{"ANN", 1000}, {kTrickyName, 900}, {"CARL", 800}, {"", 0}};
  for (const auto& [name, score] : ranks) {
    ScoreRecord r;
    r.PlayerName = name;
    r.PlayerScore = score;
    bytes += r.ToBytes();
  }
  return bytes;  // four records: ranks 5 to 10 are past its end
}

TopTen FixtureTopTen() {
  TopTen t;
  std::string bytes = FixtureTable();
  for (int i = 0; i < kTopTenRanks; ++i)
    t[i] = ScoreRecord::FromBytes(static_cast<std::size_t>(i) * 65 < bytes.size() ? bytes.substr(i * 65, 65) : "");
  return t;
}

std::string Entry(int rank, std::string name, const std::string& score) {
  name.resize(41, ' ');
  return (rank < 10 ? " " : "") + std::to_string(rank) + ". " + name + std::string(10, ' ') + score + "\r\n";
}

TEST(ScoresTool, ThePlainBulletinIsTheDoorsTableWithRanks) {
  std::string rule;
  for (int i = 0; i < 39; ++i) rule += "-=";
  const std::string expected = std::string(23, ' ') + "Fenquarrow Trivia" + std::string(24, ' ') + "\r\n" +
                               std::string(26, ' ') + "Fenquarrow  Top-Ten Scores\r\n" + rule + "-\r\n\r\n" +
                               Entry(1, "ANN", " 1000") + Entry(2, "Zo\x89 <b>&amp; \"q\" 'x' ?[2J", " 900") +
                               Entry(3, "CARL", " 800");
  EXPECT_EQ(FormatScores(FixtureTopTen(), ScoreFormat::Text), expected);
}

// Read by a terminal as a caller's ANSI terminal reads a bulletin: the
// door's colours, the name's escape sequence shown as text.
TEST(ScoresTool, TheAnsiBulletinShowsInTheDoorsColours) {
  VtScreen screen(25, 80, VtScreen::Encoding::Cp437, true);
  screen.Feed("some earlier screen\r\n");
  screen.Feed(FormatScores(FixtureTopTen(), ScoreFormat::Ansi));
  auto row = [&](int n) {
    std::string text = screen.Row(n);
    return text.erase(text.find_last_not_of(' ') + 1);
  };
  auto colour = [&](int r, int column) {
    const VtCell& c = screen.At(r, column);
    return std::pair{VtScreen::PcColour(c.fg + (c.bold ? 8 : 0)), VtScreen::PcColour(c.bg)};
  };
  EXPECT_EQ(row(1), std::string(23, ' ') + "Fenquarrow Trivia") << "the earlier screen is cleared";
  EXPECT_EQ(colour(1, 1), (std::pair{11, 1})) << "light cyan on blue, as the door's title bar";
  EXPECT_EQ(row(2), std::string(26, ' ') + "Fenquarrow  Top-Ten Scores");
  EXPECT_EQ(colour(2, 27), (std::pair{12, 0}));
  EXPECT_EQ(colour(3, 1), (std::pair{10, 0}));
  std::string name = "Zoë <b>&amp; \"q\" 'x' ?[2J";
  EXPECT_EQ(row(6), " 2. " + name + std::string(41 - 25 + 10, ' ') + " 900");
  EXPECT_EQ(colour(6, 1), (std::pair{13, 0}));
  EXPECT_EQ(colour(6, 5), (std::pair{11, 0}));
  EXPECT_EQ(colour(6, 57), (std::pair{12, 0}));
  EXPECT_EQ(row(8), "");
  EXPECT_EQ(screen.At(8, 1).fg, 7) << "the colours are put back at the end";
  EXPECT_FALSE(screen.At(8, 1).bold);
}

// The built fenqquest writes the table into file in the format; script, a
// Python program, reads the file (its path is sys.argv[1]) and prints what
// it parsed after "parsed " (in ASCII, so the terminal in between changes
// nothing). What it printed.
std::string ParsedByPython(const char* format, const char* file, const char* script) {
  TempDir dir;
  dir.Write("Trv1.Dat", FixtureTable());
  int status = -1;
  std::string said =
      RunToEnd({BuiltProgram("fenqquest"), "scores", "--format", format, "-o", file, "Trv1.Dat"}, dir.path(), status);
  EXPECT_EQ(status, 0) << said;
  // Debian's python3 (scripts/install-deps installs it with the tests' tools).
  said = RunToEnd({"/usr/bin/python3", "-c", script, (dir / file).string()}, dir.path(), status);
  EXPECT_EQ(status, 0) << said;
  return said;
}

// Python's json module reads the file.
TEST(ScoresTool, JsonIsOneObjectPerRankInUtf8) {
  std::string said = ParsedByPython("json", "scores.json",
                                    "import json, sys\n"
                                    "ranks = json.loads(open(sys.argv[1], 'rb').read().decode('utf-8'))\n"
                                    "print('parsed ' + json.dumps(ranks, sort_keys=True))\n");
  EXPECT_NE(said.find("parsed [{\"name\": \"ANN\", \"rank\": 1, \"score\": 1000}, "
                      "{\"name\": \"Zo\\u00eb <b>&amp; \\\"q\\\" 'x' ?[2J\", \"rank\": 2, \"score\": 900}, "
                      "{\"name\": \"CARL\", \"rank\": 3, \"score\": 800}]"),
            std::string::npos)
      << said;
}

// An HTML parser's view of the page: the rows of the table as text, the
// title, no script anywhere, and every element closed.
TEST(ScoresTool, HtmlIsAStandAlonePageWithTheNamesEscaped) {
  std::string said =
      ParsedByPython("html", "top.html",
                     "import json, sys\n"
                     "from html.parser import HTMLParser\n"
                     "class Page(HTMLParser):\n"
                     "    def __init__(self):\n"
                     "        super().__init__(convert_charrefs=True)\n"
                     "        self.rows, self.cell, self.tags, self.title, self.where = [], None, [], '', []\n"
                     "        self.charset = None\n"
                     "    def handle_starttag(self, tag, attrs):\n"
                     "        self.tags.append(tag)\n"
                     "        if tag == 'meta' and dict(attrs).get('charset'): self.charset = dict(attrs)['charset']\n"
                     "        if tag in ('meta', 'link', 'br', 'hr', 'img', 'input'): return\n"
                     "        self.where.append(tag)\n"
                     "        if tag == 'tr': self.rows.append([])\n"
                     "        if tag in ('td', 'th'): self.cell = ''\n"
                     "    def handle_endtag(self, tag):\n"
                     "        self.where.pop()\n"
                     "        if tag in ('td', 'th'): self.rows[-1].append(self.cell); self.cell = None\n"
                     "    def handle_data(self, data):\n"
                     "        if self.cell is not None: self.cell += data\n"
                     "        if self.where and self.where[-1] == 'title': self.title += data\n"
                     "page = Page()\n"
                     "page.feed(open(sys.argv[1], 'rb').read().decode('utf-8'))\n"
                     "page.close()\n"
                     "print('parsed ' + json.dumps({'rows': page.rows, 'title': page.title, 'charset': page.charset,\n"
                     "    'script': 'script' in page.tags, 'open': page.where}))\n");
  EXPECT_NE(said.find("parsed {\"rows\": [[\"Rank\", \"Name\", \"Score\"], [\"1\", \"ANN\", \"1000\"], "
                      "[\"2\", \"Zo\\u00eb <b>&amp; \\\"q\\\" 'x' ?[2J\", \"900\"], [\"3\", \"CARL\", \"800\"]], "
                      "\"title\": \"Fenquarrow Trivia: Top-Ten Scores\", \"charset\": \"utf-8\", \"script\": false, "
                      "\"open\": []}"),
            std::string::npos)
      << said;
}

TEST(ScoresTool, TextToStandardOutputByDefault) {
  TempDir dir;
  dir.Write("Trv1.Dat", FixtureTable());
  Result r = Quest({"scores", (dir / "Trv1.Dat").string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, FormatScores(FixtureTopTen(), ScoreFormat::Text));
  EXPECT_EQ(r.err, "");
}

// A wrong command line gets the usage; a table that cannot be read and a
// file that cannot be written get why, and the old file stays.
TEST(ScoresTool, ErrorsAreToldAndTouchNothing) {
  TempDir dir;
  dir.Write("Trv1.Dat", FixtureTable());
  dir.Write("old.html", "the page as it was");
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"scores", "--format"},
                                                                                    {"scores", "--format", "pdf"},
                                                                                    {"scores", "-o"},
                                                                                    {"scores", "--colour", "Trv1.Dat"},
                                                                                    {"scores", "a", "b"}}) {
    Result r = Quest(args);
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_EQ(r.err.rfind("usage: fenqquest", 0), 0u) << r.err;
  }
  Result missing = Quest({"scores", (dir / "none.dat").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, (dir / "none.dat").string() + ": cannot be read: No such file or directory\n");
  std::filesystem::create_directory(dir / "folder");
  Result irregular = Quest({"scores", (dir / "folder").string()});
  EXPECT_EQ(irregular.status, 1);
  EXPECT_NE(irregular.err.find("not a regular file"), std::string::npos) << irregular.err;
  Result unwritable =
      Quest({"scores", "--format", "html", "-o", (dir / "no folder" / "x.html").string(), (dir / "Trv1.Dat").string()});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.err.find("no folder"), std::string::npos) << unwritable.err;
  EXPECT_EQ(dir.Read("old.html"), "the page as it was");
}

}  // namespace
}  // namespace fenq::test
