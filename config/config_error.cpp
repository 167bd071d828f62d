/*
 * Builds the what() text of a ConfigFileError, the errno constructor delegating to the one that
 * takes words.
 */
#include "config/config_error.h"

#include <cstring>

namespace fenq {

namespace {
// Zero means errno was never set, and strerror would describe it as no error.
std::string Reason(int errorNumber) {
  return errorNumber != 0 ? std::strerror(errorNumber) : "the system gave no reason (short write)";
}
}  // namespace

ConfigFileError::ConfigFileError(const std::string& file, const std::string& action, int errorNumber)
    : ConfigFileError(file, action, Reason(errorNumber)) {}

ConfigFileError::ConfigFileError(const std::string& file, const std::string& action, const std::string& reason)
    : std::runtime_error(file + ": " + action + ": " + reason) {}

}  // namespace fenq
