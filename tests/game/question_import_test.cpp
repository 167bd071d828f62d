// fenqquest import: HTML references, code page 437 stand-ins, the JSON and
// CSV readers and the records they make, and the command around them.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/question_record.h"
#include "tests/support/pty_harness.h"
#include "tools/questions/cp437_stand_ins.h"
#include "tools/questions/html_entities.h"
#include "tools/questions/quest_commands.h"
#include "tools/questions/question_check.h"
#include "tools/questions/question_import.h"
#include "tools/questions/trivia_csv.h"
#include "tools/questions/trivia_json.h"

namespace fenq::test {
namespace {

// Every table below names its cases: ctest and --gtest_filter show them.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  // GoogleTest takes only letters, digits and underscores in this name and needs it to be unique
  // within its suite, so a new table row must be named accordingly.
  return info.param.name;
}

// --- HTML character references -------------------------------------------

struct EntityCase {
  const char* name;
  // Text with HTML references as a source might hold it, itself in UTF-8.
  const char* in;
  const char* out;  // UTF-8
  // The references that stay undecoded, in order of appearance and spelled as in the input, "&"
  // and ";" included. It is empty when the text holds nothing that counts as a reference.
  std::vector<std::string> unknown;
};

// Two kinds of text stay as they are. A well-formed reference that names no character is kept and
// listed: an unknown name, zero, the surrogate 0xD800, or 0x110000, which is past the last code
// point. Something that is no reference at all, such as "& more;" with its blank or "&amp" without
// a semicolon, is kept and not listed.
const EntityCase kEntities[] = {
    {"QuotAndApostrophe", "&quot;Hi&quot; it&#039;s", "\"Hi\" it's", {}},
    {"AmpDecodedOnce", "&amp;quot; &amp;", "&quot; &", {}},
    {"NamedLatinLetters", "&eacute;t&eacute; &Eacute;cole &ouml; &szlig;", "été École ö ß", {}},
    {"NamedTypography", "&ldquo;x&rdquo; &lsquo;y&rsquo; &hellip; &mdash;", "“x” ‘y’ … —", {}},
    {"DecimalAndHex", "&#65;&#x42;&#X43; &#8217;&#x1F600;", "ABC ’😀", {}},
    {"NamesAreCaseSensitive", "&EACUTE;", "&EACUTE;", {"&EACUTE;"}},
    {"UnknownNameStaysAndIsTold", "a &bogus; b", "a &bogus; b", {"&bogus;"}},
    {"NoCharacterNumbersStay",
     "&#0; &#xD800; &#x110000;",
     "&#0; &#xD800; &#x110000;",
     {"&#0;", "&#xD800;", "&#x110000;"}},
    {"BareAmpersandStays", "AT&T & more; Q&A", "AT&T & more; Q&A", {}},
    {"NoSemicolonNoReference", "&amp &eacute", "&amp &eacute", {}},
};

class Entities : public ::testing::TestWithParam<EntityCase> {};

// One call must give both the text and the list. Decoding is a single pass: "&amp;quot;" ends as
// "&quot;", because the "&" it produces is not read again together with what follows.
TEST_P(Entities, Decode) {
  const EntityCase& c = GetParam();
  DecodedText d = DecodeHtmlEntities(c.in);
  EXPECT_EQ(d.text, c.out);
  EXPECT_EQ(d.unknown, c.unknown);
}

// The last argument puts the row's name in the test's name, so a single row can be run as
// Html/Entities.Decode/AmpDecodedOnce.
INSTANTIATE_TEST_SUITE_P(Html, Entities, ::testing::ValuesIn(kEntities), CaseName<EntityCase>);

// --- UTF-8 to code page 437 ----------------------------------------------

struct Cp437Case {
  const char* name;
  const char* in;
  // Bytes in code page 437, not UTF-8: the expected "é" is the single byte 0x82.
  std::string out;
  std::string replaced;  // "U+XXXX>to;" for each replacement, in order
  // Defaults to true so that only the rows with malformed input need to give it.
  bool valid = true;
};

// Some expected strings are split in two because a hex escape in C++ takes in every hex digit
// after it: "\x81" directly followed by "be" would be read as one longer number. A character the
// code page has is converted without being listed: in "Łódź" the "ó" becomes 0xA2 silently, while
// "Ł" and "ź" are told as replaced. Each malformed byte becomes one question mark and is not
// listed; only the validity flag tells of it.
const Cp437Case kCp437[] = {
    {"AsciiAsItIs", "Plain text 123 ~", "Plain text 123 ~", ""},
    {"GlyphsOfTheCodePage", "café über ½ █ ñ ß °",
     "caf\x82 \x81"
     "ber \xAB \xDB \xA4 \xE1 \xF8",
     ""},
    {"CurlyQuotesStraight", "‘a’ “b”", "'a' \"b\"", "U+2018>';U+2019>';U+201C>\";U+201D>\";"},
    {"DashesAndEllipsis", "a–b—c…", "a-b-c...", "U+2013>-;U+2014>-;U+2026>...;"},
    {"LettersTheCodePageLacksLoseTheirAccent", "São Øre œuvre Łódź",
     "Sao Ore oeuvre L\xA2"
     "dz",
     "U+00E3>a;U+00D8>O;U+0153>oe;U+0141>L;U+017A>z;"},
    {"SymbolsSpelledOut", "5 € ™ ©", "5 EUR (TM) (C)", "U+20AC>EUR;U+2122>(TM);U+00A9>(C);"},
    {"TabsAndLineBreaksBlanks", "a\tb\r\nc", "a b  c", "U+0009> ;U+000D> ;U+000A> ;"},
    {"NoBreakSpaceBlank", "10\xC2\xA0km", "10 km", "U+00A0> ;"},
    {"InvisibleMarksDropped", "co\xC2\xADop\xE2\x80\x8E", "coop", "U+00AD>;U+200E>;"},
    {"CombiningAccentDropped", "e\xCC\x81", "e", "U+0301>;"},
    {"NoGlyphAQuestionMark", "日本 😀", "?? ?", "U+65E5>?;U+672C>?;U+1F600>?;"},
    {"MalformedUtf8",
     "a\xFF"
     "b\xC3",
     "a?b?", "", false},
    {"OverlongFormIsMalformed", "\xC0\xAF", "??", "", false},
};

class Cp437Stand : public ::testing::TestWithParam<Cp437Case> {};

// Three results are checked for each row: the bytes, the list of replacements and the validity
// flag. They vary independently: "日本 😀" is valid yet loses its characters, while "a\xFFb\xC3"
// lists no replacement yet is invalid.
TEST_P(Cp437Stand, Convert) {
  const Cp437Case& c = GetParam();
  Cp437Conversion got = ConvertToCp437(c.in);
  EXPECT_EQ(got.bytes, c.out);
  // The list is flattened into one string, so a single comparison covers the code points, what
  // they became and their order, and a failure prints both lists whole.
  std::string replaced;
  for (const StandIn& s : got.replaced) {
    // Sixteen bytes are enough: "U+", at most eight hex digits for a 32-bit value, and the closing
    // zero make 11.
    char code[16];
    // Pads to four digits but does not cut longer numbers: a tab gives "U+0009" and the emoji
    // gives "U+1F600".
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(s.from));
    replaced += std::string(code) + ">" + s.to + ";";
  }
  EXPECT_EQ(replaced, c.replaced);
  EXPECT_EQ(got.validUtf8, c.valid);
}

