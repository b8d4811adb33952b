/*
 * Writes a codestream of wavelet coefficients bit by bit. The constructor puts out the main
 * header, each add() takes one precinct through quantize(), the depth and value coders and
 * put_packet(), and finish() closes the stream and fills in its length. bands_of() fixes the band
 * order that weights, coefficients and prediction state share, and packets_of() turns it into the
 * order of coding. Between calls the writer keeps the depths of each band's last line, and a
 * random engine that chooses the optional syntax, so equal seeds and inputs give equal bytes.
 */
#include "camera/codestream.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace camera {
namespace {

int round_up_div(int count, int unit) { return (count + unit - 1) / unit; }

// Packs bits from the most significant end. Fewer than eight are pending between calls, so 32 more
// fit in held_. Bits already written stay above them until shifted out; held_count_ tells how many
// are still due.
class Bits {
 public:
  // Up to 32 bits.
  void put(std::uint64_t value, int count) {
    // The value is not masked: it must fit in `count` bits, or it would spoil the pending bits
    // above it.
    held_ = held_ << count | value;
    for (held_count_ += count; held_count_ >= 8; held_count_ -= 8)
      bytes_.push_back(held_ >> (held_count_ - 8));
  }
  // Three ones give 16 - 2 = 14 in four bits, 1110; the closing zero ends the run.
  void put_unary(int ones) { put((std::uint64_t{2} << ones) - 2, ones + 1); }

  const vl::Bytes& aligned() {
    put(0, (8 - held_count_) % 8);
    return bytes_;
  }

