/*
 * Holds one text for two uses in main.cpp: AnswerHelpOrVersion gets it whole, and UsageOf gets it
 * for the message on a wrong command line.
 */
#pragma once
// fenqnode's answer to --help; its first paragraph is the usage shown for a
// wrong command line.
#include <string_view>

namespace fenq {

// The blank line after the three usage lines ends the first paragraph and so has to stay. The node
// range, the list of refusals and the exit codes repeat by hand what ParseNodeNumber,
// WriteDoorConfig and main do; a change there needs one here.
inline constexpr std::string_view kFenqnodeHelp =
    "usage: fenqnode NODE   (NODE is 1 to 255; writes NODEn.CFG here)\n"
    "       fenqnode [--quiet] NODE [--drop-file PATH]\n"
    "       fenqnode --help | --version\n"
    "\n"
    "Writes NODEn.CFG, the door configuration file of node NODE, in the current\n"
    "folder from FQ.CFG and Node.cfg there (written by fenqcfg; names found in\n"
    "any case). An older NODEn.CFG is replaced whole.\n"
    "\n"
    "--drop-file PATH gives the drop file's path instead of the node's entry\n"
    "in Node.cfg, which holds 40 characters: for a host that hands the door\n"
    "the path itself, or a path longer than that. A path with a control\n"
    "character (a line break ...) is refused.\n"
    "\n"
    "--quiet is for a start script whose standard I/O is the caller's line (the\n"
    "door's STDIO option): nothing is printed when the file is written, and a\n"
    "failure goes to the door's log FENQTRV.LOG here, and to standard error only\n"
    "when that is not the caller's line.\n"
    "\n"
    "Exit code 0 when the file was written; 1 when the node number is wrong,\n"
    "FQ.CFG holds no configuration, the node has no drop-file path or a value\n"
    "would break the file's lines (nothing is written then); 2 for a wrong\n"
    "number of arguments.\n"
    "\n"
    "See fenqnode(1).\n";

}  // namespace fenq
