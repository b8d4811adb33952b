/*
 * Carries answers to standard output and turns a driver's exception into a message and an exit
 * status.
 */
#include "cli/output.h"

#include <cerrno>
#include <cstdio>

#include "base/cancel.h"
#include "base/error.h"

namespace vl {

void print_line(std::string_view line) {
  fmt::print("{}\n", line);
  // Buffered text may fail to reach the pipe only here.
  if (std::fflush(stdout) != 0) throw Error::from_errno(errno);
}

int run_driver(const std::function<void()>& driver, int failure_status) {
  try {
    driver();
    return 0;
  } catch (const std::exception& failure) {
    fmt::print(stderr, "{}\n", error_text(failure));
    return cancel_requested() ? 130 : failure_status;
  }
}

}  // namespace vl