 private:
  vl::Bytes bytes_;
  std::uint64_t held_ = 0;
  int held_count_ = 0;
};

// The bands of each packet: every component's first line, then every component's second.
struct Packet {
  int line = 0;
  std::vector<int> bands;
};

std::vector<Packet> packets_of(const Format& format, const std::vector<Band>& bands) {
  const int components = format.levels.size();
  std::vector<Packet> packets(2 * components);
  for (int i = 0; i < 2 * components; ++i) packets[i].line = i / components;
  for (int b = 0; b < std::ssize(bands); ++b) {
    const Band& band = bands[b];
    // Indices 0 to `levels` form the vertical-low line, so with five levels bands 6 and 7 are the
    // vertical-high ones.
    const bool vertical_high = band.lines == 1 && band.index > format.levels[band.component];
    if (!vertical_high) packets[band.component].bands.push_back(b);
    if (vertical_high || band.lines == 2) packets[components + band.component].bands.push_back(b);
  }
  return packets;
}

void put_segment(vl::Bytes& out, std::uint16_t marker, Bits body) {
  vl::append_be(out, marker);
  vl::append_be<std::uint16_t>(out, body.aligned().size() + 2);
  vl::append(out, body.aligned());
}

Bits fields(std::initializer_list<std::pair<int, int>> values_and_widths) {
  Bits bits;
  for (const auto& [value, width] : values_and_widths) bits.put(value, width);
  return bits;
}

Bits picture_header(const Format& format) {
  // UNDECOMPOSED is -1, whose set bits would run over the fields before it, so it is sent as 0.
  const int default_levels = std::max(format.levels.front(), 0);
  // clang-format off
  return fields({{0, 32}, {0, 16}, {0, 16},  // the length, filled in last; profile; level
                 {format.width, 16}, {format.height, 16}, {0, 16}, {format.slice_height, 16},
                 {format.levels.size(), 8}, {4, 8}, {format.significance_group, 8}, {20, 8},
                 {format.fraction_bits, 4}, {4, 4},
                 {0, 1}, {1, 3}, {3, 4},  // slice coding, progression order, the Bayer colour transform
                 {default_levels, 4}, {1, 4},
                 {1, 1}, {1, 1}, {format.uniform_quantizer, 2}, {format.separate_signs, 2},
                 {format.flags_mean_empty, 2}});
  // clang-format on
}

Bits component_table(const Format& format) {
  const int first = format.levels.front();
  const bool all_alike =
      first != UNDECOMPOSED && std::ranges::count(format.levels, first) == std::ssize(format.levels);
  Bits table;
  for (const int levels : format.levels) {
    table.put(16, 8);
    table.put(0x11, 8);
    // Five levels give 0x51: the horizontal levels in the high half, the one vertical level in the
    // low half.
    if (!all_alike) table.put(levels == UNDECOMPOSED ? 0 : levels << 4 | 1, 8);
  }
  return table;
}

Bits weight_table(const Format& format, const std::vector<Band>& bands) {
  Bits table;
  for (const Packet& packet : packets_of(format, bands)) {
    for (const int b : packet.bands) {
      // A two-line band turns up in two packets, but its weight is listed once, with its first
      // line.
      if (packet.line == 1 && bands[b].lines == 2) continue;
      table.put(bands[b].weight.gain, 8);
      table.put(bands[b].weight.priority, 8);
    }
  }
  return table;
}

// The capabilities segment before the picture header is empty, which puts the length field here.
constexpr std::size_t LENGTH_OFFSET = 10;

// A larger gain keeps more planes, and R gives one more to the bands whose priority is below it.
// With Q3, R12 and gain 1, priority 5 loses one plane and priority 20 loses two.
int truncation(const Weight& weight, const Precinct& precinct) {
  return std::clamp(precinct.q - weight.gain - (weight.priority < precinct.r), 0, 15);
}

// A band line after quantisation, filled up to whole groups.
struct Line {
  int truncation = 0;
  std::vector<int> depths;  // of each group: the bit length of its largest magnitude
  std::vector<int> magnitudes;
  std::vector<bool> negative;  // also where the magnitude has become zero
};

// Leaves the coded values in `values`. With `litter`, the places past the line's end are not zero.
Line quantize(std::span<std::int32_t> values, int truncation, bool uniform, bool litter) {
  Line line{.truncation = truncation};
  for (std::size_t first = 0; first < values.size(); first += 4) {
    const auto group = values.subspan(first, std::min<std::size_t>(4, values.size() - first));
    unsigned all_bits = 0;
    for (const int value : group) all_bits |= std::abs(value);
    const int depth = std::bit_width(all_bits);
    line.depths.push_back(depth);
    for (std::int32_t& value : group) {
      std::int64_t steps = std::abs(value) >> truncation;
      // Rounds to evenly spread steps instead of cutting. At depth 4 and truncation 2, a 7 becomes
      // (7 * 7 + 16) >> 5 = 2 steps, thus 8, where cutting gives 4; a 15 gives 3 steps, so the
      // depth still holds. In groups no deeper than the truncation the plain shift already gives
      // zero.
      if (uniform && truncation > 0 && depth > truncation) {
        steps =
            (std::abs(value) * ((std::int64_t{2} << (depth - truncation)) - 1) + (1 << depth)) >> (depth + 1);
      }
      line.magnitudes.push_back(steps << truncation);
      line.negative.push_back(value < 0);
      // Written back through the span, so that add() can return what was coded.
      value = value < 0 ? -line.magnitudes.back() : line.magnitudes.back();
    }
    // Litter repeats the group's first magnitude, which cannot deepen the group. A full group is
    // left as it is.
    line.magnitudes.resize(first + 4, litter ? line.magnitudes[first] : 0);
    line.negative.resize(first + 4, litter);
  }
  return line;
}

struct SubPackets {
  Bits flags, depths, data, signs;
};

void put_values(const Line& line, bool separate_signs, SubPackets& out) {
  for (std::size_t group = 0; group < line.depths.size(); ++group) {
    if (line.depths[group] <= line.truncation) continue;
    const int* magnitudes = &line.magnitudes[4 * group];
    for (int k = 0; k < 4; ++k) {
      // Joined signs precede the group's planes, one for each place, even for a zero. Separate
      // signs go out for non-zero magnitudes alone, as they stand after quantisation.
      if (!separate_signs) out.data.put(line.negative[4 * group + k], 1);
      if (separate_signs && magnitudes[k] != 0) out.signs.put(line.negative[4 * group + k], 1);
    }
    for (int bit = line.depths[group] - 1; bit >= line.truncation; --bit) {
      int plane = 0;
      for (int k = 0; k < 4; ++k) plane = 2 * plane + (magnitudes[k] >> bit & 1);
      out.data.put(plane, 4);
    }
  }
}

// `above` is empty for a line that is not predicted.
void put_unary_depths(const Line& line, std::span<const int> above, bool flagged, const Format& format,
                      SubPackets& out) {
  const int floor = line.truncation, count = line.depths.size();
  const auto depth = [&](int i) { return std::max(line.depths[i], floor); };
  // The line above may have had a lower truncation, so its depths are lifted to this line's.
  const auto predicted = [&](int i) { return above.empty() ? floor : std::max(above[i], floor); };
  for (int first = 0; first < count; first += format.significance_group) {
    const int end = std::min(first + format.significance_group, count);
    bool implied = flagged;
    for (int i = first; i < end; ++i) implied &= depth(i) == (format.flags_mean_empty ? floor : predicted(i));
    if (flagged) out.flags.put(implied, 1);
    for (int i = first; i < end && !implied; ++i) {
      const int change = depth(i) - predicted(i), room = predicted(i) - floor;
      // Small changes alternate in sign: 0, -1, 1, -2, 2 become 0 to 4. With floor 2 and predicted
      // 4 the depth cannot fall by more than 2, so a rise of 3 has no opposite to leave room for
      // and becomes 5.
      out.depths.put_unary(change > room ? change + room : change < 0 ? -2 * change - 1 : 2 * change);
    }
  }
}

// Returns the sub-packet's length.
std::size_t pad(Bits& sub_packet, bool allowed, std::minstd_rand& random) {
  sub_packet.aligned();
  if (allowed && random() % 4 == 0) {
    for (int left = 1 + random() % 3; left > 0; --left) sub_packet.put(random() % 256, 8);
  }
  return sub_packet.aligned().size();
}

void put_packet(SubPackets parts, bool raw, bool separate_signs, bool padding, std::minstd_rand& random,
                Bits& out) {
  out.put(raw, 1);
  // The four fields make 56 bits, so the sub-packets start on a byte. Padding is added before a
  // length is taken and is counted in it; the flags get neither a length nor padding.
  out.put(pad(parts.data, padding, random), 20);
  out.put(pad(parts.depths, padding, random), 20);
  out.put(pad(parts.signs, padding && separate_signs, random), 15);
  for (Bits* part : {&parts.flags, &parts.depths, &parts.data, &parts.signs}) {
    for (const std::uint8_t byte : part->aligned()) out.put(byte, 8);
  }
}

Weight usual_weight(const Band& band, int levels, int components) {
  // With five levels this runs from 7 down to 0, which gives gains of 4, 3, 3, 2, 2, 1, 1, 0. As 3
  // and 8 have no common factor, up to eight bands of a component get different priorities.
  const int from_finest = levels == UNDECOMPOSED ? 0 : levels + 2 - band.index;
  return {.gain = (from_finest + 1) / 2, .priority = (band.index * 3 % 8) * components + band.component};
}

}  // namespace

