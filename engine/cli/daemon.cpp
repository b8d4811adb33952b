/*
 * Ends the process once its parent is gone, and reads requests from standard input line by line.
 */
#include "cli/daemon.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <thread>

#include "base/error.h"
#include "base/json.h"

namespace vl {

void start_parent_watchdog() {
  // Only a change tells: in a container, a living parent may well be process 1.
  std::thread([parent = ::getppid()] {
    do {
      std::this_thread::sleep_for(std::chrono::seconds(2));
    } while (::getppid() == parent);
    // Skips static destructors, whose objects other threads may still be using.
    std::_Exit(0);
  }).detach();
}

std::optional<std::string> read_request_line() {
  std::string line;
  int character;
  while ((character = std::getchar()) != EOF && character != '\n') line += static_cast<char>(character);
  if (std::ferror(stdin)) throw Error::from_errno(errno);
  // A final line without a line end is still returned; the next call reports the end.
  if (character == EOF && line.empty()) return std::nullopt;
  if (character == '\n' && line.ends_with('\r')) line.pop_back();
  if (valid_utf8(line) != line) throw Error("stream did not contain valid UTF-8");
  return line;
}

}  // namespace vl
