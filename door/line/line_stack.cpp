#include "door/line/line_stack.h"

#include "door/line/dead_line_watch.h"
#include "door/line/enter_filter.h"
#include "door/line/serial_port_line.h"

namespace fenq {

RemoteLine& LineStack::Install(std::unique_ptr<RemoteLine> base) {
  Clear();
  lines_.push_back(std::move(base));
  return *lines_.back();
}

void LineStack::Clear() {
  while (!lines_.empty()) lines_.pop_back();
}

RemoteLine& BuildPortLine(LineStack& stack, SerialDriver& driver, int port, const Clock& clock) {
  stack.Install(std::make_unique<SerialPortLine>(driver, port));
  stack.Push<DeadLineWatch>(clock);
  return stack.Push<EnterFilter>(clock);
}

}  // namespace fenq
