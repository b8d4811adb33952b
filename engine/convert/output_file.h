// A file that a run makes. It never replaces another, and it does not stay under its name unless it is kept.
#pragma once

#include <string>

#include "base/file.h"

namespace vl {

// Copies move this much at a time.
constexpr std::uint64_t COPY_STEP = 4 << 20;

class OutputFile {
 public:
  explicit OutputFile(const Path& path) : path_(path), file_(File::create_new(path)) {}
  OutputFile(const OutputFile&) = delete;
  // Deletes the file, unless it was kept in one of the two ways.
  ~OutputFile();

  const Path& path() const { return path_; }
  // How much has been appended.
  std::uint64_t size() const { return size_; }

  void append(ByteView bytes);
  // Looks for a cancel between its steps.
  void copy_byte_range(const File& source, std::uint64_t offset, std::uint64_t length);
  void patch(std::uint64_t offset, ByteView bytes) { file_.write_at(offset, bytes); }

  // Makes both the content and the name survive a power cut. Fails when the name no longer leads here.
  void sync();
  void keep() { kept_ = true; }
  // Keeps the file as NAME.incomplete, or with the first free number after that, if it can.
  void keep_incomplete();

 private:
  // Someone else may have put another file under the name since.
  bool owns_its_name() const;

  const Path path_;
  File file_;
  std::uint64_t size_ = 0;
  Bytes copy_buffer_;
  bool kept_ = false;
};

// Fails when the path leads to a file.
void require_no_output(const Path& output);

Path default_report_path(const Path& output);
// The status and a line feed, as a new file or over an old one. Neither leaves half a report.
void write_report(const Path& path, const std::string& status);
void replace_report(const Path& path, const std::string& status);

// Fails with "Cancelled" once a signal has asked for that.
void stop_if_cancelled();

}  // namespace vl
