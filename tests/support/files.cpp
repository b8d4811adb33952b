/*
 * Gives tests a scratch folder that cleans up after itself, and text helpers on top of the base
 * library's whole-file calls.
 */
#include "support/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "base/error.h"
#include "base/file.h"

namespace support {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string name = fs::temp_directory_path() / "velmora-test-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so it needs the string's own buffer.
  if (!::mkdtemp(name.data())) throw vl::Error::from_errno(errno);
  // Resolves links, so the path matches canonical ones.
  path_ = fs::canonical(name);
}

TempDir::~TempDir() {
  // A destructor must not throw, so failures are dropped.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string read_text(const fs::path& file) {
  const vl::Bytes bytes = vl::read_file(file);
  return {bytes.begin(), bytes.end()};
}

void write_text(const fs::path& file, std::string_view text) {
  fs::create_directories(file.parent_path());
  vl::write_file(file, vl::as_bytes(text));
}

std::vector<std::string> files_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_directory()) names.push_back(entry.path().lexically_relative(folder));
  }
  // Directory order is unspecified.
  std::ranges::sort(names);
  return names;
}

}  // namespace support
