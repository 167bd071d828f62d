#pragma once
// A fixed ring of bytes between the driver and its caller: one per direction
// and port, with a read position, a write position and a count.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace fenq {

class SerialRing {
 public:
  static constexpr std::size_t kCapacity = 8192;

  std::size_t count() const { return count_; }
  std::size_t room() const { return kCapacity - count_; }
  bool empty() const { return count_ == 0; }

  // Appends all of bytes, or nothing when they do not fit.
  bool Append(std::string_view bytes);
  // Removes up to n bytes, oldest first.
  std::string Take(std::size_t n);

  // Contiguous free space after the write position, for a device read;
  // Commit(n) then counts n bytes as written into it.
  std::span<char> FreeSpan();
  void Commit(std::size_t n);
  // Contiguous bytes from the read position, for a device write; Drop(n)
  // then removes n of them.
  std::span<const char> HeldSpan() const;
  void Drop(std::size_t n);

  void Clear() { read_ = write_ = count_ = 0; }

 private:
  // Not zeroed: only bytes written into it are ever read, and a ring that
  // holds nothing touches no memory (a port's two rings are 16 KB the door
  // would otherwise clear at every start).
  std::array<char, kCapacity> bytes_;
  std::size_t read_ = 0;
  std::size_t write_ = 0;
  std::size_t count_ = 0;
};

}  // namespace fenq