INSTANTIATE_TEST_SUITE_P(Utf8, Cp437Stand, ::testing::ValuesIn(kCp437), CaseName<Cp437Case>);

// --- Records from items ----------------------------------------------------

ImportItem Item(std::string question, std::string correct, std::vector<std::string> wrong) {
  // The answers go in by role, correct and wrong, with no position among them; BuildRecords
  // decides the numbers. The category and the true/false flag keep their defaults, and a test that
  // needs them sets them afterwards.
  ImportItem item;
  // A fixed place, which expected messages such as "first in item 1" rely on. A test that must
  // tell two items apart gives the second its own.
  item.where = "item 1";
  item.line = 1;
  item.question = std::move(question);
  item.correct = std::move(correct);
  item.wrong = std::move(wrong);
  return item;
}

// Runs BuildRecords with a fixed seed unless a test passes one, so the answers land in the same
// places on each run. Options not set here keep their defaults, which means "@" signs are
// replaced.
ImportResult Build(const std::vector<ImportItem>& items, std::uint32_t seed = 1, bool category = false) {
  ImportOptions o;
  o.seed = seed;
  o.categoryAsEpisode = category;
  return BuildRecords(items, o);
}

// Joins the texts of the real errors, one to a line, and passes over warnings, which do not stop a
// record from being made. An empty string therefore means that nothing was refused, though there
// may still be warnings.
std::string Errors(const ImportResult& r) {
  std::string out;
  for (const ImportProblem& p : r.problems)
    if (!p.warning) out += p.text + "\n";
  return out;
}

// A single build shows just one place, so 64 seeds are tried and the places collected. Within each
// build the record must also be consistent: the number it stores has to lead to "Jupiter".
TEST(QuestionImport, TheCorrectAnswerLandsAtARandomPlaceAndIsRecorded) {
  std::set<int> places;
  for (std::uint32_t seed = 0; seed < 64; ++seed) {
    ImportResult r = Build({Item("Largest planet?", "Jupiter", {"Mars", "Venus", "Mercury"})}, seed);
    // Stops the test here on failure, since the next line takes the first record; the errors are
    // printed to show why there is none.
    ASSERT_EQ(r.records.size(), 1u) << Errors(r);
    const QuestionRecord& q = r.records[0];
    places.insert(q.CorrectAnswer);
    // Answers are numbered from 1 and stored in fields padded with blanks, so the text is trimmed
    // before it is compared.
    EXPECT_EQ(TrimBlanks(q.Answer(q.CorrectAnswer)), "Jupiter");
    // The wrong answers keep their order around it.
    std::vector<std::string> others;
    for (int n = 1; n <= 4; ++n)
      if (n != q.CorrectAnswer) others.push_back(TrimBlanks(q.Answer(n)));
    EXPECT_EQ(others, (std::vector<std::string>{"Mars", "Venus", "Mercury"}));
    // Four answers fill the first four fields whatever the place of the correct one, so the fifth
    // must stay blank.
    EXPECT_TRUE(IsBlankAnswer(q.Answer5));
  }
  // Comparing whole sets checks both directions: each of the four places turned up, and no place
  // outside 1 to 4 did.
  EXPECT_EQ(places, (std::set<int>{1, 2, 3, 4}));
}

