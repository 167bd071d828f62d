#pragma once
// A fixed-length text field: always exactly N bytes, left-justified and padded
// with blanks; assigning a longer text keeps its first N bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace fenq {

template <std::size_t N>
class FixedText {
 public:
  FixedText() : text_(N, ' ') {}
  FixedText(std::string_view value) { Assign(value); }  // NOLINT: assignment from text is the point
  FixedText& operator=(std::string_view value) {
    Assign(value);
    return *this;
  }
  const std::string& str() const { return text_; }
  operator std::string_view() const { return text_; }  // NOLINT
  static constexpr std::size_t size() { return N; }
  bool operator==(const FixedText&) const = default;

 private:
  void Assign(std::string_view value) {
    text_.assign(value.substr(0, N));
    text_.resize(N, ' ');
  }
  std::string text_;
};

}  // namespace fenq
