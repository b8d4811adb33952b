// The pieces of the engine's JSON lines, which are built from fixed templates.
#pragma once

#include <string>
#include <string_view>

namespace vl {

// Bytes that are not UTF-8 become U+FFFD.
std::string valid_utf8(std::string_view text);

// A string literal with its quotes. Bytes that are not UTF-8 become U+FFFD.
std::string json_string(std::string_view text);

// The shortest decimal that reads back as `value`, without an exponent; null when it is not finite.
std::string json_number(double value);
// With exactly `decimals` digits after the point; null when it is not finite.
std::string json_number(double value, int decimals);

}  // namespace vl