// Twenty questions are used because with one question two different seeds could easily pick the
// same of the four places. For all twenty to agree by chance is practically impossible, so the
// final comparison can demand a difference.
TEST(QuestionImport, TheSameSeedPlacesTheAnswersTheSameWay) {
  std::vector<ImportItem> items;
  items.reserve(20);
  for (int k = 0; k < 20; ++k) items.push_back(Item("Q" + std::to_string(k), "right", {"a", "b", "c"}));
  // Builds all the items with one seed and joins the records' bytes, so the comparison covers the
  // stored answer numbers as well as the order of the texts.
  auto bytes = [&](std::uint32_t seed) {
    std::string out;
    for (const QuestionRecord& q : Build(items, seed).records) out += q.ToBytes();
    return out;
  };
  EXPECT_EQ(bytes(42), bytes(42));
  EXPECT_NE(bytes(42), bytes(43));
}

struct TrueFalseCase {
  const char* name;
  const char* correct;
  const char* wrong;
  // The number under which the correct answer must be stored: 1 when it is the true one, 2 when it
  // is the false one.
  int correctNumber;
};

// The last row mixes the case of the two words: the order must come from their meaning, not from
// an exact spelling.
const TrueFalseCase kTrueFalse[] = {
    {"TrueIsRight", "True", "False", 1},
    {"FalseIsRight", "False", "True", 2},
    {"AnyCase", "false", "TRUE", 2},
};

class TrueFalse : public ::testing::TestWithParam<TrueFalseCase> {};

// Eight seeds must all give the same order. An answer placed at random would be unlikely to pass
// them all, so this shows that the seed has no say for true/false questions.
TEST_P(TrueFalse, TrueComesFirstWhateverTheSeed) {
  const TrueFalseCase& c = GetParam();
  for (std::uint32_t seed = 0; seed < 8; ++seed) {
    ImportItem item = Item("The sky is blue.", c.correct, {c.wrong});
    // Set by hand because Item() does not set it; the JSON reader sets it for items of type
    // "boolean".
    item.trueFalse = true;
    ImportResult r = Build({item}, seed);
    ASSERT_EQ(r.records.size(), 1u) << Errors(r);
    EXPECT_EQ(r.records[0].CorrectAnswer, c.correctNumber);
    // The answer keeps the spelling of its source: "false" is recognised in any case but stored as
    // "false", not as "False".
    EXPECT_EQ(TrimBlanks(r.records[0].Answer(c.correctNumber)), c.correct);
    // With two answers the fields from the third on must be blank.
    EXPECT_TRUE(IsBlankAnswer(r.records[0].Answer3));
  }
}

INSTANTIATE_TEST_SUITE_P(Boolean, TrueFalse, ::testing::ValuesIn(kTrueFalse), CaseName<TrueFalseCase>);

struct FitCase {
  const char* name;
  ImportItem item;
  bool category;
  // Looked for as a part of the error text, so it need not be the whole message.
  const char* error;  // "" when it fits
};

// Takes the item by value and hands back the changed copy, which lets a table row build its item
// in one expression.
ImportItem WithCategory(ImportItem item, std::string category) {
  item.category = std::move(category);
  return item;
}

// Lengths are pinned on both sides of each limit and count characters after conversion and
// trimming. So 253 letters and "…" make 256, since "…" becomes three dots, while 254 letters and
// "é" make 255, although "é" is two bytes in UTF-8. Wrong answers are numbered from 1 within their
// own list, apart from the correct one, and six answers means the correct one and five wrong.
const FitCase kFits[] = {
    {"QuestionOf255Fits", Item(std::string(255, 'q'), "a", {"b"}), false, ""},
    {"QuestionOf256IsRefused", Item(std::string(256, 'q'), "a", {"b"}), false,
     "the question is 256 characters, 1 more than the 255 it holds"},
    {"AStandInCountsAsWhatItBecomes", Item(std::string(253, 'q') + "…", "a", {"b"}), false,
     "the question is 256 characters, 1 more than the 255 it holds"},
    {"AGlyphCountsOne", Item(std::string(254, 'q') + "é", "a", {"b"}), false, ""},
    {"AnswerOf40Fits", Item("q", std::string(40, 'a'), {"b"}), false, ""},
    {"CorrectAnswerOf41IsRefused", Item("q", std::string(41, 'a'), {"b"}), false,
     "the correct answer is 41 characters, 1 more than the 40 it holds"},
    {"WrongAnswerOf41IsRefused", Item("q", "a", {"b", std::string(41, 'c')}), false,
     "wrong answer 2 is 41 characters, 1 more than the 40 it holds"},
    {"BlanksAroundDoNotCount", Item("q", "  " + std::string(40, 'a') + "  ", {"b"}), false, ""},
    {"CategoryOf60Fits", WithCategory(Item("q", "a", {"b"}), std::string(60, 'c')), true, ""},
    {"CategoryOf61IsRefused", WithCategory(Item("q", "a", {"b"}), std::string(61, 'c')), true,
     "the category is 61 characters, 1 more than the 60 it can show as the episode line"},
    {"CategoryIgnoredWithoutTheOption", WithCategory(Item("q", "a", {"b"}), std::string(90, 'c')), false, ""},
    {"OneAnswerIsTooFew", Item("q", "a", {}), false, "has fewer than two answers"},
    {"FiveAnswersFit", Item("q", "a", {"b", "c", "d", "e"}), false, ""},
    {"SixAnswersAreTooMany", Item("q", "a", {"b", "c", "d", "e", "f"}), false,
     "has 6 answers, more than the 5 a question holds"},
    {"EmptyQuestion", Item("  ", "a", {"b"}), false, "the question is empty"},
    {"EmptyWrongAnswer", Item("q", "a", {" "}), false, "wrong answer 1 is empty"},
    {"TheRightAnswerTwice", Item("q", "a", {"b", "a"}), false, "wrong answer 2 is the correct answer again"},
    {"NotUtf8", Item("q\xFF", "a", {"b"}), false, "the question is not valid UTF-8"},
};

