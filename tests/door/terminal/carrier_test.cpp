// The carrier check of every send: the host's SIGHUP and SIGTERM read as a
// lost carrier.
#include "door/terminal/carrier.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#include "door/line/serial_port_line.h"
#include "door/record/door_session.h"
#include "door/record/session_end.h"
#include "platform/serial/serial_driver.h"
#include "platform/signal_events.h"
#include "tests/support/fakes/fake_serial_device.h"

namespace fenq {
namespace {

TEST(Carrier, TheHostsSignalsReadAsALostCarrier) {
  auto owned = std::make_unique<FakeSerialPorts>();
  SerialDriver driver(std::move(owned));
  ASSERT_EQ(driver.SerialOpen(1, 2400, 0, 1, 8), 0);
  SerialPortLine line(driver, 1);
  SignalEvents events;
  ASSERT_TRUE(events.installed());
  DoorSession s;
  s.line.state = LineState::Remote;
  s.line.baudRate = 2400;
  s.closing.color1 = -1;
  s.devices.line = &line;
  s.devices.signals = &events;
  EXPECT_EQ(CarrierDetect(s), 1);
  CheckCarrier(s);
  raise(SIGTERM);
  // The check that comes with every send sees it: the line itself is fine.
  EXPECT_THROW(CheckCarrier(s), EndRequest);
  EXPECT_EQ(s.line.state, LineState::Lost);
}

}  // namespace
}  // namespace fenq
