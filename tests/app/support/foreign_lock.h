// A lock that another program, not an instance of ours, holds on some bytes of a file: a backup tool or a
// user's script, say, as `python3 -c` with `fcntl.lockf` makes one.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace support {

class ForeignLock {
 public:
  // A shared lock on `length` bytes from `offset` of `file`, which must exist, in a child of its own.
  ForeignLock(const std::filesystem::path& file, off_t offset, off_t length = 1) {
    int release[2], held[2];
    if (::pipe(release) != 0 || ::pipe(held) != 0) return;
    id_ = ::fork();
    if (id_ == 0) {
      ::close(release[1]);
      const int descriptor = ::open(file.c_str(), O_RDONLY);
      struct flock part = {};
      part.l_type = F_RDLCK;
      part.l_whence = SEEK_SET;
      part.l_start = offset;
      part.l_len = length;
      if (descriptor < 0 || ::fcntl(descriptor, F_SETLK, &part) != 0) ::_exit(1);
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
  ~ForeignLock() { letGo(); }
  ForeignLock(const ForeignLock&) = delete;
  ForeignLock& operator=(const ForeignLock&) = delete;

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

}  // namespace support
