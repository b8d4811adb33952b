/*
 * Wraps POSIX descriptors so that a failed call becomes an Error, an interrupted one is repeated
 * and a short transfer is continued. Most calls go through `checked`, and both kinds of write
 * share one loop on top of it. A few path functions look at the result themselves, because there a
 * failure is an ordinary answer or leads to another way. A File owns its descriptor and closes it
 * when destroyed.
 */
#include "base/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "base/error.h"

namespace vl {
namespace {

// Makes a system call again when a signal interrupts it, and throws when it fails.
template <typename Call>
auto checked(Call call) {
  // The call comes as a lambda so that it can be issued anew. Its result must be signed, or a
  // failure's -1 would pass as success.
  for (;;) {
    const auto result = call();
    if (result >= 0) return result;
    if (errno != EINTR) throw Error::from_errno(errno);
  }
}

FileKey key_of(const struct stat& status) {
  // The time is one count of nanoseconds: 2 s and 5 ns give 2'000'000'005.
  return {status.st_dev, status.st_ino, static_cast<std::uint64_t>(status.st_size),
          status.st_mtim.tv_sec * 1'000'000'000 + status.st_mtim.tv_nsec};
}

// `put(rest, done)` writes some of `rest` and returns how much.
template <typename Put>
void write_all(ByteView bytes, Put put) {
  for (std::size_t done = 0; done < bytes.size();) {
    // If 6 of 10 bytes are written first, the next call gets the last 4 and `done` 6, which
    // write_at adds to its offset.
    const auto count = checked([&] { return put(bytes.subspan(done), done); });
    // Without progress the loop would never end.
    if (count == 0) throw Error("failed to write whole buffer");
    done += count;
  }
}

}  // namespace

// O_CLOEXEC keeps programs started later from inheriting the descriptor. The mode matters only
// when the file is created, and the umask narrows it.
File::File(const Path& path, int flags)
    : descriptor_(checked([&] { return ::open(path.c_str(), flags | O_CLOEXEC, 0666); })) {}

File File::open(const Path& path) { return File(path, O_RDONLY); }
File File::open_for_update(const Path& path) { return File(path, O_RDWR); }
File File::create_new(const Path& path) { return File(path, O_RDWR | O_CREAT | O_EXCL); }
File File::overwrite(const Path& path) { return File(path, O_WRONLY | O_CREAT | O_TRUNC); }

File::~File() {
  // A moved-from File holds -1 and has nothing to close.
  if (descriptor_ >= 0) ::close(descriptor_);
}

FileKey File::key() const {
  struct stat status;
  checked([&] { return ::fstat(descriptor_, &status); });
  return key_of(status);
}

std::size_t File::read_some_at(std::uint64_t offset, MutableBytes into) const {
  std::size_t done = 0;
  while (done < into.size()) {
    const auto count =
        checked([&] { return ::pread(descriptor_, into.data() + done, into.size() - done, offset + done); });
    // Zero bytes mean the end of the file, so the caller gets a short count rather than an error.
    if (count == 0) break;
    done += count;
  }
  return done;
}

void File::read_at(std::uint64_t offset, MutableBytes into) const {
  if (read_some_at(offset, into) < into.size()) throw Error("failed to fill whole buffer");
}

void File::write(ByteView bytes) {
  write_all(bytes,
            [&](ByteView rest, std::size_t) { return ::write(descriptor_, rest.data(), rest.size()); });
}

void File::write_at(std::uint64_t offset, ByteView bytes) {
  write_all(bytes, [&](ByteView rest, std::size_t done) {
    return ::pwrite(descriptor_, rest.data(), rest.size(), offset + done);
  });
}

void File::truncate(std::uint64_t size) {
  checked([&] { return ::ftruncate(descriptor_, size); });
}

void File::sync() {
  checked([&] { return ::fsync(descriptor_); });
}

FileKey stat_file(const Path& path) {
  struct stat status;
  checked([&] { return ::stat(path.c_str(), &status); });
  return key_of(status);
}

std::optional<FileKey> file_key(const Path& path) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return key_of(status);
}

bool same_file(const Path& a, const Path& b) {
  const auto first = file_key(a), second = file_key(b);
  // Two paths that cannot be examined do not count as the same file.
  return first && second && first->same_file(*second);
}

Bytes read_file(const Path& path) {
  const File file = File::open(path);
  // To the end rather than by its size, which a pipe does not have.
  Bytes bytes, step(1 << 16);
  // The size only saves reallocations; the loop below decides where the content ends.
  bytes.reserve(file.size());
  while (const auto count = checked([&] { return ::read(file.descriptor(), step.data(), step.size()); })) {
    append(bytes, ByteView(step).first(count));
  }
  return bytes;
}

void write_file(const Path& path, ByteView bytes) { File::overwrite(path).write(bytes); }

void rename_exclusive(const Path& from, const Path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
  // These three codes are taken to mean that the exclusive rename is not supported. Any other,
  // such as EEXIST, is the final answer.
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) throw Error::from_errno(errno);

  // The file system has no exclusive rename: claim the name with an empty file, then replace our own.
  File::create_new(to);
  if (::rename(from.c_str(), to.c_str()) == 0) return;
  // The unlink that gives up the claimed name may change errno, so the rename's code is kept
  // first.
  const int failure = errno;
  ::unlink(to.c_str());
  throw Error::from_errno(failure);
}

void sync_folder_of(const Path& path) {
  try {
    // A bare file name has no parent path and lies in the current folder.
    File::open(path.has_parent_path() ? path.parent_path() : ".").sync();
  } catch (const Error& error) {
    // Some file systems cannot sync a folder, and a write-only drop box cannot be opened.
    const int code = error.os_error();
    if (code != EINVAL && code != EOPNOTSUPP && code != EACCES) throw;
  }
}

}  // namespace vl
