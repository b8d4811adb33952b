// An open file with positioned reads and writes, and the few path operations that must not lose data.
// Failures are thrown as Error::from_errno.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "base/bytes.h"

namespace vl {

using Path = std::filesystem::path;

// Which file this is, and whether it has changed.
struct FileKey {
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t mtime_ns = 0;

  bool same_file(const FileKey& other) const { return device == other.device && inode == other.inode; }
  bool operator==(const FileKey&) const = default;
};

class File {
 public:
  static File open(const Path& path);
  // An existing file, for reading and writing.
  static File open_for_update(const Path& path);
  // Fails with EEXIST when anything has that name. The file is open for reading too.
  static File create_new(const Path& path);
  // Creates the file or empties the existing one.
  static File overwrite(const Path& path);

  File(File&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
  File& operator=(File&& other) noexcept {
    std::swap(descriptor_, other.descriptor_);
    return *this;
  }
  ~File();

  int descriptor() const { return descriptor_; }
  FileKey key() const;
  std::uint64_t size() const { return key().size; }

  // Fills `into` unless the file ends first; returns the number of bytes read.
  std::size_t read_some_at(std::uint64_t offset, MutableBytes into) const;
  // Fills `into` or fails.
  void read_at(std::uint64_t offset, MutableBytes into) const;

  // Writes at the file's position, which write_at does not move.
  void write(ByteView bytes);
  void write_at(std::uint64_t offset, ByteView bytes);
  void truncate(std::uint64_t size);
  void sync();

 private:
  File(const Path& path, int flags);

  int descriptor_;
};

// Follows links.
FileKey stat_file(const Path& path);
// The same, but nothing when the path cannot be examined.
std::optional<FileKey> file_key(const Path& path);
bool same_file(const Path& a, const Path& b);

Bytes read_file(const Path& path);
// Replaces the file's content and does not sync: for pictures and dumps, never for footage.
void write_file(const Path& path, ByteView bytes);

// Fails with EEXIST rather than replace `to`.
void rename_exclusive(const Path& from, const Path& to);
// Makes the name of `path` survive a power cut.
void sync_folder_of(const Path& path);

inline ByteView as_bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace vl
