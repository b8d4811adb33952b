// Numbers read from options, request lines and environment variables.
#pragma once

#include <charconv>
#include <concepts>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace vl {

// The whole of `text` as a number of type T, with an optional leading "+".
template <typename T>
std::optional<T> parse_number(std::string_view text) {
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  T value{};
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (failure != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The pieces between separators, empty ones included.
inline std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (std::size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
    pieces.push_back(text.substr(0, end));
  }
  pieces.push_back(text);
  return pieces;
}

inline std::optional<std::string_view> env_text(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string_view>(value) : std::nullopt;
}

inline bool env_present(const char* name) { return env_text(name).has_value(); }

// Nothing when the variable is unset or is not a number of type T.
template <typename T>
std::optional<T> env_number(const char* name) {
  const auto text = env_text(name);
  return text ? parse_number<T>(*text) : std::nullopt;
}

}  // namespace vl
