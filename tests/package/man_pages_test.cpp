// The manual pages as the build fills them in: clean for mandoc's lint, and
// naming what each program's --help names.
#include <gtest/gtest.h>

#include <string>

#include "tests/package/program_words.h"
#include "tests/package/run_program.h"

namespace fenq::test {
namespace {

std::string PagePath(const ProgramWords& p) { return std::string(FENQ_BUILD_DIR) + "/man/" + p.manPage; }

class ManPage : public ::testing::TestWithParam<ProgramWords> {};

TEST_P(ManPage, PassesMandocLintWithoutWarnings) {
  ProgramRun lint = RunProgram({"mandoc", "-T", "lint", "-W", "warning", PagePath(GetParam())});
  ASSERT_NE(lint.status, 127) << "mandoc is missing: scripts/install-deps installs it";
  EXPECT_EQ(lint.status, 0) << lint.output << lint.errors;
  EXPECT_EQ(lint.output + lint.errors, "");
}

TEST_P(ManPage, NamesTheOptionsAndFilesAndTheVersion) {
  ProgramRun text = RunProgram({"mandoc", "-T", "ascii", "-O", "width=200", PagePath(GetParam())});
  ASSERT_EQ(text.status, 0) << text.errors;
  // Bold and underline come as overstrikes: character, backspace, character.
  std::string plain;
  for (char c : text.output) {
    if (c == '\b') {
      if (!plain.empty()) plain.pop_back();
      continue;
    }
    plain.push_back(c);
  }
  for (const std::string& word : GetParam().words) EXPECT_NE(plain.find(word), std::string::npos) << word;
  EXPECT_NE(plain.find("FENQ Trivia " FENQ_VERSION), std::string::npos) << "the version in the footer";
}

INSTANTIATE_TEST_SUITE_P(Programs, ManPage, ::testing::ValuesIn(AllPrograms()),
                         [](const ::testing::TestParamInfo<ProgramWords>& c) { return c.param.name; });

}  // namespace
}  // namespace fenq::test
