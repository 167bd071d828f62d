#include "door/line/line_stack.h"

#include "door/line/back_pressure.h"
#include "door/line/dead_line_watch.h"
#include "door/line/enter_filter.h"
#include "door/line/serial_port_line.h"
#include "door/line/telnet_line.h"
#include "door/line/utf8_line.h"

namespace fenq {

RemoteLine& LineStack::Install(std::unique_ptr<RemoteLine> base) {
  Clear();
  lines_.push_back(std::move(base));
  return *lines_.back();
}

void LineStack::Clear() {
  while (!lines_.empty()) lines_.pop_back();
}

RemoteLine& BuildPortLine(LineStack& stack, SerialDriver& driver, int port, const Clock& clock, LineStages stages) {
  stack.Install(std::make_unique<SerialPortLine>(driver, port));
  stack.Push<DeadLineWatch>(clock);
  if (stages.telnet) stack.Push<TelnetLine>(stages.negotiate, clock);
  if (stages.utf8) stack.Push<Utf8Line>();
  // Telnet ends every Enter with LF or NUL and its stage drops that byte
  // whenever it comes; a second filter would also drop a LF the caller
  // typed as a key right after an Enter.
  if (!stages.telnet) stack.Push<EnterFilter>(clock);
  // On top, so that no key held by a stage below reaches the door either.
  stack.Push<BackPressure>();
  return *stack.top();
}

}  // namespace fenq