class Fits : public ::testing::TestWithParam<FitCase> {};

// Each row builds a single item, so the outcome is all or nothing: one record and no error, or no
// record and the expected reason.
TEST_P(Fits, OrIsRefusedWithItsReason) {
  const FitCase& c = GetParam();
  ImportResult r = Build({c.item}, 1, c.category);
  if (std::string(c.error).empty()) {
    EXPECT_EQ(Errors(r), "");
    ASSERT_EQ(r.records.size(), 1u);
    // An item that fits must also give a record that the separate file check accepts, so the
    // importer's limits and the checker's rules cannot drift apart unnoticed.
    EXPECT_TRUE(CheckQuestionFile(r.records[0].ToBytes()).ok());
  } else {
    EXPECT_NE(Errors(r).find(c.error), std::string::npos) << Errors(r);
    EXPECT_TRUE(r.records.empty());
    // Counts items, not problems: the one item given here was left out.
    EXPECT_EQ(r.refused, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Record, Fits, ::testing::ValuesIn(kFits), CaseName<FitCase>);

// The same character in different texts is gathered into one entry. The three come from "It’s",
// "Don’t" and the answer "c’d", so questions and answers are counted together across items.
TEST(QuestionImport, StandInsAreCountedWithWhereTheyFirstStood) {
  ImportItem a = Item("It’s", "a", {"b"});
  ImportItem b = Item("Don’t", "c’d", {"e"});
  // Without its own place both items would be called "item 1", and the check of the first place
  // would prove nothing.
  b.where = "item 2";
  ImportResult r = Build({a, b});
  ASSERT_EQ(r.standIns.size(), 1u);
  EXPECT_EQ(DescribeStandIn(r.standIns[0]), "U+2019 ’ replaced by \"'\" (3 times, first in item 1)");
}

// Every "@" the door would read as a code, or drop: by default each one is
// replaced, so the question shows as its source wrote it, and counted like
// any other stand-in; --keep-codes keeps them, each text warned about.
TEST(QuestionImport, AtSignsBecomeTextUnlessTheCodesAreKept) {
  struct Case {
    // Names the case in failure messages; it plays no part in the check.
    const char* intent;
    const char* source;
    const char* shown;
    // The signs in the question alone; the answer used below adds one more.
    int count;
  } cases[] = {
      {"a screen clear and a bell", "@CLS@Who @BEEP@rang?", "(at)CLS(at)Who (at)BEEP(at)rang?", 4},
      {"a pause for a key", "Wait @WAIT@ here", "Wait (at)WAIT(at) here", 2},
      {"a colour code", "@X0CRed or @Xb blue?", "(at)X0CRed or (at)Xb blue?", 2},
      {"two lone signs that would make one macro", "Mail a@b or c@d?", "Mail a(at)b or c(at)d?", 2},
      {"a lone sign, dropped with the blank after it", "Mail me @ home", "Mail me (at) home", 1},
      {"a doubled sign, which prints nothing", "@@ sign", "(at)(at) sign", 2},
  };
  // Each source is imported twice, first with the codes kept and then with the defaults. The
  // correct answer "a@b" has a sign of its own, which shows that answers are treated like
  // questions.
  for (const Case& c : cases) {
    // The options are given by position, so this line depends on the order of the fields in
    // ImportOptions. The last one keeps the codes; Build() has no parameter for it.
    ImportResult kept = BuildRecords({Item(c.source, "a@b", {"b"})}, ImportOptions{false, 1, true});
    ASSERT_EQ(kept.records.size(), 1u) << c.intent;
    EXPECT_EQ(TrimBlanks(kept.records[0].QuestionText), c.source) << c.intent;
    // There is one warning for each text, not for each code: "@CLS@Who @BEEP@rang?" holds two
    // codes and four signs but is warned about once. The wrong answer "b" has no sign and adds
    // none.
    EXPECT_EQ(kept.problems.size(), 2u) << c.intent << ": the question and the answer warned about";
    for (const ImportProblem& p : kept.problems) EXPECT_TRUE(p.warning) << c.intent << ": " << p.text;
    EXPECT_TRUE(kept.standIns.empty()) << c.intent;

    ImportResult shown = Build({Item(c.source, "a@b", {"b"})});
    ASSERT_EQ(shown.records.size(), 1u) << c.intent;
    const QuestionRecord& q = shown.records[0];
    EXPECT_EQ(TrimBlanks(q.QuestionText), c.shown) << c.intent;
    EXPECT_EQ(TrimBlanks(q.Answer(q.CorrectAnswer)), "a(at)b") << c.intent;
    EXPECT_TRUE(shown.problems.empty()) << c.intent << ": nothing left to warn about";
    ASSERT_EQ(shown.standIns.size(), 1u) << c.intent;
    // The extra one is the sign in the answer "a@b", so the first case gives 4 + 1 = 5. The
    // smallest total is 2, which is why the plural "times" fits each case.
    EXPECT_EQ(DescribeStandIn(shown.standIns[0]),
              "U+0040 @ replaced by \"(at)\" (" + std::to_string(c.count + 1) + " times, first in item 1)")
        << c.intent;
  }
}

// The stand-in is longer than the sign: a text it makes too long is refused
// as any other.
TEST(QuestionImport, AnAnswerTheStandInsMakeTooLongIsRefused) {
  // The answer has 39 characters as written and would fit in 40. With "(at)" for the sign it
  // becomes 37 + 4 + 1 = 42, so the length has to be measured after the replacement.
  ImportResult r = Build({Item("Which address?", std::string(37, 'x') + "@y", {"b"})});
  EXPECT_TRUE(r.records.empty());
  EXPECT_NE(Errors(r).find("the correct answer is 42 characters, 2 more than the 40 it holds"), std::string::npos)
      << Errors(r);
}

// --- Open Trivia DB JSON ---------------------------------------------------

std::string OneItem(const std::string& fields) { return "{\"response_code\":0,\"results\":[{" + fields + "}]}"; }

TEST(TriviaJson, ReadsTheSiteFormDecodingEachText) {
  std::string json =
      "{\"response_code\": 0, \"results\": [\n"
      "  {\"category\": \"Science &amp; Nature\", \"type\": \"multiple\", \"difficulty\": \"easy\",\n"
      "   \"question\": \"What is H&#039;s symbol?\", \"correct_answer\": \"H\",\n"
      "   \"incorrect_answers\": [\"He\", \"Hy\", \"&quot;Hd&quot;\"]},\n"
      "  {\"category\": \"Art\", \"type\": \"boolean\", \"difficulty\": \"hard\",\n"
      "   \"question\": \"Caf\\u00e9 is French.\", \"correct_answer\": \"True\", \"incorrect_answers\": [\"False\"]}\n"
      "]}\n";
  std::vector<ImportItem> items;
  std::vector<ImportProblem> problems;
  ASSERT_TRUE(ReadTriviaJson(json, items, problems));
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].where, "item 1");
  EXPECT_EQ(items[0].line, 2);
  EXPECT_EQ(items[0].category, "Science & Nature");
  EXPECT_EQ(items[0].question, "What is H's symbol?");
  // Each wrong answer is decoded by itself, and the list keeps the order of the source.
  EXPECT_EQ(items[0].wrong, (std::vector<std::string>{"He", "Hy", "\"Hd\""}));
  EXPECT_FALSE(items[0].trueFalse);
  EXPECT_EQ(items[1].where, "item 2");
  EXPECT_EQ(items[1].line, 5);
  EXPECT_EQ(items[1].question, "Café is French.");
  EXPECT_TRUE(items[1].trueFalse);
}

