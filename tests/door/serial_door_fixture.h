#pragma once
// A door whose caller's line is a driver port on the fake serial device, built
// as start-up builds it: what the door sends is read from the fake wire.
#include <memory>
#include <string>

#include "door/line/line_stack.h"
#include "door/line/remote_line.h"
#include "platform/serial/serial_driver.h"
#include "tests/door/door_fixture.h"
#include "tests/support/fakes/fake_serial_device.h"

namespace fenq::test {

class SerialDoorFixture : public DoorFixture {
 protected:
  SerialDoorFixture() {
    auto ports = std::make_unique<FakeSerialPorts>();
    ports_ = ports.get();
    driver = std::make_unique<SerialDriver>(std::move(ports));
    EXPECT_EQ(driver->SerialOpen(1, 2400, 0, 1, 8), 0);
    s.line.state = LineState::Remote;
    s.line.baudRate = 2400;
    s.line.comPort = 1;
    s.line.comName = "COM1:";
    s.devices.serial = driver.get();
    s.devices.line = &BuildPortLine(lines, *driver, 1, clock);
    s.closing.color1 = -1;
  }
  FakeSerialLine& wire() { return ports_->line(1); }
  // What has reached the wire once the driver has moved its ring on.
  std::string OnTheWire() {
    driver->Service();
    return wire().sent;
  }
  void ZeroCounts() { wire().writes = wire().reads = wire().statusReads = 0; }
  RemoteLine& top() { return *s.devices.line; }

  std::unique_ptr<SerialDriver> driver;
  LineStack lines;

 private:
  FakeSerialPorts* ports_;
};

}  // namespace fenq::test
