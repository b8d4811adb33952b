// The argument list. Options are found anywhere in it by exact match, and their value is the next element.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/text.h"

namespace vl {

// Why `text` is not a number, for the user.
Error number_error(std::string_view text, bool fractional);

template <typename T>
T require_number(std::string_view text) {
  if (const auto value = parse_number<T>(text)) return *value;
  throw number_error(text, std::floating_point<T>);
}

// The value of the option `name`, which must lie in 1..most.
std::uint64_t require_count(std::string_view name, std::uint64_t count, std::uint64_t most);

class Args {
 public:
  // The elements after the program's name; the first is the subcommand.
  explicit Args(std::vector<std::string> elements) : elements_(std::move(elements)) {}

  std::size_t size() const { return elements_.size(); }
  const std::string& operator[](std::size_t index) const { return elements_.at(index); }
  std::span<const std::string> from(std::size_t index) const { return std::span(elements_).subspan(index); }

  std::optional<std::size_t> flag_index(std::string_view name) const;
  bool has_flag(std::string_view name) const { return flag_index(name).has_value(); }
  std::optional<std::string> option_value(std::string_view name) const;

  // Nothing when the option is absent; an error when its value is not a number of type T.
  template <typename T>
  std::optional<T> number(std::string_view name) const {
    const auto text = option_value(name);
    return text ? std::optional(require_number<T>(*text)) : std::nullopt;
  }

  // The `nth` value after the option. One that is missing or is not a number of type T counts as not given.
  template <typename T>
  std::optional<T> valid_number(std::string_view name, std::size_t nth = 1) const {
    const auto index = flag_index(name);
    return index && *index + nth < size() ? parse_number<T>(elements_[*index + nth]) : std::nullopt;
  }

 private:
  std::vector<std::string> elements_;
};

}  // namespace vl
