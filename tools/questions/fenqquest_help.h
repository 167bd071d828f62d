/*
 * Keeps the complete help text in a single constant, from which the short usage message is taken
 * as well, so the two cannot differ. The text is maintained by hand beside the code that reads the
 * options: a new option of import needs its branch in ParseCommandLine, a place in the usage lines
 * and an entry under its options here.
 */
#pragma once
// fenqquest's answer to --help; its first paragraph is the usage shown for a
// wrong command line.
#include <string_view>

namespace fenq {

// The first empty line ends the usage part, so a line added above it also appears after a wrong
// command line, when RunImportCommand passes this text to UsageOf. The compiler joins the literals
// with nothing between them: each must bring its own \n, or two lines run together. The view
// points at a literal, which lives as long as the program, and inline lets several sources include
// the header and share one constant.
inline constexpr std::string_view kFenqquestHelp =
    "usage: fenqquest compile SOURCE.txt FTRV1.DAT\n"
    "       fenqquest dump FTRV1.DAT [SOURCE.txt]\n"
    "       fenqquest check FTRV1.DAT\n"
    "       fenqquest import [--append] [--category] [--skip-bad] [--seed N] [--keep-codes]\n"
    "                        SOURCE OUT\n"
    "       fenqquest scores [--format ans|txt|json|html] [-o FILE] [Trv1.Dat]\n"
    "       fenqquest --help | --version\n"
    "\n"
    "The question file tool of FENQ Trivia. The door draws its questions from\n"
    "FTRV1.DAT, 537-byte records in code page 437, and keeps its top ten in\n"
    "Trv1.Dat.\n"
    "\n"
    "  compile   make FTRV1.DAT from a text source (UTF-8, \"Key: value\" lines);\n"
    "            nothing is written when the source has an error\n"
    "  dump      turn a question file back into its source (to the screen\n"
    "            without a name)\n"
    "  check     count the records and check each one\n"
    "  import    make a question file from Open Trivia DB JSON or from CSV\n"
    "            (question, correct answer, wrong answers..., and with\n"
    "            --category the category last); the correct answer goes to a\n"
    "            random place\n"
    "  scores    write the top ten (rank, name, score) of Trv1.Dat, or of the\n"
    "            table named, for a bulletin menu or a web page\n"
    "\n"
    "Options of import:\n"
    "  --append     add to OUT, which must be a sound question file; without\n"
    "               it OUT must not exist yet\n"
    "  --category   the category becomes the question's episode line\n"
    "  --skip-bad   leave out the items that do not fit and import the rest\n"
    "               (else nothing is written when one does not fit)\n"
    "  --seed N     place the correct answers the same way every time\n"
    "  --keep-codes keep every @ of the source, so its colour codes (@X0C) and\n"
    "               macros (@CLS@, @BEEP@, @WAIT@ ...) work on the door; by\n"
    "               default each @ becomes (at), and a text shows as written\n"
    "\n"
    "Options of scores:\n"
    "  --format F   txt (the default) or ans: a bulletin in code page 437 with\n"
    "               CR LF, ans in the door's colours; json: one object per rank;\n"
    "               html: a small page without scripts; both in UTF-8\n"
    "  -o FILE      write FILE (replaced whole) instead of standard output\n"
    "\n"
    "Characters that code page 437 lacks are replaced (curly quotes by\n"
    "straight ones, dashes by -, ... ) and every replacement is listed.\n"
    "\n"
    "Exit code 0 when all is well (warnings allowed), 1 on any error, 2 for a\n"
    "wrong command line. Files are replaced whole, never left half-written.\n"
    "\n"
    "See fenqquest(1).\n";

}  // namespace fenq
