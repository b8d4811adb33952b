/*
 * Rewrites one precinct in either of two forms. The fast one hands all packets to the vector
 * kernels and, if they give up, falls back on the reference form. That one goes line by line: it
 * decodes the GCLIs, reads each group, converts the values if asked, quantises them into `target`,
 * and writes the packets once the whole precinct has been read. Both open the source through the
 * same checks and return the offset at which it ends.
 */
#include "transcode/requantizer.h"

#include <algorithm>

#include "base/error.h"
#include "codec/encoder.h"
#include "transcode/requantizer_kernels.h"

namespace vl {
namespace {

// The conversion looks up its offset by band index, so there must be exactly one for each band of
// the layout.
SourcePrecinct open_source(const PrecinctTask& task, PrecinctBands& source) {
  const auto& [header, layout] = task.format;
  if (header.Ng != GROUP_SIZE) throw Error("Only Ng = 4 is supported");
  if (task.conversion &&
      (task.conversion->offsets.size() != layout.bands.size() || !header.uniform_quantizer())) {
    throw QuantizerError("Coefficient conversion needs the uniform quantizer and the stream's band layout");
  }
  return {task.codestream, task.offset, task.format, task.previous, source};
}

// The reconstructed values of the packet's next group.
GroupValues read_group(SourcePacket& packet, const CodestreamHeader& header, unsigned gtli, unsigned gcli) {
  // A group at or below the truncation level has nothing in the data, not even a sign nibble.
  // Otherwise the planes come highest first: with gcli 5 and gtli 2 there are three, and bits 1,
  // 0, 1 make 5, which is shifted to 20 before reconstruction.
  GroupValues values{};
  if (gcli <= gtli) return values;
  const auto bit_of = [](unsigned nibble, std::size_t k) { return nibble >> (GROUP_SIZE - 1 - k) & 1; };
  const unsigned signs = header.separate_signs() ? 0 : packet.data.read(GROUP_SIZE);
  for (unsigned left = std::min(gcli - gtli, MAX_LEVEL); left > 0; --left) {
    const unsigned plane = packet.data.read(GROUP_SIZE);
    for (std::size_t k = 0; k < GROUP_SIZE; ++k) values[k] = values[k] << 1 | bit_of(plane, k);
  }
  for (std::size_t k = 0; k < GROUP_SIZE; ++k) {
    // Zeros must be skipped before the sign is read, since a separate sign sub-packet holds bits
    // for nonzero coefficients only.
    if (values[k] == 0) continue;
    values[k] = reconstruct_magnitude(values[k] << gtli, gtli, gcli, quantizer_of(header));
    if (header.separate_signs() ? packet.signs.read(1) : bit_of(signs, k)) values[k] = -values[k];
  }
  return values;
}

// Needs the line's source GCLIs to be decoded already, as they tell how many bits each group
// takes.
void requantize_line(const PrecinctTask& task, SourcePacket& packet, const BandCoefficients& source,
                     std::size_t band, std::size_t row, BandCoefficients& target) {
  const BandInfo& info = task.format.layout.bands[band];
  const GroupTarget rule = group_target(info, task.pair, quantizer_of(task.format.header));
  target.gtli = rule.gtli;
  bool overflow = false;
  for (std::size_t index = 0; index < info.groups; ++index) {
    GroupValues values = read_group(packet, task.format.header, source.gtli, source.gclis(row)[index]);
    for (std::size_t k = 0; k < GROUP_SIZE; ++k) {
      // Padding in the last group is read to keep the stream's position, then cleared instead of
      // converted, as an offset could make it nonzero. With a width of 10, group 2 keeps its first
      // two values.
      if (index * GROUP_SIZE + k >= info.width) {
        values[k] = 0;
      } else if (task.conversion) {
        values[k] = task.conversion->apply(values[k], band);
      }
    }
    const CodedGroup group = quantize_group(values, rule);
    overflow |= group.gcli > MAX_LEVEL;
    store_group(group, target, row, index);
  }
  if (overflow) throw QuantizerError("Quantized coefficient overflow");
}

}  // namespace

std::size_t requantize_precinct_reference(const PrecinctTask& task, PrecinctBands& source,
                                          PrecinctBands& target, Bytes& out) {
  const PacketLayout& layout = task.format.layout;
  SourcePrecinct precinct = open_source(task, source);
  shape_bands(target, layout);
  for (const PacketInfo& info : layout.packets) {
    SourcePacket packet = precinct.next_packet(info);
    for (std::size_t band = info.first_band; band < info.end_band; ++band) {
      const std::size_t row = info.row_of(layout.bands[band]);
      precinct.decode_band_gclis(packet, band, row);
      requantize_line(task, packet, source[band], band, row, target[band]);
    }
    // Overruns are looked for once the packet's lines are done. Values read past the end may have
    // reached `target` by then, but nothing has been appended to `out`.
    if (packet.gclis.overran() || packet.data.overran() || packet.signs.overran()) {
      throw Error("Sub-packet overrun");
    }
  }
  write_precinct_packets(target, task.format, task.pair, out);
  return precinct.end();
}

std::size_t requantize_precinct(const PrecinctTask& task, PrecinctBands& source, PrecinctBands& target,
                                Bytes& out) {
  SourcePrecinct precinct = open_source(task, source);
  // Without keep_coefficients the kernels get no target and leave it alone, though the fallback
  // fills it regardless.
  if (task.keep_coefficients) shape_bands(target, task.format.layout);
  const PacketTarget packets{task.format, task.pair, quantizer_of(task.format.header),
                             task.keep_coefficients ? &target : nullptr};
  const std::size_t start = begin_precinct(out, task.pair, source.size());
  // The kernels may stop after appending some packets. Cutting back to `start` drops these and the
  // precinct header, and the reference form opens the source afresh, so the position reached here
  // does not matter.
  if (!try_requantize_packets(precinct, task.conversion, packets, out)) {
    out.resize(start);
    return requantize_precinct_reference(task, source, target, out);
  }
  end_precinct(out, start, source.size());
  return precinct.end();
}

}  // namespace vl
