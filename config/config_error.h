#pragma once
// A file the utility cannot do without (FQ.CFG, Node.cfg) could not be opened,
// read or written. It unwinds to main, which gives the terminal back and
// then tells the sysop which file failed and why.
#include <stdexcept>
#include <string>

namespace fenq {

class ConfigFileError : public std::runtime_error {
 public:
  // what() reads "<file>: <action>: <reason>", e.g.
  // "FQ.CFG: cannot be written: No space left on device".
  ConfigFileError(const std::string& file, const std::string& action, int errorNumber);
  ConfigFileError(const std::string& file, const std::string& action, const std::string& reason);
};

}  // namespace fenq
