/*
 * Plays scripted keys into the documentation viewer and compares the cells it draws with the
 * expected characters and colours. The tests that run the viewer queue their keys and checks first
 * and call ShowDocumentation last, because the script is used up inside that call; a check placed
 * after a key sees the page which that key brought up. PageShown works out the page from the
 * screen alone. Two tests read the DocPages table directly and press no keys.
 */
#include "config/documentation.h"

#include "config/doc_pages.h"
#include "tests/config/config_fixture.h"

namespace fenq::test {
namespace {

class DocumentationTest : public ConfigFixture {
 protected:
  void ExpectPrompt() {
    EXPECT_TRUE(CellsAre(22, 18, kPagePrompt, A(15, 4)));
    // The half blocks make a shadow one column to the right: 44 cells from column 19 end at column
    // 62, right under this one.
    EXPECT_TRUE(CellsAre(22, 62, "\xDC", A(8, 0)));
    EXPECT_TRUE(CellsAre(23, 19, std::string(44, '\xDF'), A(8, 0)));
  }
  // Which page is on the screen: 0 the title page, 1 to 9 the text pages.
  int PageShown() const {
    if (Text(12, 24, 40) == "Fenquarrow Trivia") return 0;
    const std::string title = Text(7, 1, 29);
    for (std::size_t i = 0; i < DocPages().size(); ++i) {
      const DocPage& p = DocPages()[i];
      // The title is matched only as a prefix of row 7, so a title that begins another one would
      // match too; the first body row settles which page it is.
      if (title.substr(0, p.title.size()) == p.title &&
          Text(p.body.front().row, 1, static_cast<int>(p.body.front().text.size())) == p.body.front().text)
        return static_cast<int>(i) + 1;
    }
    return -1;
  }
};

TEST_F(DocumentationTest, TheTitlePage) {
  keys.Then([&] {
    for (int row = 2; row <= 7; ++row) {
      const std::string& art = DocTitleArt()[static_cast<std::size_t>(row - 2)];
      EXPECT_LE(art.size(), 73u);
      EXPECT_TRUE(CellsAre(row, 1, art, A(13, 0))) << row;
      for (char c : art) EXPECT_TRUE(c == ' ' || c == '\xDB' || c == '\xDC' || c == '\xDF');
    }
    EXPECT_TRUE(CellsAre(12, 1, std::string(23, ' ') + "Fenquarrow Trivia", A(11, 0)));
    EXPECT_TRUE(CellsAre(14, 1, DocCreditLine(), A(10, 0)));
    for (int row : {1, 8, 9, 10, 11, 13}) EXPECT_TRUE(CellsAre(row, 1, std::string(80, ' '), A(1, 0))) << row;
    ExpectPrompt();
  });
  keys.Key(kEsc);
  ShowDocumentation(state);
  EXPECT_TRUE(keys.spent());
}

TEST_F(DocumentationTest, ATextPageWithItsHeaderTitleRuleAndBody) {
  keys.Key(kEnter).Key(kEnter).Then([&] {
    ASSERT_EQ(PageShown(), 2);
    // The raised header box.
    EXPECT_TRUE(CellsAre(1, 3, "\xDA" + std::string(74, '\xC4'), A(0, 1)));
    EXPECT_TRUE(CellsAre(1, 78, "\xBF", A(11, 1)));
    EXPECT_TRUE(CellsAre(2, 3, "\xB3", A(0, 1)));
    EXPECT_TRUE(CellsAre(2, 4, kDocHeader, A(14, 1)));
    // The header has to fill columns 4 to 77 exactly, since the right edge is drawn at 78.
    EXPECT_EQ(kDocHeader.size(), 74u);
    EXPECT_TRUE(CellsAre(2, 19, "FENQTRV Quolvane Documentation", A(14, 1)));
    EXPECT_TRUE(CellsAre(2, 78, "\xB3", A(11, 1)));
    EXPECT_TRUE(CellsAre(3, 3, "\xC0", A(0, 1)));
    EXPECT_TRUE(CellsAre(3, 4, std::string(74, '\xC4') + "\xD9", A(11, 1)));
    EXPECT_TRUE(CellsAre(7, 1, "[ FILES INCLUDED ]", A(15, 0)));
    EXPECT_TRUE(CellsAre(8, 1, std::string(48, '\xDF'), A(13, 0)));
    EXPECT_TRUE(CellsAre(9, 1, std::string(80, ' '), A(11, 0))) << "row 9 is left blank";
    EXPECT_TRUE(CellsAre(14, 1, "      NODE.EXE      Node information generator", A(11, 0)));
    ExpectPrompt();
  });
  keys.Key(kEsc);
  ShowDocumentation(state);
}

TEST_F(DocumentationTest, ThePortTablesLineUp) {
  for (int i = 0; i < 7; ++i) keys.Key(kEnter);
  keys.Then([&] {
    ASSERT_EQ(PageShown(), 7);
    EXPECT_EQ(Text(11, 17, 24), "Com port");
    EXPECT_EQ(Text(12, 20, 20), "1");
    EXPECT_EQ(Text(16, 19, 21), "5-8");
    for (int row = 12; row <= 16; ++row) {
      EXPECT_NE(Text(row, 34, 34), " ") << row;
      EXPECT_EQ(Text(row, 42, 43), "&H") << row;
      EXPECT_EQ(Text(row, 35, 41), "       ") << row;
    }
  });
  keys.Key(kEnter).Then([&] {
    ASSERT_EQ(PageShown(), 8);
    // Columns 20 to 47 hold 28 characters; the & is the 23rd, which puts it in column 42 as on
    // page 7.
    EXPECT_EQ(Text(14, 20, 47), "3             3       &H3220");
    EXPECT_EQ(Text(19, 20, 47), "8             3       &H5228");
  });
  keys.Key(kEsc);
  ShowDocumentation(state);
}

TEST_F(DocumentationTest, TrailingBlanksOfTheGivenRowsAreKept) {
  const auto& pages = DocPages();
  auto row = [&](int page, int r) {
    for (const DocRow& d : pages[static_cast<std::size_t>(page - 1)].body)
      if (d.row == r) return d.text;
    // A row that is not in the table gives an empty text, so the size checks below fail on 0.
    return std::string_view{};
  };
  EXPECT_EQ(row(3, 14).size(), 30u);
  EXPECT_EQ(row(6, 14).size(), 75u);
  EXPECT_EQ(row(6, 15).size(), 75u);
  EXPECT_EQ(row(9, 10).size(), 55u);
  EXPECT_EQ(row(4, 10), "        " + std::string(20, '-'));
}

TEST_F(DocumentationTest, NoBodyRowIsHiddenByThePrompt) {
  ASSERT_EQ(DocPages().size(), 9u);
  for (std::size_t i = 0; i < DocPages().size(); ++i) {
    const DocPage& p = DocPages()[i];
    // Row 8 holds the rule under the title, so the first body row must come after it. The strict
    // comparison also rejects duplicate or unordered rows, and row 21 is the last one above the
    // prompt.
    int last = 8;
    for (const DocRow& r : p.body) {
      EXPECT_GT(r.row, last) << "page " << i + 1;
      EXPECT_LE(r.row, 21) << "page " << i + 1;
      EXPECT_LE(r.text.size(), 80u);
      last = r.row;
    }
    const bool startsOnNine = i == 0 || i == 3 || i == 4;
    EXPECT_EQ(p.body.front().row, startsOnNine ? 9 : 10) << "page " << i + 1;
  }
}

TEST_F(DocumentationTest, TenEntersWalkThroughEveryPageAndOtherKeysDoNothing) {
  keys.Type("a").Key(kUp).Key(" ").Key(kRight).Then([&] { EXPECT_EQ(PageShown(), 0); });
  for (int page = 1; page <= 9; ++page) {
    // page is copied into the check because the check runs inside ShowDocumentation, after this
    // loop has ended.
    keys.Key(kEnter).Then([this, page] {
      EXPECT_EQ(PageShown(), page);
      ExpectPrompt();
    });
  }
  keys.Key(kEnter);
  ShowDocumentation(state);
  EXPECT_TRUE(keys.spent());
}

TEST_F(DocumentationTest, EscOnALaterPageLeavesAtOnce) {
  keys.Key(kEnter).Key(kEnter).Key(kEnter).Key(kEsc);
  ShowDocumentation(state);
  // Read after the return: Esc leaves page 3 standing on the screen.
  EXPECT_EQ(PageShown(), 3);
  EXPECT_TRUE(keys.spent());
}

}  // namespace
}  // namespace fenq::test
