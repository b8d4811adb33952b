// Another process that holds a lock on a file until it is let go: an instance of ours, or another program
// that has locked some bytes of the file, as a backup tool or `python3 -c` with `fcntl.lockf` does.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace support {

// A child that takes hold of something with `take`, which says whether it could, and keeps it until let go.
class HoldingChild {
 public:
  explicit HoldingChild(const std::function<bool()>& take) {
    int release[2], held[2];
    if (::pipe(release) != 0 || ::pipe(held) != 0) return;
    id_ = ::fork();
    if (id_ == 0) {
      ::close(release[1]);
      if (!take()) ::_exit(1);
      (void)!::write(held[1], "h", 1);
      char ignored;
      (void)!::read(release[0], &ignored, 1);
      ::_exit(0);
    }
    ::close(release[0]);
    ::close(held[1]);
    release_ = release[1];
    char answer = 0;
    holding_ = ::read(held[0], &answer, 1) == 1;
    ::close(held[0]);
  }
  ~HoldingChild() { letGo(); }
  HoldingChild(const HoldingChild&) = delete;
  HoldingChild& operator=(const HoldingChild&) = delete;

  bool holding() const { return holding_; }
  pid_t id() const { return id_; }
  void letGo() {
    if (id_ <= 0) return;
    ::close(release_);
    ::waitpid(id_, nullptr, 0);
    id_ = -1;
  }

 private:
  pid_t id_ = -1;
  int release_ = -1;
  bool holding_ = false;
};

// A shared lock on `length` bytes from `offset` of `file`, which must exist, held by another program.
class ForeignLock : public HoldingChild {
 public:
  ForeignLock(const std::filesystem::path& file, off_t offset, off_t length = 1)
      : HoldingChild([&] {
          // Left open, so that the lock lasts as long as the child.
          const int descriptor = ::open(file.c_str(), O_RDONLY);
          struct flock part = {};
          part.l_type = F_RDLCK;
          part.l_whence = SEEK_SET;
          part.l_start = offset;
          part.l_len = length;
          return descriptor >= 0 && ::fcntl(descriptor, F_SETLK, &part) == 0;
        }) {}
};

}  // namespace support
