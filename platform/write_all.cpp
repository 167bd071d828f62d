/*
 * Both loops shrink the view by what the system took, so a short write goes on from the first byte
 * not yet written.
 */
#include "platform/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace fenq {

bool WriteAll(int fd, std::string_view bytes, int roomWaitMs) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN && roomWaitMs > 0) {
      pollfd p{fd, POLLOUT, 0};
      // poll() reports errors and hang-ups unasked, so a positive result alone does not mean there
      // is room.
      if (poll(&p, 1, roomWaitMs) > 0 && !(p.revents & (POLLERR | POLLHUP | POLLNVAL))) continue;
    }
    return false;
  }
  return true;
}

bool WriteAllAt(int fd, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    ssize_t n = pwrite(fd, bytes.data(), bytes.size(), offset);
    if (n < 0 && errno == EINTR) continue;
    // A result of 0 also ends the loop, which could otherwise spin without progress.
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    offset += static_cast<off_t>(n);
  }
  return true;
}

}  // namespace fenq