struct BadJsonCase {
  const char* name;
  std::string json;
  // This is the return value expected from ReadTriviaJson. When it is true the document could be
  // read and only the one item is at fault.
  bool readable;        // false: the file as a whole is refused
  const char* message;  // "LINE: WHERE: text" as DescribeImportProblem gives it, after "f.json:"
};

// Columns count from 1 and name the place where reading stopped. In the unclosed string, the
// second line has 17 characters, so column 18 is the end of the text and not the opening quote. An
// error inside an item names that item, counted from 1; one between items, such as the missing
// comma, names just the line and column.
const BadJsonCase kBadJson[] = {
    {"MissingCommaBetweenItems",
     "{\"results\": [\n{\"question\": \"a\", \"correct_answer\": \"b\", \"incorrect_answers\": [\"c\"]}\n"
     "{\"question\": \"d\"}]}",
     false, "3: bad JSON at column 1: expected \",\" or \"]\", found \"{\""},
    {"StringNotClosedInTheThirdItem", "{\"results\": [{}, {},\n{\"question\": \"a]}", false,
     "2: item 3: bad JSON at column 18: a string is not closed before the end of the file"},
    {"LineBreakInsideAString", "{\"results\": [{\"question\": \"a\nb\"}]}", false,
     "1: item 1: bad JSON at column 29: a line break inside a string (write it \\n)"},
    {"BadEscape", "[{\"question\": \"a\\qb\"}]", false, "1: item 1: bad JSON at column 18: unknown escape \\q"},
    {"TextAfterTheDocument", "{\"results\": []} x", false,
     "1: bad JSON at column 17: unexpected text after the end of the document"},
    {"NestedTooDeep", std::string(200, '[') + std::string(200, ']'), false,
     "1: item 1: bad JSON at column 102: nesting deeper than 100 levels"},
    {"NoResults", "{\"response_code\": 0}", false, "1: has no \"results\" list"},
    {"SiteSentNothing", "{\"response_code\": 1, \"results\": []}", false, "1: the response code is 1, not 0"},
    {"ItemNotAnObject", "{\"results\": [\"a question\"]}", true, "1: item 1: is a string, not an object"},
    {"QuestionMissing", OneItem("\"correct_answer\": \"b\", \"incorrect_answers\": [\"c\"]"), true,
     "1: item 1: has no \"question\""},
    {"AnswersNotAList", OneItem("\"question\": \"a\", \"correct_answer\": \"b\", \"incorrect_answers\": \"c\""), true,
     "1: item 1: \"incorrect_answers\" is a string, not a list of strings"},
    {"CorrectAnswerANumber", OneItem("\"question\": \"a\", \"correct_answer\": 4, \"incorrect_answers\": [\"c\"]"),
     true, "1: item 1: \"correct_answer\" is a number, not a string"},
    {"UnknownType",
     OneItem("\"type\": \"open\", \"question\": \"a\", \"correct_answer\": \"b\", \"incorrect_answers\": [\"c\"]"),
     true, "1: item 1: the type \"open\" is neither \"multiple\" nor \"boolean\""},
};

