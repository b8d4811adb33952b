#include "base/error.h"

#include <new>
#include <stdexcept>
#include <system_error>

namespace vl {

Error Error::from_errno(int code) {
  // The engine never leaves the C locale, so the text is the same everywhere.
  return Error(fmt::format("{} (os error {})", std::generic_category().message(code), code), code);
}

std::string error_text(const std::exception& failure) {
  if (dynamic_cast<const std::bad_alloc*>(&failure) || dynamic_cast<const std::length_error*>(&failure)) {
    return "Not enough memory";
  }
  const auto* error = dynamic_cast<const Error*>(&failure);
  return error ? error->text() : failure.what();
}

}  // namespace vl