std::vector<Band> bands_of(const Format& format) {
  const int width = format.width / 2, components = format.levels.size();
  std::vector<Band> bands;
  for (int component = 0; component < components; ++component) {
    const int levels = format.levels[component];
    const auto low_width = [&](int level) { return round_up_div(width, 1 << level); };
    std::vector<int> widths = {width};
    if (levels != UNDECOMPOSED) {
      widths = {low_width(levels)};
      // Each high band is what the low part lacks of the next finer one. At width 128 and five
      // levels the first line is 4, 4, 8, 16, 32, 64 and the second 64, 64.
      for (int level = levels; level > 0; --level) widths.push_back(low_width(level - 1) - low_width(level));
      widths.push_back(low_width(1));
      widths.push_back(width - low_width(1));
    }
    for (int index = 0; index < std::ssize(widths); ++index) {
      Band band{component, index, widths[index], levels == UNDECOMPOSED ? 2 : 1};
      // bands.size() is this band's own index, as it is not added yet; at() throws when the table
      // is too short.
      band.weight =
          format.weights.empty() ? usual_weight(band, levels, components) : format.weights.at(bands.size());
      bands.push_back(band);
    }
  }
  return bands;
}

// A component has half the mosaic's lines, and a precinct two of those: 64 gives 16, and 66 gives
// 17.
int precinct_count(const Format& format) { return round_up_div(format.height / 2, 2); }

