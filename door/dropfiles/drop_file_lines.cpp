/*
 * Cuts a text drop file into lines and reads single items out of them. Lines and field values are
 * views, so the buffer given to SplitLines must outlive them.
 */
#include "door/dropfiles/drop_file_lines.h"

#include "door/basic/basic_number.h"

namespace fenq {

TextLines SplitLines(std::string_view bytes) {
  TextLines out;
  if (std::size_t eof = bytes.find('\x1a'); eof != std::string_view::npos) bytes = bytes.substr(0, eof);
  bool endSeen = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c != '\n' && c != '\r') continue;
    // CR LF is one end: in "A\r\nB" the CR at 1 gives length 2, i moves on to 2 and the next line
    // starts at 3. Taken singly, the LF would add an empty line.
    std::size_t endLength = (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
    if (!endSeen) {
      out.lineEnd.assign(bytes.substr(i, endLength));
      endSeen = true;
    }
    out.lines.push_back(bytes.substr(start, i - start));
    i += endLength - 1;
    start = i + 1;
  }
  if (start < bytes.size()) out.lines.push_back(bytes.substr(start));
  return out;
}

std::string_view FieldValue(std::string_view line) {
  std::size_t i = line.find_first_not_of(' ');
  if (i == std::string_view::npos) return {};
  line.remove_prefix(i);
  if (line.front() == '"') {
    line.remove_prefix(1);
    // Without a closing quote find gives npos, and substr then takes the rest.
    return line.substr(0, line.find('"'));
  }
  return line.substr(0, line.find(','));
}

double FieldNumber(std::string_view line) { return LeadingNumber(FieldValue(line)); }

std::string_view KeptLine(const TextLines& t, std::size_t n) {
  // n is unsigned, so 0 is refused before n - 1 can wrap.
  return n >= 1 && n <= t.lines.size() ? t.lines[n - 1] : std::string_view{};
}

std::string LinesMissing(std::size_t expected, std::size_t found) {
  return std::to_string(expected) + " lines expected, " + std::to_string(found) + " found";
}

}  // namespace fenq
