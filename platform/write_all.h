#pragma once
// Every byte of a buffer written to a descriptor, in as many write() calls as
// it takes: the one write loop of the door, the tools and the tests.
#include <sys/types.h>

#include <string_view>

namespace fenq {

// A write a signal interrupted (EINTR) is made again. A non-blocking
// descriptor that has no room for now (EAGAIN) is waited on with poll() for
// up to roomWaitMs at a time, and given up when room does not come in that
// time or the far end is gone; with 0 it is given up at once. Returns true
// when every byte went; otherwise errno tells why the last write failed.
bool WriteAll(int fd, std::string_view bytes, int roomWaitMs = 0);

// The same at a file offset, with pwrite(): the descriptor's own offset does
// not move.
bool WriteAllAt(int fd, std::string_view bytes, off_t offset);

}  // namespace fenq
