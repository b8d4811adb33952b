// The engine's one exception type. Its text is the sentence that the user reads.
#pragma once

#include <fmt/core.h>

#include <exception>
#include <string>
#include <utility>

namespace vl {

class Error : public std::exception {
 public:
  explicit Error(std::string text, int os_error = 0) : text_(std::move(text)), os_error_(os_error) {}

  template <typename... Values>
  static Error format(fmt::format_string<Values...> pattern, Values&&... values) {
    return Error(fmt::format(pattern, std::forward<Values>(values)...));
  }

  // A failed system call, worded as "No such file or directory (os error 2)".
  static Error from_errno(int code);

  // A text may quote bytes of a damaged file, and what() ends at the first zero among them.
  const std::string& text() const { return text_; }
  const char* what() const noexcept override { return text_.c_str(); }

  // The errno behind this error, or 0.
  int os_error() const { return os_error_; }

 private:
  std::string text_;
  int os_error_;
};

// The user's sentence for anything caught at a thread or process edge, a failed allocation included.
std::string error_text(const std::exception& failure);

}  // namespace vl
