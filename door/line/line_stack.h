#pragma once
// Owns the session's line stack (door/line/remote_line.h): the line that
// reaches the caller at the bottom, the stages above it, each built on the
// one below. The session talks to top(). Start-up fills it once the line is
// open; main() keeps it for as long as the devices it rests on.
#include <memory>
#include <utility>
#include <vector>

#include "door/line/line_stages.h"
#include "door/line/remote_line.h"

namespace fenq {

class Clock;
class SerialDriver;

class LineStack {
 public:
  LineStack() = default;
  ~LineStack() { Clear(); }
  LineStack(const LineStack&) = delete;
  LineStack& operator=(const LineStack&) = delete;

  // Starts a new stack on base; whatever was there goes.
  RemoteLine& Install(std::unique_ptr<RemoteLine> base);
  // Puts a stage of type Stage on top, built as Stage(top(), args...).
  template <typename Stage, typename... Args>
  Stage& Push(Args&&... args) {
    auto stage = std::make_unique<Stage>(*top(), std::forward<Args>(args)...);
    Stage& made = *stage;
    lines_.push_back(std::move(stage));
    return made;
  }
  // Null while empty.
  RemoteLine* top() const { return lines_.empty() ? nullptr : lines_.back().get(); }
  // Top first, since each stage rests on the one below.
  void Clear();

 private:
  std::vector<std::unique_ptr<RemoteLine>> lines_;
};

// The line of a caller on a driver port, as every session gets it: the
// port's line, watched for a dead line; then telnet and UTF-8 as stages
// says (telnet nearest the line, since its commands wrap whatever the
// characters are); then Enter taken as one key, unless telnet does that
// already by its own rule; on top of all, the bound of what waits for the
// caller (door/line/back_pressure.h). Returns the top.
RemoteLine& BuildPortLine(LineStack& stack, SerialDriver& driver, int port, const Clock& clock, LineStages stages = {});

}  // namespace fenq
