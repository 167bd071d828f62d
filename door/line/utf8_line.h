#pragma once
// The UTF-8 stage of the line stack (door/line/line_stages.h): the caller's
// terminal speaks UTF-8. What the door sends in code page 437 becomes
// Unicode characters as it is queued (the logo's blocks, the boxes, accented
// letters), control bytes and escape sequences as they are; each UTF-8
// character the caller types becomes one code-page-437 key, even when its
// bytes arrive in two reads. The local console never sees this stage.
#include <string>
#include <string_view>

#include "door/line/line_filter.h"
#include "platform/text/cp437_utf8.h"

namespace fenq {

class Utf8Line final : public LineFilter {
 public:
  explicit Utf8Line(RemoteLine& inner) : LineFilter(inner) {}

  void Send(std::string_view bytes) override;

 protected:
  std::string FilterInput(std::string_view burst) override;

 private:
  Utf8KeyDecoder keys_;
};

}  // namespace fenq
