#pragma once
// fenqquest scores: the door's top-ten table as a bulletin, a feed or a web
// page.
#include <ostream>
#include <string>
#include <vector>

namespace fenq {

// args after "scores": [--format ans|txt|json|html] [-o FILE] [TABLE], the
// table Trv1.Dat of the current folder when none is named, text the
// default. Writes to out, or with -o to FILE, replaced whole. Returns the
// exit status: 0 all well, 1 an error (FILE is then as it was), 2 a wrong
// command line.
int RunScoresCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace fenq