CodestreamWriter::CodestreamWriter(const Format& format, const Syntax& syntax, std::uint32_t seed)
    : format_(format), syntax_(syntax), random_(seed), bands_(bands_of(format)) {
  vl::append_be<std::uint16_t>(bytes_, 0xFF10);
  put_segment(bytes_, 0xFF50, {});
  put_segment(bytes_, 0xFF12, picture_header(format));
  put_segment(bytes_, 0xFF13, component_table(format));
  put_segment(bytes_, 0xFF14, weight_table(format, bands_));
}

Precinct CodestreamWriter::add(Precinct precinct) {
  if (precincts_ % format_.slice_height == 0) {
    put_segment(bytes_, 0xFF20, fields({{precincts_ / format_.slice_height, 16}}));
    // A new slice forgets the depths above, so its first lines fall back to the truncation level
    // even in a band whose prediction bit is set.
    above_.assign(bands_.size(), {});
  }
  ++precincts_;

  std::vector<bool> flagged, predicted;
  for (std::size_t b = 0; b < bands_.size(); ++b) {
    flagged.push_back(syntax_.significance && random_() % 2 == 0);
    predicted.push_back(syntax_.prediction && random_() % 2 == 0);
  }

  Bits body;
  for (const Packet& packet : packets_of(format_, bands_)) {
    const bool raw = syntax_.raw_packets && random_() % 8 == 0;
    SubPackets parts;
    for (const int b : packet.bands) {
      const Band& band = bands_[b];
      const auto values =
          std::span(precinct.bands.at(b)).subspan(band.lines == 2 ? packet.line * band.width : 0, band.width);
      const Line line =
          quantize(values, truncation(band.weight, precinct), format_.uniform_quantizer, syntax_.padding);
      if (raw) {
        // Four bits suffice, because magnitudes below 32768 have at most 15.
        for (const int depth : line.depths) parts.depths.put(depth, 4);
      } else {
        put_unary_depths(line, predicted[b] ? above_[b] : std::span<int>(), flagged[b], format_, parts);
      }
      put_values(line, format_.separate_signs, parts);
      above_[b] = line.depths;
      // Lifted to the truncation, since the unary code cannot tell smaller depths apart.
      for (int& depth : above_[b]) depth = std::max(depth, line.truncation);
    }
    put_packet(std::move(parts), raw, format_.separate_signs, syntax_.padding, random_, body);
  }

  // pad() completes the body before its length is written; the length leaves out this header.
  Bits header = fields({{pad(body, syntax_.padding, random_), 24}, {precinct.q, 8}, {precinct.r, 8}});
  for (std::size_t b = 0; b < bands_.size(); ++b) header.put(2 * flagged[b] + predicted[b], 2);
  vl::append(bytes_, header.aligned());
  vl::append(bytes_, body.aligned());
  return precinct;
}

vl::Bytes CodestreamWriter::finish() {
  vl::append_be<std::uint16_t>(bytes_, 0xFF11);
  // The start marker takes 2 bytes, the empty segment 4, and the picture header's marker and
  // length 4, which makes the offset 10. The total includes the end marker just added.
  vl::store_be<std::uint32_t>(&bytes_[LENGTH_OFFSET], bytes_.size());
  return std::move(bytes_);
}

}  // namespace camera
