/*
 * Applies textual changes to a layout's band weights and writes a weight table into existing
 * header bytes. Changes are comma-separated items such as c1l2:-1, taken from left to right, so a
 * later item works on the result of earlier ones. Computing the table leaves the layout alone;
 * replacing it overwrites bytes in place and keeps the header's length.
 */
#include "codec/weights.h"

#include <algorithm>
#include <optional>

#include "base/error.h"
#include "base/text.h"

namespace vl {
namespace {

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";
  // Text of nothing but white space finds no position, and the minimum then removes all of it.
  text.remove_prefix(std::min(text.find_first_not_of(WHITE_SPACE), text.size()));
  return text.substr(0, text.find_last_not_of(WHITE_SPACE) + 1);
}

// A part of the key that is absent or no number selects everything.
struct BandSelector {
  std::optional<std::size_t> component, band;

  bool selects(const BandInfo& info) const {
    return component.value_or(info.component) == info.component && band.value_or(info.band) == info.band;
  }
};

BandSelector parse_key(std::string_view key) {
  key.remove_prefix(std::min(key.find_first_not_of('c'), key.size()));
  const std::size_t separator = key.find('l');
  BandSelector selector{.component = parse_number<std::size_t>(key.substr(0, separator))};
  if (separator != key.npos) selector.band = parse_number<std::size_t>(key.substr(separator + 1));
  return selector;
}

void apply_value(std::string_view value, BandWeight& weight) {
  // A leading p replaces the priority, while a plain number is added to the gain: -5 on a gain of
  // 3 ends at 0.
  if (value.starts_with('p')) {
    weight.priority = parse_number<std::uint8_t>(value.substr(1)).value_or(weight.priority);
  } else if (const auto change = parse_number<std::int32_t>(value)) {
    // Adding in 64 bits keeps an extreme change from overflowing before the clamp.
    weight.gain = std::clamp<std::int64_t>(std::int64_t{*change} + weight.gain, 0, MAX_GAIN);
  }
}

}  // namespace

WeightTable rebuild_weight_table(const PacketLayout& layout, std::string_view changes) {
  WeightTable table;
  for (const BandInfo& band : layout.bands) table.push_back(band.weight);
  for (std::string_view item : split(changes, ',')) {
    item = trimmed(item);
    const std::size_t colon = item.find(':');
    // Items without a colon are skipped without an error.
    if (colon == item.npos) continue;
    const BandSelector selector = parse_key(item.substr(0, colon));
    for (std::size_t band = 0; band < table.size(); ++band) {
      if (selector.selects(layout.bands[band])) apply_value(item.substr(colon + 1), table[band]);
    }
  }
  return table;
}

void replace_weight_table(MutableBytes header_bytes, const PacketLayout& layout, const WeightTable& table) {
  const auto body = find_segment(header_bytes, MARKER_WGT);
  if (!body) throw Error("No weight table");
  const std::vector<std::size_t> order = weight_order(layout);
  // Each band takes two bytes, gain then priority, in weight_order's sequence. Checking the size
  // first means a mismatch leaves the header untouched.
  if (body->size() != 2 * order.size()) throw Error("Weight table size mismatch");
  auto next = body->begin();
  for (const std::size_t band : order) {
    *next++ = table[band].gain;
    *next++ = table[band].priority;
  }
}

}  // namespace vl
