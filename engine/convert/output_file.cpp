#include "convert/output_file.h"

#include <algorithm>
#include <cerrno>

#include "base/cancel.h"
#include "base/error.h"

namespace vl {

OutputFile::~OutputFile() {
  if (kept_ || !owns_its_name()) return;
  try {
    // A file system that is full may need the room back before it can even delete.
    file_.truncate(0);
  } catch (const Error&) {
    // Deleting may work all the same.
  }
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

void OutputFile::append(ByteView bytes) {
  file_.write(bytes);
  size_ += bytes.size();
}

void OutputFile::copy_byte_range(const File& source, std::uint64_t offset, std::uint64_t length) {
  for (std::uint64_t done = 0; done < length; done += copy_buffer_.size()) {
    // A long copy from a slow card must not outlast the user's patience.
    stop_if_cancelled();
    copy_buffer_.resize(std::min(length - done, COPY_STEP));
    if (source.read_some_at(offset + done, copy_buffer_) < copy_buffer_.size()) {
      throw Error("Unexpected EOF during copying");
    }
    append(copy_buffer_);
  }
}

void OutputFile::sync() {
  file_.sync();
  if (!stat_file(path_).same_file(file_.key())) {
    throw Error("The output was replaced while it was being written");
  }
  sync_folder_of(path_);
}

void OutputFile::keep_incomplete() {
  constexpr int NAMES = 100;
  for (int number = 0; number < NAMES && !kept_ && owns_its_name(); ++number) {
    try {
      rename_exclusive(path_,
                       path_.string() + (number ? fmt::format(".incomplete-{}", number) : ".incomplete"));
      kept_ = true;
    } catch (const Error& error) {
      if (error.os_error() != EEXIST) return;
    }
  }
}

bool OutputFile::owns_its_name() const {
  try {
    return stat_file(path_).same_file(file_.key());
  } catch (const Error& error) {
    // A failing drive is no sign of another file, and ours must not stay.
    return error.os_error() != ENOENT;
  }
}

void require_no_output(const Path& output) {
  if (file_key(output)) throw Error("Output already exists");
}

Path default_report_path(const Path& output) { return output.string() + ".json"; }

void write_report(const Path& path, const std::string& status) {
  OutputFile report(path);
  report.append(as_bytes(status + '\n'));
  // The application takes a clip as done from its report, so the report must outlast a power cut too.
  report.sync();
  report.keep();
}

void replace_report(const Path& path, const std::string& status) {
  File report = File::overwrite(path);
  try {
    report.write(as_bytes(status + '\n'));
  } catch (const Error&) {
    std::error_code ignored;
    if (is_regular_file(symlink_status(path, ignored))) std::filesystem::remove(path, ignored);
    throw;
  }
}

void stop_if_cancelled() {
  if (cancel_requested()) throw Error("Cancelled");
}

}  // namespace vl
