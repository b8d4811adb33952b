// Scratch folders and whole-file helpers for tests.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace support {

// A fresh folder, removed with its content at the end of the scope.
class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::string read_text(const std::filesystem::path& file);
// Makes the folders on the way.
void write_text(const std::filesystem::path& file, std::string_view text);
// Every file below `folder`, relative to it and sorted.
std::vector<std::string> files_in(const std::filesystem::path& folder);

}  // namespace support
