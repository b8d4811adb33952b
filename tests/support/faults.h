// Makes the Nth read, write, sync, rename or file lock (flock) inside one folder go wrong. The library stands
// in front of the C library's calls: in a test that links it, and in any program that is started with
// fault_environment.
#pragma once

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace support {

enum class Call { READ, WRITE, SYNC, RENAME, LOCK };

enum class Effect {
  FAIL,     // with the error `code`
  CORRUPT,  // a write reports success, but its first byte is wrong
  SIGNAL,   // the process gets the signal `code`, then the call is made
};

struct Fault {
  std::filesystem::path folder;  // only calls on it and on what lies below it count
  Call call = Call::WRITE;
  int nth = 1;
  Effect effect = Effect::FAIL;
  int code = EIO;
  bool onward = false;  // and every call after it, as on a drive where that call never works
};

// In this process, for the object's life. One at a time.
class ArmedFault {
 public:
  explicit ArmedFault(const Fault& fault);
  ArmedFault(const ArmedFault&) = delete;
  ~ArmedFault();

  // Whether the Nth call has come.
  bool tripped() const;
};

// The NAME=value entries that arm the fault in a child. It creates the file `marker` when the Nth call comes.
std::vector<std::string> fault_environment(const Fault& fault, const std::filesystem::path& marker);

}  // namespace support
