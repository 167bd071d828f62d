/*
 * Pins down how text drop files are cut into lines, how one item is taken from a line, and how
 * lines are written back. The line tests go through a helper that copies the split result into
 * strings, so it can be compared with plain vectors. The end of the first line is checked on its
 * own because a writer is handed one line end to repeat, and CR LF stands in when there is none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "door/dropfiles/drop_file_lines.h"

namespace fenq {
namespace {

std::vector<std::string> Lines(std::string_view bytes) {
  std::vector<std::string> out;
  for (auto line : SplitLines(bytes).lines) out.emplace_back(line);
  return out;
}

using V = std::vector<std::string>;

TEST(SplitLines, ReadsEveryLineEndAHostWrites) {
  EXPECT_EQ(Lines("A\r\nB\r\n"), (V{"A", "B"}));
  EXPECT_EQ(Lines("A\nB\n"), (V{"A", "B"}));
  EXPECT_EQ(Lines("A\r\nB\nC\r\n"), (V{"A", "B", "C"}));
  EXPECT_EQ(Lines("A\rB\r"), (V{"A", "B"}));
  EXPECT_EQ(Lines("A\r\n\r\nB"), (V{"A", "", "B"}));  // an empty line counts; so does a last one without an end
  EXPECT_EQ(Lines(""), V{});
  EXPECT_EQ(Lines("\n"), V{""});
}

TEST(SplitLines, StopsAtCtrlZ) {
  EXPECT_EQ(Lines("A\r\nB\r\n\x1a"), (V{"A", "B"}));
  // The literal is split because a hex escape takes every hex digit after it, so the C would
  // otherwise join \x1a.
  EXPECT_EQ(Lines("A\r\nB\x1a"
                  "C\r\n"),
            (V{"A", "B"}));
}

TEST(SplitLines, KeepsTheLineEndOfTheFirstLine) {
  EXPECT_EQ(SplitLines("A\r\nB\n").lineEnd, "\r\n");
  EXPECT_EQ(SplitLines("A\nB\r\n").lineEnd, "\n");
  EXPECT_EQ(SplitLines("A\rB").lineEnd, "\r");
  EXPECT_EQ(SplitLines("no end at all").lineEnd, "\r\n");
}

TEST(SplitLines, KeepsNulBytesAndLongLines) {
  // The length of 5 is spelled out because the conversion from a plain literal would stop at the
  // NUL after A.
  std::string nul("A\0B\nC", 5);
  ASSERT_EQ(SplitLines(nul).lines.size(), 2u);
  EXPECT_EQ(SplitLines(nul).lines[0], std::string_view("A\0B", 3));
  std::string huge(300000, 'x');
  EXPECT_EQ(SplitLines(huge + "\r\nY").lines[0].size(), huge.size());
}

TEST(FieldValue, TakesOneItemOfALine) {
  struct Case {
    const char* intent;
    std::string_view line, value;
  } cases[] = {
      {"plain", "JOHN SMITH", "JOHN SMITH"},
      {"leading blanks skipped", "   COM1:", "COM1:"},
      {"trailing blanks kept", "N  ", "N  "},
      {"ends at a comma; the rest of the line is dropped", "SMITH, JOHN", "SMITH"},
      {"a quoted value holds commas", "\"SMITH, JOHN\",X", "SMITH, JOHN"},
      {"an open quote runs to the line end", "\"SMITH, JOHN", "SMITH, JOHN"},
      {"blank line", "   ", ""},
      {"empty line", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FieldValue(c.line), c.value) << c.intent;
  EXPECT_EQ(FieldNumber("  2400,N,8,1"), 2400);
}

TEST(TextWriter, EndsEveryLineTheFilesWay) {
  TextWriter lf("\n");
  lf.Text("A");
  lf.Text("");
  EXPECT_EQ(lf.bytes(), "A\n\n");
  TextWriter none("");
  none.Text("A");
  EXPECT_EQ(none.bytes(), "A\r\n");
}

}  // namespace
}  // namespace fenq
