/*
 * Gives the tests one table of plain data to hold the programs' texts against. AllPrograms()
 * returns the same list on each call, and a parameterised test makes one case of each entry,
 * rendering the entry's page and searching the text for its words. A word added here is thus a new
 * demand on that text.
 */
#pragma once
// The four programs, and the option words, commands and files that each
// one's --help and manual page must name.
#include <string>
#include <vector>

namespace fenq::test {

struct ProgramWords {
  // Also becomes the test case's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  const char* manPage;  // in the build folder's man/
  // Matched as case-sensitive substrings: "DOOR.SYS" does not satisfy "DOORSYS".
  std::vector<std::string> words;
};

inline const std::vector<ProgramWords>& AllPrograms() {
  static const std::vector<ProgramWords> programs = {
      {"fenqtrv",
       "fenqtrv.6",
       {"LOCAL",    "DOORSYS",  "DOOR32",   "PCB121",     "PCB122",      "RBBS",         "WILDCAT",  "STDIO",
        "TELNET",   "NOTELNET", "UTF8",     "LOCKED:",    "IRQ=",        "ADDR=&H",      "PS2",      "NETWORK",
        "SHELL",    "ASKNAME",  "--help",   "--version",  "FTRV1.DAT",   "Trv1.Dat",     "Trv1.Lck", "FENQTRV.LOG",
        "DS40.BSV", "COM",      "DOOR.SYS", "DOOR32.SYS", "PCBOARD.SYS", "CALLINFO.BBS", "DORINFO",  "F3",
        "F4",       "F5",       "F7",       "F8",         "F10",         "Alt-X",        "Alt-N",    "exit code 0"}},
      {"fenqcfg", "fenqcfg.1", {"FQ.CFG", "Node.cfg", "fenqnode", "--help", "--version"}},
      {"fenqnode",
       "fenqnode.1",
       {"NODE", "FQ.CFG", "Node.cfg", "NODEn.CFG", "--quiet", "--drop-file", "FENQTRV.LOG", "--help", "--version"}},
      {"fenqquest", "fenqquest.1", {"compile",    "dump",     "check",        "import",    "--append", "--category",
                                    "--skip-bad", "--seed",   "--keep-codes", "FTRV1.DAT", "JSON",     "CSV",
                                    "scores",     "--format", "ans",          "txt",       "json",     "html",
                                    "-o",         "Trv1.Dat", "--help",       "--version"}},
  };
  return programs;
}

}  // namespace fenq::test
