#include "support/faults.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <sstream>

namespace support {
namespace {

namespace fs = std::filesystem;

// Holds "CALL NTH EFFECT CODE ONWARD FOLDER MARKER", the paths in quotes.
constexpr const char* FAULT_VARIABLE = "VELMORA_FAULT";

class Injector {
 public:
  Injector() {
    const char* text = std::getenv(FAULT_VARIABLE);
    if (!text) return;
    Fault fault;
    int call = 0, effect = 0;
    std::istringstream(text) >> call >> fault.nth >> effect >> fault.code >> fault.onward >> fault.folder >>
        marker_;
    fault.call = static_cast<Call>(call);
    fault.effect = static_cast<Effect>(effect);
    arm(fault);
  }

  void arm(std::optional<Fault> fault) {
    if (fault) fault->folder = fs::weakly_canonical(fault->folder);
    const std::lock_guard lock(mutex_);
    fault_ = std::move(fault);
    calls_ = 0;
  }

  bool tripped() {
    const std::lock_guard lock(mutex_);
    return fault_ && calls_ >= fault_->nth;
  }

  // Counts a call on the file that `path` leads to. Gives the fault when this is the one to go wrong.
  std::optional<Fault> count(Call call, const fs::path& path) {
    const std::lock_guard lock(mutex_);
    if (!fault_ || fault_->call != call) return std::nullopt;
    std::error_code ignored;
    const bool inside =
        (fs::canonical(path, ignored) / "").string().starts_with((fault_->folder / "").string());
    if (!inside) return std::nullopt;
    ++calls_;
    if (calls_ < fault_->nth || (calls_ > fault_->nth && !fault_->onward)) return std::nullopt;
    if (calls_ == fault_->nth && !marker_.empty()) ::close(::creat(marker_.c_str(), 0600));
    return fault_;
  }

 private:
  std::mutex mutex_;
  std::optional<Fault> fault_;
  fs::path marker_;
  int calls_ = 0;
};

// Never destroyed, since calls keep coming while the process ends.
Injector& injector() {
  static Injector* const instance = new Injector;
  return *instance;
}

// Made while the process still has one thread: this library goes without the sanitizers, so the thread
// sanitizer cannot see the guard of a lazily made injector, and takes its first use elsewhere for a race.
[[gnu::constructor]] void make_injector() { injector(); }

fs::path path_of(int descriptor) { return "/proc/self/fd/" + std::to_string(descriptor); }

// Calls the function that this library hides under `name`, unless the fault says otherwise.
template <typename Result, typename... Arguments>
Result forward(const std::optional<Fault>& fault, const char* name, Arguments... arguments) {
  if (fault && fault->effect == Effect::FAIL) {
    errno = fault->code;
    return -1;
  }
  if (fault && fault->effect == Effect::SIGNAL) std::raise(fault->code);
  return reinterpret_cast<Result (*)(Arguments...)>(::dlsym(RTLD_NEXT, name))(arguments...);
}

template <typename Result, typename... Rest>
Result on_file(Call call, const char* name, int descriptor, Rest... rest) {
  return forward<Result>(injector().count(call, path_of(descriptor)), name, descriptor, rest...);
}

template <typename... Offset>
ssize_t on_write(const char* name, int descriptor, const void* bytes, size_t count, Offset... offset) {
  const auto fault = injector().count(Call::WRITE, path_of(descriptor));
  std::string corrupted;
  if (fault && fault->effect == Effect::CORRUPT && count > 0) {
    corrupted.assign(static_cast<const char*>(bytes), count);
    corrupted[0] ^= 1;
    bytes = corrupted.data();
  }
  return forward<ssize_t>(fault, name, descriptor, bytes, count, offset...);
}

}  // namespace

ArmedFault::ArmedFault(const Fault& fault) { injector().arm(fault); }
ArmedFault::~ArmedFault() { injector().arm(std::nullopt); }
bool ArmedFault::tripped() const { return injector().tripped(); }

std::vector<std::string> fault_environment(const Fault& fault, const fs::path& marker) {
  Dl_info library;
  ::dladdr(FAULT_VARIABLE, &library);
  std::ostringstream setting;
  setting << FAULT_VARIABLE << '=' << static_cast<int>(fault.call) << ' ' << fault.nth << ' '
          << static_cast<int>(fault.effect) << ' ' << fault.code << ' ' << fault.onward << ' ' << fault.folder
          << ' ' << marker;
  // AddressSanitizer insists on being loaded first unless it is told not to.
  return {setting.str(), std::string("LD_PRELOAD=") + library.dli_fname,
          "ASAN_OPTIONS=verify_asan_link_order=0"};
}

extern "C" {

ssize_t read(int file, void* into, size_t count) {
  return on_file<ssize_t>(Call::READ, "read", file, into, count);
}
ssize_t pread(int file, void* into, size_t count, off_t offset) {
  return on_file<ssize_t>(Call::READ, "pread", file, into, count, offset);
}
ssize_t write(int file, const void* bytes, size_t count) { return on_write("write", file, bytes, count); }
ssize_t pwrite(int file, const void* bytes, size_t count, off_t offset) {
  return on_write("pwrite", file, bytes, count, offset);
}
int fsync(int file) { return on_file<int>(Call::SYNC, "fsync", file); }
int fdatasync(int file) { return on_file<int>(Call::SYNC, "fdatasync", file); }
int flock(int file, int operation) noexcept { return on_file<int>(Call::LOCK, "flock", file, operation); }

int rename(const char* from, const char* to) noexcept {
  return forward<int>(injector().count(Call::RENAME, from), "rename", from, to);
}
int renameat2(int from_folder, const char* from, int to_folder, const char* to, unsigned flags) noexcept {
  return forward<int>(injector().count(Call::RENAME, from), "renameat2", from_folder, from, to_folder, to,
                      flags);
}

}  // extern "C"
}  // namespace support
