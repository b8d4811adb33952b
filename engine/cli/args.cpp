/*
 * Looks options up by exact match in the argument list, and words the errors for values that don't
 * parse or fall outside their range.
 */
#include "cli/args.h"

#include <algorithm>

namespace vl {

Error number_error(std::string_view text, bool fractional) {
  if (fractional) {
    return Error(text.empty() ? "cannot parse float from empty string" : "invalid float literal");
  }
  if (text.empty()) return Error("cannot parse integer from empty string");
  if (text.starts_with('+')) text.remove_prefix(1);
  // Digits alone can only have failed by overflow: 300 for an 8-bit type is too large, while 12x
  // has an invalid digit.
  const bool all_digits = !text.empty() && text.find_first_not_of("0123456789") == text.npos;
  return Error(all_digits ? "number too large to fit in target type" : "invalid digit found in string");
}

std::uint64_t require_count(std::string_view name, std::uint64_t count, std::uint64_t most) {
  if (count < 1 || count > most) throw Error::format("{} must be 1..{}", name, most);
  return count;
}

std::optional<std::size_t> Args::flag_index(std::string_view name) const {
  const auto found = std::ranges::find(elements_, name);
  if (found == elements_.end()) return std::nullopt;
  return found - elements_.begin();
}

std::optional<std::string> Args::option_value(std::string_view name) const {
  const auto index = flag_index(name);
  // An option that stands last has no value and reads as absent.
  if (!index || *index + 1 == size()) return std::nullopt;
  return elements_[*index + 1];
}

}  // namespace vl
