/*
 * Holds the documentation's words and art as fixed tables, apart from the code that draws them.
 * The title art is kept as a pattern of plain characters and turned into block characters once, on
 * first use; the text pages are likewise built on the first call and then shared.
 * ShowDocumentation walks the pages in the order of the list and stops early on Esc, so their
 * order here is the reading order. Each body row carries its own screen row, which ShowTextPage
 * reaches by writing empty lines.
 */
#include "config/doc_pages.h"

// The texts of the documentation pages. Leading blanks place each row on the
// screen; rows that end in blanks keep them.
#include <array>

#include "config/documentation.h"

namespace fenq {

namespace {

// Shared title of the six pages that carry on from the set-up page. It is a view of a literal, so
// the pages can hold it without a copy.
constexpr std::string_view kContinued = "[ FENQTRV SETUP ] (Continued)";

// '#' full block, '^' upper half, '_' lower half.
constexpr std::array<std::string_view, 6> kTitleArtPattern = {
    "            ########     ########     ##_    ##      _####_",
    "            ##           ##           ###_   ##     ##    ##",
    "            ######       ######       ## ^#_ ##     ##    ##",
    "            ##           ##           ##   ^###     ##  _ ##",
    "            ##       ##  ######## ##  ##     ## ##   ^####_  ##",
    "            ^^       ^^  ^^^^^^^^ ^^  ^^     ^^ ^^        ^^ ^^",
};

// Translates the pattern one character to one byte, so columns line up exactly as they do in the
// source. The bytes are block characters of the PC character set (code page 437), not UTF-8: the
// pattern "##_" gives DB DB DC. A character other than the three marks becomes a blank, so a
// typing slip in the pattern shows as a hole and not as an error.
std::array<std::string, 6> MakeTitleArt() {
  std::array<std::string, 6> rows;
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (char p : kTitleArtPattern[r])
      rows[r].push_back(p == '#' ? '\xDB' : p == '^' ? '\xDF' : p == '_' ? '\xDC' : ' ');
  return rows;
}

}  // namespace

// The art is made on the first call and kept until the program ends, so the reference stays good
// between calls. ShowTitlePage writes the six rows one after another from row 2; adding or
// removing one would shift the name and credit line below.
const std::array<std::string, 6>& DocTitleArt() {
  static const std::array<std::string, 6> art = MakeTitleArt();
  return art;
}

// The leading blanks do the centring, since ShowTitlePage writes the line from the left edge. A
// change in the wording needs a new count of them.
std::string_view DocCreditLine() { return "                      Set-up guide for the FENQTRV trivia door"; }

// Rows within a page must rise. ShowTextPage starts at row 9 and writes empty lines until it
// reaches the row asked for: after row 10, an entry for row 12 gets one empty line for row 11. A
// row number that repeats or goes back moves nothing up; its text just lands on the next line. Row
// 21 is the last one free, because the page prompt takes row 22 and its shadow row 23.
const std::vector<DocPage>& DocPages() {
  // The rows view string literals, which last as long as the program, so the views cannot dangle.
  // A text put together at run time would need an owner that lives as long as this list.
  static const std::vector<DocPage> pages = {
      {"[ INTRODUCTION ]",
       {
           {9, "   FENQTRV is a fast-paced trivia door for your BBS, built around"},
           {10, "   the TV show Fenquarrow. Your callers race the clock through an"},
           {11, "   endless run of multiple-choice questions drawn at random from"},
           {12, "   the question file, each one with its own time-out bar. The"},
           {13, "   best scores of all go into the top-ten table for everyone on"},
           {14, "   the board to see (and to beat)."},
           {16, "   This documentation keeps to what you need to know to get the"},
           {17, "   door running: what is in the package, how to set it up, the"},
           {18, "   command line options and how to start the node information"},
           {19, "   generator. Everything else you will find out by playing!"},
       }},
      {"[ FILES INCLUDED ]",
       {
           {10, "   The FENQTRV package consists of the following files."},
           {12, "      FENQTRV.EXE   The main executable"},
           {14, "      NODE.EXE      Node information generator"},
           {16, "      FENQCFG.EXE   Configuration utility (Use this first)"},
           {18, "      FENQTRV.BAT   Sample batch file"},
       }},
      {"[ FENQTRV SETUP ]",
       {
           {10, "   FENQTRV is rather simple to setup just follow the list."},
           {12, "     1) Run FENQCFG.EXE (Setup util)"},
           {14, "     2) Edit sample batchfile "},
           {16, "     3) Setup BBS to accept door"},
       }},
      {kContinued,
       {
           {9, "        Command Line Options"},
           {10, "        --------------------"},
           {11, "       FENQTRV has a Few command line options"},
           {13, "     LOCKED:xxxxx  - Forces FENQTRV to lock the modem at the"},
           {14, "                     speed given."},
           {15, "     LOCAL         - Forces FENQTRV to run in local mode. This"},
           {16, "                     is really meant for testing purposes, but it"},
           {17, "                     still reads the configuration file, but doesn't"},
           {18, "                     read the bbs interface file."},
           {19, "     IRQ=n         - Lets you change the IRQ used for the com port"},
           {20, "                     specified in the bbs interface file."},
           {21, "                     (See below for more information)"},
       }},
      {kContinued,
       {
           {9, "     ADDR=&Hnnnn   - Lets you change the address used for the com"},
           {10, "                     port specified in the bbs interface file."},
           {11, "                     (See below for more information)"},
           {12, "     PS2           - Forces the PS/2 IRQs and addresses if a PS/2"},
           {13, "                     isn't detected (Normally it is, but you can't"},
           {14, "                     always tell!)"},
           {15, "     RBBS          - Forces FENQTRV into RBBS/QBBS/RA mode"},
           {16, "     WILDCAT       - Forces FENQTRV into Wildcat 2.0 mode"},
           {17, "     DOORSYS       - Forces FENQTRV into 31-52 Line DOOR.SYS mode"},
           {18, "     PCB121        - Forces FENQTRV into PCBoard 11.8/12.x mode"},
           {19, "                     with COM 1 active"},
           {20, "     PCB122        - Forces FENQTRV into PCBoard 11.8/12.x mode"},
           {21, "                     with COM 2 active"},
       }},
      {kContinued,
       {
           {10, "     PCB14         - (DEFAULT) Forces FENQTRV into PCBoard 14.x"},
           {11, "                     mode"},
           {13, "When you use the IRQ or the ADDR option, you must include the other. You"},
           {14, "can't use just the IRQ and not the ADDR, and you can't use just the ADDR   "},
           {15, "AND NOT the IRQ. Here's a chart with the STANDARD IRQs and addresses for   "},
           {16, "the PS/2s and IBM PCs:"},
       }},
      {kContinued,
       {
           {10, "                           Non PS / 2"},
           {11, "                Com port       IRQ     Address"},
           {12, "                   1             4       &H3F8"},
           {13, "                   2             3       &H2F8"},
           {14, "                   3             4       &H3E8"},
           {15, "                   4             3       &H2E8"},
           {16, "                  5-8            4       &H3F8"},
       }},
      {kContinued,
       {
           {10, "                                PS/2"},
           {11, "                Com port       IRQ     Address"},
           {12, "                   1             4       &H3F8"},
           {13, "                   2             3       &H2F8"},
           {14, "                   3             3       &H3220"},
           {15, "                   4             3       &H3228"},
           {16, "                   5             3       &H4220"},
           {17, "                   6             3       &H4228"},
           {18, "                   7             3       &H5220"},
           {19, "                   8             3       &H5228"},
       }},
      {kContinued,
       {
           {10, "       NODE.EXE must be run before the initial startup "},
           {12, "       Single Node command line"},
           {13, "       NODE.EXE 1"},
           {15, "       Multinode command line"},
           {16, "       NODE.EXE %1 (BBS MUST PASS NODE NUMBER)"},
       }},
  };
  return pages;
}

}  // namespace fenq