class BadJson : public ::testing::TestWithParam<BadJsonCase> {};

// Goes through DescribeImportProblem rather than comparing fields, so the line, the item and the
// text are checked in the form the user reads.
TEST_P(BadJson, IsToldWithItsLineAndItem) {
  const BadJsonCase& c = GetParam();
  std::vector<ImportItem> items;
  std::vector<ImportProblem> problems;
  EXPECT_EQ(ReadTriviaJson(c.json, items, problems), c.readable);
  // Holds for both kinds of failure. In the missing-comma case the first item is complete, yet it
  // is not handed over, because the document as a whole is refused.
  EXPECT_TRUE(items.empty());
  ASSERT_FALSE(problems.empty());
  std::string told = DescribeImportProblem("f.json", problems[0]);
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // message begins with the expected text; more may follow it.
  EXPECT_EQ(told.rfind(std::string("f.json:") + c.message, 0), 0u) << told;
}

INSTANTIATE_TEST_SUITE_P(Json, BadJson, ::testing::ValuesIn(kBadJson), CaseName<BadJsonCase>);

// Three variations on the site's form in one document: a byte order mark in front, a list with no
// object around it, and a character written as two escapes.
TEST(TriviaJson, SurrogatePairsAndABareList) {
  std::vector<ImportItem> items;
  std::vector<ImportProblem> problems;
  ASSERT_TRUE(
      ReadTriviaJson("\xEF\xBB\xBF[{\"question\": \"\\ud83d\\ude00 \\u00e9\", \"correct_answer\": \"b\", "
                     "\"incorrect_answers\": [\"c\"]}]",
                     items, problems));
  ASSERT_EQ(items.size(), 1u);
  // The two halves are one character: 0x10000 + (0x3D << 10) + 0x200 is U+1F600. Converting each
  // half by itself would give malformed UTF-8.
  EXPECT_EQ(items[0].question, "😀 é");
}

// --- CSV -------------------------------------------------------------------

struct CsvCase {
  const char* name;
  std::string csv;
  std::vector<std::vector<std::string>> rows;
  // The line on which each row starts, counted from 1, with one entry for each row.
  std::vector<int> lines;
};

const CsvCase kCsv[] = {
    {"PlainFields", "a,b,c\nd,e\n", {{"a", "b", "c"}, {"d", "e"}}, {1, 2}},
    {"QuotedComma", "\"Paris, France\",b\n", {{"Paris, France", "b"}}, {1}},
    {"DoubledQuotes", "\"say \"\"hi\"\"\",\"\"\"\"\n", {{"say \"hi\"", "\""}}, {1}},
    {"LineBreakInQuotesKeepsTheLineCount", "\"two\nlines\",b\nc,d\n", {{"two\nlines", "b"}, {"c", "d"}}, {1, 3}},
    {"CrLfRows", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
    {"LastRowWithoutLineEnd", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
    {"EmptyFieldsKept", "a,,b,\n", {{"a", "", "b", ""}}, {1}},
    {"ByteOrderMarkDropped", "\xEF\xBB\xBFq,a\n", {{"q", "a"}}, {1}},
    {"BlanksAroundKept", " a , b \n", {{" a ", " b "}}, {1}},
};

class CsvRows : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvRows, Parse) {
  const CsvCase& c = GetParam();
  std::vector<CsvRow> rows;
  ImportProblem problem;
  ASSERT_TRUE(ParseCsv(c.csv, rows, problem)) << problem.text;
  // Must hold before the loop, which uses the same index for the parsed rows and the expected
  // ones.
  ASSERT_EQ(rows.size(), c.rows.size());
  for (std::size_t k = 0; k < rows.size(); ++k) {
    EXPECT_EQ(rows[k].fields, c.rows[k]) << k;
    EXPECT_EQ(rows[k].line, c.lines[k]) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Quoting, CsvRows, ::testing::ValuesIn(kCsv), CaseName<CsvCase>);

struct BadCsvCase {
  const char* name;
  std::string csv;
  // The line the problem is told for, which for an unclosed quote is where the field starts and
  // not where the text ran out.
  int line;
  const char* text;
};

const BadCsvCase kBadCsv[] = {
    {"QuoteNeverClosed", "a,b\nc,\"d\ne,f\n", 2, "a quoted field that starts here is never closed"},
    {"QuoteInsideAnUnquotedField", "a,b\nsay \"hi\",c\n", 2, "a quote inside a field that is not quoted"},
    {"TextAfterTheClosingQuote", "\"a\"b,c\n", 1, "text after the closing quote of a field"},
};

class BadCsv : public ::testing::TestWithParam<BadCsvCase> {};

// Compares just the beginning of the message, so details may follow the expected words.
TEST_P(BadCsv, IsToldWithItsLine) {
  const BadCsvCase& c = GetParam();
  std::vector<CsvRow> rows;
  ImportProblem problem;
  EXPECT_FALSE(ParseCsv(c.csv, rows, problem));
  EXPECT_EQ(problem.line, c.line);
  EXPECT_EQ(problem.text.rfind(c.text, 0), 0u) << problem.text;
}

INSTANTIATE_TEST_SUITE_P(Quoting, BadCsv, ::testing::ValuesIn(kBadCsv), CaseName<BadCsvCase>);

TEST(TriviaCsv, RowsBecomeItemsWithTheHeadingAndEmptyCellsLeftOut) {
  std::string csv =
      "Question,Correct,Wrong 1,Wrong 2,Wrong 3,Category\n"
      "Capital of France?,Paris,Lyon,,,Geography\n"
      "\n"
      ",,,,,\n"
      "\"Who wrote \"\"Hamlet\"\"?\",Shakespeare,Marlowe,Jonson,Kyd,Literature\n"
      "Lonely,Answer,,,,\n";
  std::vector<ImportItem> items;
  std::vector<ImportProblem> problems;
  // The flag says that the last column is a category.
  ASSERT_TRUE(ReadTriviaCsv(csv, true, items, problems));
  ASSERT_EQ(problems.size(), 0u);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].where, "row 1");
  EXPECT_EQ(items[0].line, 2);
  EXPECT_EQ(items[0].question, "Capital of France?");
  // The two empty cells between "Lyon" and "Geography" are left out, so they do not turn into
  // empty wrong answers, which would have the question refused.
  EXPECT_EQ(items[0].wrong, (std::vector<std::string>{"Lyon"}));
  EXPECT_EQ(items[0].category, "Geography");
  EXPECT_EQ(items[1].where, "row 2");
  EXPECT_EQ(items[1].line, 5);
  EXPECT_EQ(items[1].question, "Who wrote \"Hamlet\"?");
  EXPECT_EQ(items[1].wrong.size(), 3u);
  EXPECT_TRUE(items[2].wrong.empty()) << "refused later, as fewer than two answers";

  // Without the category column the last cell is one more wrong answer.
  items.clear();
  // This text has no heading, and its first row must come out as an item.
  ASSERT_TRUE(ReadTriviaCsv("q,a,b,Geography\n", false, items, problems));
  EXPECT_EQ(items[0].wrong, (std::vector<std::string>{"b", "Geography"}));
  EXPECT_EQ(items[0].category, "");
}

