// What the two long-lived children of the compare window have in common.
#pragma once

#include <optional>
#include <string>

namespace vl {

// Ends the process, with status 0, within two seconds of its parent's end.
void start_parent_watchdog();

// The next line of standard input without its line end, or nothing at the end of the input.
std::optional<std::string> read_request_line();

}  // namespace vl
