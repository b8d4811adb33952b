// How subcommands answer: result lines on standard output, failures on standard error.
#pragma once

#include <functional>
#include <string_view>

namespace vl {

// Writes the line and its line feed in one piece, and flushes.
void print_line(std::string_view line);

// Runs a driver and returns the exit status. A failure is printed as its bare text, which is what the
// application reads, and gives `failure_status`, or 130 when the run was cancelled.
int run_driver(const std::function<void()>& driver, int failure_status = 1);

}  // namespace vl