// --- The command -------------------------------------------------------------

struct Outcome {
  // In these tests 0 means done, 1 means the import was refused, and 2 means the command line
  // itself was wrong.
  int status;
  std::string out, err;
};

// Runs the command within the test process, with the arguments that would follow the program's
// name. Normal output and errors are kept apart, so a test can tell on which of them a message
// came.
Outcome Quest(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  int status = RunQuestCommand(args, out, err);
  return {status, out.str(), err.str()};
}

// A complete two-answer record for a file that exists before an import. Its bytes are also what
// such a file is compared with afterwards.
QuestionRecord Sound() {
  QuestionRecord q;
  q.QuestionText = "Which river flows through Paris?";
  q.CorrectAnswer = 1;
  q.Answer1 = "Seine";
  q.Answer2 = "Rhine";
  return q;
}

const char* kTwoQuestionsCsv =
    "Which river flows through Paris?,Seine,Rhine,Loire\n"
    "What is 6 × 7?,42,36,48,54\n";

// Takes the whole way from CSV to file, then looks at the result twice: through the check command
// and by splitting the bytes into records.
TEST(ImportCommand, WritesAFileThatCheckAccepts) {
  TempDir dir;
  dir.Write("q.csv", kTwoQuestionsCsv);
  Outcome r = Quest({"import", "--seed", "3", (dir / "q.csv").string(), (dir / "FTRV1.DAT").string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("FTRV1.DAT: 2 questions imported"), std::string::npos) << r.out;
  // The multiplication sign is a stand-in, and is told.
  EXPECT_NE(r.err.find("U+00D7 × replaced by \"x\" (1 time, first in row 2)"), std::string::npos) << r.err;
  Outcome check = Quest({"check", (dir / "FTRV1.DAT").string()});
  EXPECT_EQ(check.status, 0) << check.err;
  EXPECT_NE(check.out.find("2 records, no problems found"), std::string::npos);
  std::vector<QuestionRecord> records = SplitRecords(dir.Read("FTRV1.DAT"));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(TrimBlanks(records[1].QuestionText), "What is 6 x 7?");
  // The place of the right answer depends on the seed, so it is found through the stored number
  // instead of a fixed field.
  EXPECT_EQ(TrimBlanks(records[1].Answer(records[1].CorrectAnswer)), "42");
}

TEST(ImportCommand, AnExistingFileIsOnlyAddedToWithAppend) {
  TempDir dir;
  dir.Write("q.csv", kTwoQuestionsCsv);
  std::string source = (dir / "q.csv").string(), target = (dir / "FTRV1.DAT").string();
  // The first import needs no option because the target does not exist yet; the next two runs meet
  // the file it made.
  ASSERT_EQ(Quest({"import", source, target}).status, 0);
  std::string first = dir.Read("FTRV1.DAT");

  Outcome again = Quest({"import", source, target});
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.err.find("already exists; --append adds"), std::string::npos) << again.err;
  // A refused import must leave the file byte for byte as it was, not merely keep its size.
  EXPECT_EQ(dir.Read("FTRV1.DAT"), first);

  Outcome append = Quest({"import", "--append", source, target});
  EXPECT_EQ(append.status, 0) << append.err;
  EXPECT_NE(append.out.find("2 questions imported, 4 in all"), std::string::npos) << append.out;
  std::string both = dir.Read("FTRV1.DAT");
  // The two records already there and the two added ones, with nothing between them or after them.
  ASSERT_EQ(both.size(), 4u * QuestionRecord::kSize);
  EXPECT_EQ(both.substr(0, first.size()), first) << "the old records stay as they were, in front";
}

