// Runs the built programs as a user or the application would.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/files.h"

namespace support {

using Words = std::vector<std::string>;

inline Words operator+(Words words, const Words& more) {
  words.insert(words.end(), more.begin(), more.end());
  return words;
}

// A program or library of this build; they all lie beside the tests.
std::filesystem::path built(std::string_view name);

struct Outcome {
  int status = 0;  // the exit status, or minus the signal that ended the process
  std::string out, err;
  long peak_kilobytes = 0;
};

// A running child with pipes to its standard input and output. It is killed if it outlives the object.
class Process {
 public:
  // `command[0]` is looked up in PATH; `environment` holds NAME=value entries added to ours.
  explicit Process(const Words& command, const Words& environment = {});
  ~Process();

  pid_t id() const { return id_; }
  void signal(int number) const;
  // Whatever the child no longer takes is dropped.
  void write(std::string_view input) const;
  // The next line of standard output without its line feed, or nothing at the end.
  std::optional<std::string> read_line();
  // What the child has written to standard error so far.
  std::string err_so_far() const;
  // Sends `input`, closes standard input and waits. `out` holds what read_line has not taken.
  Outcome finish(std::string_view input = {});

 private:
  bool read_more();

  TempDir folder_;
  pid_t id_ = -1;
  int input_ = -1, output_ = -1;
  std::string unread_;
};

Words engine_command(const Words& arguments);
Outcome run_engine(const Words& arguments, const Words& environment = {});

}  // namespace support
