/*
 * Turns text and numbers into JSON tokens. Text is first repaired into valid UTF-8, one sequence
 * at a time, and then escaped byte by byte. That cannot split a character, since bytes from 0x80
 * up pass through unchanged. Numbers that JSON cannot express become null.
 */
#include "base/json.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>

namespace vl {
namespace {

struct Utf8Sequence {
  std::size_t length;
  bool valid;
};

// The sequence that starts `text`, or as much of one as is well formed.
Utf8Sequence utf8_sequence(std::string_view text) {
  // `text` must not be empty.
  const unsigned char lead = text[0];
  // Bytes from 0x80 to 0xC1 and above 0xF4 start no valid sequence. They still count as length 1,
  // so the caller moves on.
  if (lead < 0xC2 || lead > 0xF4) return {1, lead < 0x80};
  const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // The second byte's range rules out overlong forms, surrogates and values above U+10FFFF.
  unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  // Only the second byte has a special range; later ones take any continuation byte.
  for (std::size_t i = 1; i < length; ++i, low = 0x80, high = 0xBF) {
    // Past the end, 0 stands in, which is below every range and so marks a cut-off sequence as
    // invalid.
    const unsigned char byte = i < text.size() ? text[i] : 0;
    // The offending byte is left for the next sequence: E2 82 41 gives {2, false}, then "A" is
    // read on its own.
    if (byte < low || byte > high) return {i, false};
  }
  return {length, true};
}

void append_escaped(std::string& out, unsigned char character) {
  switch (character) {
    case '\t': out += "\\t"; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    default: out += character < 0x20 ? fmt::format("\\u{:04x}", int{character}) : std::string(1, character);
  }
}

}  // namespace

std::string valid_utf8(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const auto [length, valid] = utf8_sequence(text);
    out += valid ? text.substr(0, length) : "\uFFFD";
    text.remove_prefix(length);
  }
  return out;
}

std::string json_string(std::string_view text) {
  std::string out = "\"";
  for (const unsigned char byte : valid_utf8(text)) append_escaped(out, byte);
  return out + '"';
}

std::string json_number(double value) {
  if (!std::isfinite(value)) return "null";
  char digits[400];  // the longest double without an exponent has 327 characters
  return {digits, std::to_chars(digits, std::end(digits), value, std::chars_format::fixed).ptr};
}

std::string json_number(double value, int decimals) {
  return std::isfinite(value) ? fmt::format("{:.{}f}", value, decimals) : "null";
}

}  // namespace vl
