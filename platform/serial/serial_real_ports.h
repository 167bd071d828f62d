#pragma once
// Port numbers to Linux devices: port n is the entry COMn of the door's
// folder (a symlink to the node's tty, or a device node; any case), else
// /dev/ttyS(n-1).
#include <filesystem>
#include <map>
#include <utility>

#include "platform/serial/serial_device.h"

namespace fenq {

class RealSerialPorts final : public SerialDeviceOpener {
 public:
  explicit RealSerialPorts(std::filesystem::path folder = ".") : folder_(std::move(folder)) {}

  std::unique_ptr<SerialDevice> Open(int port) override;
  void AdoptFds(int port, int inFd, int outFd) override { adopted_[port] = {inFd, outFd}; }

  // The device port n stands for.
  std::filesystem::path DevicePath(int port) const;

 private:
  std::filesystem::path folder_;
  std::map<int, std::pair<int, int>> adopted_;
};

}  // namespace fenq
