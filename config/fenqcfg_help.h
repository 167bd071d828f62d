/*
 * Keeps the help text as one compile-time string that ends in a line break, ready to be written
 * out as it stands.
 */
#pragma once
// fenqcfg's answer to --help.
#include <string_view>

namespace fenq {

// The literals join into one, so each needs its own line break. The node range repeats kFirstNode
// and kLastNode and must change with them.
inline constexpr std::string_view kFenqcfgHelp =
    "usage: fenqcfg\n"
    "       fenqcfg --help | --version\n"
    "\n"
    "The sysop's full-screen set-up utility of FENQ Trivia, on a terminal. It\n"
    "keeps, in the folder it is started in:\n"
    "  FQ.CFG         the BBS name and the sysop's first and last name\n"
    "  Node.cfg       the drop-file path of each node 1 to 255\n"
    "A missing FQ.CFG is made empty at start, a missing Node.cfg when the node\n"
    "screen opens. fenqnode turns the two into the door configuration file of\n"
    "a node. The menu bar also holds the documentation: Left and Right (or 4\n"
    "and 6) choose an entry, Enter opens it.\n"
    "\n"
    "Exit code 0, or 1 with a message when a file cannot be read or written or\n"
    "standard input is no terminal.\n"
    "\n"
    "See fenqcfg(1).\n";

}  // namespace fenq
