/*
 * Derives from a parsed main header which bands a precinct holds, how wide they are and which
 * packet carries each line. Bands are laid out component by component, packets are then cut from
 * their ranges, and weights come last because their table follows packet order. Headers that do
 * not fit this scheme, such as those with more than one vertical split, throw.
 */
#include "codec/layout.h"

#include "base/error.h"

namespace vl {
namespace {

// The widths of a decomposed component's bands. Each level leaves the odd sample to the low half.
std::vector<std::size_t> band_widths(std::size_t width, std::size_t levels) {
  // A width of 15 with 2 levels gives 4, 4, 7, 8, 7: the first three add up to the vertical-low
  // line, the last two to the vertical-high line.
  std::vector<std::size_t> widths(levels + 3);
  std::size_t low = width;
  for (std::size_t band = levels; band > 0; --band) {
    widths[band] = low / 2;
    low -= low / 2;
  }
  widths[0] = low;
  widths[levels + 1] = width - width / 2;
  widths[levels + 2] = width / 2;
  return widths;
}

void append_bands(const CodestreamHeader& header, std::size_t index, PacketLayout& layout) {
  const ComponentInfo& component = header.components[index];
  if (component.decomposed() && component.Nly != 1) {
    throw Error::format("Component {} decomposition {}x{} is not supported", index, component.Nlx,
                        component.Nly);
  }
  const std::size_t first = layout.bands.size(), full_width = header.Wf / 2;
  const auto widths =
      component.decomposed() ? band_widths(full_width, component.Nlx) : std::vector{full_width};
  for (const std::size_t width : widths) {
    // A partial group counts as a whole one: a width of 962 with Ng 4 gives 241 groups, and Ss 8
    // makes 31 significance groups of them.
    const std::size_t groups = ceil_div(width, header.Ng);
    layout.bands.push_back({.component = index,
                            .band = layout.bands.size() - first,
                            .width = width,
                            .groups = groups,
                            .sig_groups = ceil_div(groups, header.Ss),
                            .lines = component.decomposed() ? 1u : 2u});
  }
  layout.component_bands.push_back({first, layout.bands.size()});
}

PacketInfo packet_of(BandRange bands, std::size_t component, std::size_t line) {
  if (bands.size() == 1) return {bands.first, bands.end, component, line};
  const std::size_t vertical_high = bands.end - 2;
  if (line == 0) return {bands.first, vertical_high, component, line};
  return {vertical_high, bands.end, component, line};
}

void assign_weights(const std::vector<BandWeight>& weights, PacketLayout& layout) {
  const std::vector<std::size_t> order = weight_order(layout);
  if (weights.size() < order.size()) throw Error("Weight table is too short for the packet layout");
  if (weights.size() > order.size()) {
    throw Error::format("Packet layout covers {} of {} bands with {} weights", order.size(),
                        layout.bands.size(), weights.size());
  }
  for (std::size_t i = 0; i < order.size(); ++i) {
    layout.bands[order[i]].weight = layout.bands[order[i]].out_weight = weights[i];
  }
}

}  // namespace

PacketLayout build_packet_layout(const CodestreamHeader& header) {
  if (header.components.empty()) throw Error("No components");
  // Both are divisors in append_bands.
  if (header.Ng == 0 || header.Ss == 0) throw Error("Zero group size");
  if (header.Nly != 1) throw Error::format("Vertical decomposition {} is not supported", header.Nly);

  PacketLayout layout;
  for (std::size_t c = 0; c < header.components.size(); ++c) append_bands(header, c, layout);
  for (const std::size_t line : {0, 1}) {
    for (std::size_t c = 0; c < header.components.size(); ++c) {
      layout.packets.push_back(packet_of(layout.component_bands[c], c, line));
    }
  }
  assign_weights(header.weights, layout);
  return layout;
}

std::vector<std::size_t> weight_order(const PacketLayout& layout) {
  std::vector<std::size_t> order;
  for (const PacketInfo& packet : layout.packets) {
    for (std::size_t band = packet.first_band; band < packet.end_band; ++band) {
      // A band of two lines lies in two packets but has one weight, so only its first row counts.
      // With bands 0 to 3 from a component at Nlx 1 and band 4 from an undecomposed one, the order
      // is 0, 1, 4, 2, 3.
      if (packet.row_of(layout.bands[band]) == 0) order.push_back(band);
    }
  }
  return order;
}

StreamFormat parse_stream_format(ByteView codestream) {
  StreamFormat format{.header = parse_codestream_header(codestream)};
  format.layout = build_packet_layout(format.header);
  return format;
}

StreamFormat parse_bare_header(ByteView header_bytes) {
  Bytes terminated = to_bytes(header_bytes);
  // The parser stops only at a slice marker, so a copy of the header gets one.
  append_slice_header(terminated, 0);
  return parse_stream_format(terminated);
}

}  // namespace vl
