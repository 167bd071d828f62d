/*
 * Moves bytes through a circular buffer one contiguous span at a time; Append and Take loop
 * because a wrap can split the bytes in two.
 */
#include "platform/serial/serial_ring.h"

#include <algorithm>

namespace fenq {

bool SerialRing::Append(std::string_view bytes) {
  if (bytes.size() > room()) return false;
  while (!bytes.empty()) {
    std::span<char> free = FreeSpan();
    std::size_t n = std::min(free.size(), bytes.size());
    std::copy_n(bytes.data(), n, free.data());
    Commit(n);
    bytes.remove_prefix(n);
  }
  return true;
}

std::string SerialRing::Take(std::size_t n) {
  std::string out;
  n = std::min(n, count_);
  out.reserve(n);
  while (out.size() < n) {
    std::span<const char> held = HeldSpan();
    std::size_t k = std::min(held.size(), n - out.size());
    out.append(held.data(), k);
    Drop(k);
  }
  return out;
}

std::span<char> SerialRing::FreeSpan() {
  if (count_ == kCapacity) return {};
  // Equal positions mean empty here, since a full ring has returned above.
  std::size_t end = write_ >= read_ ? kCapacity : read_;
  return {bytes_.data() + write_, end - write_};
}

void SerialRing::Commit(std::size_t n) {
  // Cut to one span, so bytes on both sides of the wrap need a Commit each.
  n = std::min(n, FreeSpan().size());
  write_ = (write_ + n) % kCapacity;
  count_ += n;
}

std::span<const char> SerialRing::HeldSpan() const {
  if (count_ == 0) return {};
  // Equal positions mean full here. With read_ at 8000 and write_ at 10, this span is 192 bytes
  // and the next 10.
  std::size_t end = read_ < write_ ? write_ : kCapacity;
  return {bytes_.data() + read_, end - read_};
}

void SerialRing::Drop(std::size_t n) {
  n = std::min(n, HeldSpan().size());
  read_ = (read_ + n) % kCapacity;
  count_ -= n;
  if (count_ == 0) read_ = write_ = 0;  // keeps the next span whole
}

}  // namespace fenq
