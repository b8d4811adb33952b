// Changes to a codestream's weight table, as the --weights option describes them.
#pragma once

#include <string_view>
#include <vector>

#include "codec/layout.h"

namespace vl {

inline constexpr std::uint8_t MAX_GAIN = 15;

// One entry for each band, in the layout's band order.
using WeightTable = std::vector<BandWeight>;

// The layout's table after `changes`, such as "all:+1,c2:-2,c0l5:p3": a key picks a component and a band of
// it, a value adds to the gain or, after "p", sets the priority. A malformed item changes nothing.
WeightTable rebuild_weight_table(const PacketLayout& layout, std::string_view changes);

// Writes `table` over the weight table of a main header.
void replace_weight_table(MutableBytes header_bytes, const PacketLayout& layout, const WeightTable& table);

}  // namespace vl
