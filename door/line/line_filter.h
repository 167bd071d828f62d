#pragma once
// A stage of the line stack (door/line/remote_line.h): wraps the line below
// and hands everything down to it, except what a stage changes. The bytes
// from the caller reach a stage in bursts, every byte the line below held
// when the stage looked, and each burst passes FilterInput on its way up;
// the bytes to the caller pass Send on their way down.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "door/line/remote_line.h"

namespace fenq {

class LineFilter : public RemoteLine {
 public:
  explicit LineFilter(RemoteLine& inner) : inner_(inner) {}

  void Send(std::string_view bytes) override { inner_.Send(bytes); }
  void Flush() override { inner_.Flush(); }
  std::size_t Unsent() const override { return inner_.Unsent(); }
  std::uint64_t Taken() const override { return inner_.Taken(); }
  bool Carrier() override { return inner_.Carrier(); }
  int ReceiveCount() override;
  std::string Receive(int n) override;
  int fd() const override;
  int writeFd() const override { return inner_.writeFd(); }
  int endFd() const override { return inner_.endFd(); }
  // Takes a burst in as soon as it has come, so a stage sees the bytes of
  // one arrival together.
  void Wake(short readEvents, short writeEvents) override;

 protected:
  // The bytes for the stage above from one burst of the line below. As it
  // is by default.
  virtual std::string FilterInput(std::string_view burst) { return std::string(burst); }
  RemoteLine& inner() { return inner_; }

 private:
  // Takes in what the line below holds, up to what a driver's receive ring
  // holds: beyond that the bytes wait below, where flow control keeps them.
  void Pull();

  RemoteLine& inner_;
  std::string ready_;  // filtered, not yet read by the stage above
};

}  // namespace fenq
