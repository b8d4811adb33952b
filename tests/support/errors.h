// For tests that expect a particular failure.
#pragma once

#include <exception>
#include <string>

namespace support {

// The text of what `action` throws, or "no error".
template <typename Action>
std::string error_of(Action action) {
  try {
    action();
  } catch (const std::exception& failure) {
    return failure.what();
  }
  return "no error";
}

}  // namespace support
