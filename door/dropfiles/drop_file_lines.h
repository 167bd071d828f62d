#pragma once
// The lines of a text drop file and the two ways an item is taken from one.
#include <string>
#include <string_view>
#include <vector>

namespace fenq {

struct TextLines {
  // Each line without its line end; views into the bytes split.
  std::vector<std::string_view> lines;
  // The line end the file used: that of its first line ("\r\n" when the file
  // has none), so a file is written back the way its host wrote it.
  std::string lineEnd = "\r\n";
};

// Splits at CR LF, LF or a lone CR, in any mix. A Ctrl-Z ends the text, as
// DOS editors and some hosts still append one. A last line without a line
// end counts; the empty rest after a final line end does not.
TextLines SplitLines(std::string_view bytes);

// A field item: leading blanks skipped; the value ends at the first comma or
// the line end; a value that starts with a double quote runs to the next
// double quote (or the line end) and may hold commas.
//
// Every item of a text layout owns one whole line. What follows a comma in a
// field line (the first name in "SMITH, JOHN") is not handed to the next
// item: it is dropped, so the items after it still read their own lines.
std::string_view FieldValue(std::string_view line);

// The decimal number at the start of a field item.
double FieldNumber(std::string_view line);

// Line n (from 1) of kept lines; empty when the file has fewer.
std::string_view KeptLine(const TextLines& t, std::size_t n);

// What a reader reports for a file with too few lines.
std::string LinesMissing(std::size_t expected, std::size_t found);

// Builds a rewritten text file: each item a line, ended the file's way.
class TextWriter {
 public:
  explicit TextWriter(std::string_view lineEnd) : lineEnd_(lineEnd.empty() ? "\r\n" : lineEnd) {}
  void Text(std::string_view line) {
    bytes_ += line;
    bytes_ += lineEnd_;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string lineEnd_;
  std::string bytes_;
};

}  // namespace fenq