TEST(ImportCommand, AppendRefusesAFileEndingInAPartialRecord) {
  TempDir dir;
  dir.Write("q.csv", kTwoQuestionsCsv);
  // One whole record and 10 bytes more. New records put after those 10 bytes would be read from
  // the wrong offsets, since records are found by their fixed size alone.
  std::string odd = std::string(QuestionRecord::kSize + 10, ' ');
  dir.Write("FTRV1.DAT", odd);
  Outcome r = Quest({"import", "--append", (dir / "q.csv").string(), (dir / "FTRV1.DAT").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("ends in a partial record of 10 bytes"), std::string::npos) << r.err;
  EXPECT_EQ(dir.Read("FTRV1.DAT"), odd);
}

TEST(ImportCommand, OneBadItemWritesNothingUnlessTheRestIsAskedFor) {
  TempDir dir;
  // The third row has seven cells: the question, the correct answer and five wrong ones, which
  // makes six answers. The two rows before it are good, so they show what becomes of the rest.
  dir.Write("q.csv", std::string(kTwoQuestionsCsv) + "Too many?,a,b,c,d,e,f\n");
  dir.Write("FTRV1.DAT", Sound().ToBytes());
  std::string source = (dir / "q.csv").string(), target = (dir / "FTRV1.DAT").string();

  // Even with two good rows, one bad row stops the whole import by default.
  Outcome strict = Quest({"import", "--append", source, target});
  EXPECT_EQ(strict.status, 1);
  EXPECT_NE(strict.err.find("q.csv:3: row 3: has 6 answers, more than the 5 a question holds"), std::string::npos)
      << strict.err;
  EXPECT_NE(strict.err.find("not imported; " + target + " was left as it was"), std::string::npos);
  EXPECT_EQ(dir.Read("FTRV1.DAT"), Sound().ToBytes());

  // Works on the same target, still holding its one record because the strict run wrote nothing.
  // With the two good rows that makes the 3 told in the message.
  Outcome lenient = Quest({"import", "--append", "--skip-bad", source, target});
  EXPECT_EQ(lenient.status, 0) << lenient.err;
  EXPECT_NE(lenient.out.find("2 questions imported, 3 in all; 1 item left out"), std::string::npos) << lenient.out;
}

// Skipping bad items does not help here: after a syntax error the document cannot be relied on any
// further, so even the complete first item is not imported.
TEST(ImportCommand, BadJsonNamesTheItemAndWritesNothing) {
  TempDir dir;
  dir.Write("q.json",
            "{\"results\": [{\"question\": \"a\", \"correct_answer\": \"b\", \"incorrect_answers\": [\"c\"]},\n"
            "{\"question\": \"d\" \"correct_answer\": \"e\"}]}");
  Outcome r = Quest({"import", "--skip-bad", (dir / "q.json").string(), (dir / "FTRV1.DAT").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("q.json:2: item 2: bad JSON at column 18: expected \",\" or \"}\""), std::string::npos) << r.err;
  // The target did not exist before, and a failed import must not leave an empty one behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "FTRV1.DAT"));
}

TEST(ImportCommand, CategoryOptionFillsTheEpisodeLine) {
  TempDir dir;
  // With the option, "Space" is the category and "Mars" the only wrong answer. Without it, "Space"
  // would be a second wrong answer.
  dir.Write("q.csv", "Largest planet?,Jupiter,Mars,Space\n");
  ASSERT_EQ(Quest({"import", "--category", (dir / "q.csv").string(), (dir / "FTRV1.DAT").string()}).status, 0);
  std::vector<QuestionRecord> records = SplitRecords(dir.Read("FTRV1.DAT"));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(TrimBlanks(records[0].Episode), "Space");
  // A record counts as general knowledge only while its episode field is blank, so filling in the
  // category changes how the question is classed.
  EXPECT_FALSE(IsGeneralKnowledge(records[0]));
}

struct CommandLineCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  const char* err;
};

// Status 2 goes with a command line that cannot be understood, 1 with a sound one whose source
// cannot be read. A missing seed value is tested with the option at the very end, where no
// argument follows it.
const CommandLineCase kCommandLines[] = {
    {"NoNames", {"import"}, 2, "usage: fenqquest compile"},
    {"OneName", {"import", "a.csv"}, 2, "usage: fenqquest compile"},
    {"UnknownOption", {"import", "--shuffle", "a.csv", "b.dat"}, 2, "import has no option --shuffle"},
    {"SeedNotANumber", {"import", "--seed", "x", "a.csv", "b.dat"}, 2, "--seed takes a whole number"},
    {"SeedMissing", {"import", "a.csv", "b.dat", "--seed"}, 2, "--seed takes a whole number"},
    {"SourceMissing", {"import", "/nonexistent/a.csv", "b.dat"}, 1, "/nonexistent/a.csv: cannot be read"},
};

class ImportCommandLines : public ::testing::TestWithParam<CommandLineCase> {};

// Checks the status and a part of the message together, so a row cannot pass by failing for a
// different reason.
TEST_P(ImportCommandLines, AreRefused) {
  const CommandLineCase& c = GetParam();
  Outcome r = Quest(c.args);
  EXPECT_EQ(r.status, c.status);
  EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Import, ImportCommandLines, ::testing::ValuesIn(kCommandLines), CaseName<CommandLineCase>);

}  // namespace
}  // namespace fenq::test
