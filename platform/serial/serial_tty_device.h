#pragma once
// The real serial device: a tty the door opens (a serial port or the slave of
// a pty a telnet or ssh host set up), or a tty/pipe pair it was handed on its
// standard input and output.
#include <signal.h>
#include <termios.h>

#include <filesystem>
#include <memory>

#include "platform/serial/serial_device.h"

namespace fenq {

class TtyDevice final : public SerialDevice {
 public:
  // Opens path (O_NOCTTY, non-blocking). Null when it cannot be opened, is no
  // tty, or the kernel knows there is no UART behind it.
  static std::unique_ptr<TtyDevice> OpenPath(const std::filesystem::path& path);
  // Takes over inFd/outFd for the session; they are never closed.
  static std::unique_ptr<TtyDevice> Adopt(int inFd, int outFd);

  ~TtyDevice() override;
  TtyDevice(const TtyDevice&) = delete;
  TtyDevice& operator=(const TtyDevice&) = delete;

  bool Configure(const LineSettings& settings) override;
  void SetCtsFlow(bool on) override;
  void SetResources(int baseAddress, int irq) override;
  long Read(char* buffer, std::size_t size) override;
  long Write(const char* buffer, std::size_t size) override;
  bool WaitWritable(int timeoutMs) override;
  int ModemLines() override;
  int PollFd() const override;
  int WriteFd() const override;
  bool HasModemLines() const override { return hasModemLines_ && !hungUp_ && !restored_; }
  void Restore() override;

 private:
  // One descriptor's state as found, and what to put back.
  struct SavedFd {
    int fd = -1;
    bool isTty = false;
    termios found{};
    termios restore{};   // found, with HUPCL cleared on a port the door opened
    int flags = -1;      // file status flags as found; -1 when left alone
    int oobInline = -1;  // a socket's SO_OOBINLINE as found; -1 for no socket
    int emergencySlot = -1;
  };

  TtyDevice() = default;
  struct SaveWhat {
    bool settings;
    bool flags;
    bool clearHupcl;
  };
  // found: the modes as already read from fd (a tty), so they are not read again.
  bool SaveFd(int fd, SavedFd& saved, SaveWhat what, const termios* found = nullptr);
  // On a socket, urgent data stays in the stream (SO_OOBINLINE).
  static void TakeUrgentInline(SavedFd& saved);
  void RestoreFd(SavedFd& saved);
  void WaitForOutputToLeave();
  void MarkHungUp() { hungUp_ = true; }

  bool owned_ = false;  // the door opened it, and closes it
  int inFd_ = -1;
  int outFd_ = -1;
  SavedFd in_;
  SavedFd out_;  // used when output goes to a different descriptor
  bool hasModemLines_ = false;
  int foundModemBits_ = 0;
  bool linesAsked_ = false;  // ModemLines() has answered once (from the open)
  bool hungUp_ = false;
  bool restored_ = false;
  bool ctsFlow_ = false;
  bool serialChanged_ = false;
  struct SerialInfo;
  std::unique_ptr<SerialInfo> foundSerial_;
  bool pipeHandlerSet_ = false;
  struct sigaction oldPipe_ {};
};

}  // namespace fenq
