#pragma once
// Both ends of a pipe for a test, closed with it.
#include <gtest/gtest.h>
#include <unistd.h>

namespace fenq::test {

struct TestPipe {
  TestPipe() { EXPECT_EQ(pipe(fds), 0); }
  ~TestPipe() {
    close(fds[0]);
    close(fds[1]);
  }
  TestPipe(const TestPipe&) = delete;
  TestPipe& operator=(const TestPipe&) = delete;
  int fds[2] = {-1, -1};
};

}  // namespace fenq::test
