#include "platform/serial/serial_real_ports.h"

#include <string>

#include "platform/dos_file.h"
#include "platform/serial/serial_tty_device.h"

namespace fenq {

std::filesystem::path RealSerialPorts::DevicePath(int port) const {
  // An entry that is there counts even when its link dangles: the sysop
  // meant that device, and opening another port instead would be worse than
  // reporting that nothing answers.
  if (auto entry = FindCaseInsensitive(folder_ / ("COM" + std::to_string(port)))) return *entry;
  return "/dev/ttyS" + std::to_string(port - 1);
}

std::unique_ptr<SerialDevice> RealSerialPorts::Open(int port) {
  auto adopted = adopted_.find(port);
  if (adopted != adopted_.end()) return TtyDevice::Adopt(adopted->second.first, adopted->second.second);
  return TtyDevice::OpenPath(DevicePath(port));
}

}  // namespace fenq
