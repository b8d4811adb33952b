/*
 * Prepares on the CPU what the GPU needs to requantise a frame. PrecinctRecords describes the
 * packets and band lines of one precinct, with offsets counted from that precinct's start. For
 * each precinct prepass_precinct copies these records, moves the offsets to the precinct's place
 * in the frame, decodes the GCLIs and notes where the data and sign bits lie, leaving the
 * coefficients themselves unread. prepass_frame runs this over the slices in parallel, which needs
 * no locks because each precinct writes only to its own part of the shared arrays.
 */
#include "transcode/gpu_source.h"

#include <algorithm>
#include <cstdio>

#include "base/error.h"
#include "base/parallel.h"
#include "base/text.h"
#include "codec/quantizer.h"
#include "transcode/requantizer_kernels.h"

namespace vl {
namespace {

// Counted from the codestream's first byte, which fill copies to the start of the input buffer.
std::uint64_t bit_offset(const BitCursor& cursor, ByteView codestream) {
  return 8 * static_cast<std::uint64_t>(cursor.sub_packet().data() - codestream.data());
}

void check_supported(const PrecinctTask& task) {
  if (task.format.header.Ng != GROUP_SIZE) throw Error("Only Ng = 4 is supported");
  // The kernel takes a gain of 0 to mean no conversion.
  const CoefficientConversion* conversion = task.conversion;
  if (conversion &&
      (conversion->offsets.size() != task.format.layout.bands.size() || conversion->gain == 0)) {
    throw Error("Coefficient conversion does not match the stream's band layout");
  }
}

}  // namespace

void* create_gpu_context(decltype(&vlg_create) create) {
  // Built on the first call and shared by later ones.
  static const DequantTables tables = build_dequant_tables();
  return create(tables.entries.data(), tables.entries.size(), tables.offsets.data());
}

bool gpu_run_succeeded(std::int32_t result, std::uint32_t error_bits, const char* name) {
  // When the run itself failed, the error bits are not looked at.
  if (result != 0) return false;
  if (error_bits != 0 && env_present("VLG_DEBUG")) fmt::print(stderr, "{} err flags {}\n", name, error_bits);
  return error_bits == 0;
}

PrecinctRecords::PrecinctRecords(const PacketLayout& layout) {
  for (const PacketInfo& info : layout.packets) {
    VlgPkt packet = {};
    packet.group_start = groups;
    packet.seg_start = segs.size();
    for (std::size_t index = info.first_band; index < info.end_band; ++index) {
      const BandInfo& band = layout.bands[index];
      VlgSeg& segment = segs.emplace_back();
      segment.group_start = groups;
      segment.group_count = band.groups;
      segment.width = band.width;
      // The packet is pushed only after its segments, so the current size is already its index.
      segment.packet = pkts.size();
      segment.pad0 = grain_threshold(band);
      lines.push_back({index, info.row_of(band)});
      groups += band.groups;
    }
    packet.group_count = groups - packet.group_start;
    packet.seg_count = segs.size() - packet.seg_start;
    // Taken before the totals grow, so these are the places where this packet's own output words
    // begin.
    packet.gw0 = gcli_words;
    packet.dw0 = data_words;
    packet.sw0 = sign_words;
    pkts.push_back(packet);

    // A code group takes at most 16 bits of GCLI, 64 of data and 4 of signs.
    gcli_words += ceil_div(packet.group_count, 2);
    // Words have 32 bits and each packet starts on a new one. For 5 groups that makes 3 words of
    // GCLIs (80 bits), 10 of data (320 bits) and 1 of signs (20 bits).
    data_words += 2 * packet.group_count;
    sign_words += ceil_div(packet.group_count, 8);
  }
}

void GpuSource::fill(std::uint8_t* input, std::uint16_t* seglocal, ByteView codestream) const {
  std::ranges::copy(codestream, input);
  for (std::size_t segment = 0; segment < records_.segs.size(); ++segment) {
    // Lets a group find its segment directly. The table covers a single precinct, as the layout
    // repeats in all of them.
    std::fill_n(seglocal + records_.segs[segment].group_start, records_.segs[segment].group_count, segment);
  }
}

std::size_t GpuSource::prepass_precinct(const PrecinctTask& task, std::size_t index,
                                        PrecinctBands& gclis) const {
  check_supported(task);
  const PacketLayout& layout = task.format.layout;
  SourcePrecinct precinct(task.codestream, task.offset, task.format, task.previous, gclis);

  // Packets have to be taken in stream order, as each one is found from where the last ended.
  for (std::size_t k = 0; k < records_.pkts.size(); ++k) {
    SourcePacket source = precinct.next_packet(layout.packets[k]);
    const bool has_gclis = try_decode_packet_gclis(precinct, source, layout.packets[k]);
    VlgPkt packet = records_.pkts[k];
    for (std::size_t s = packet.seg_start; s < packet.seg_start + packet.seg_count; ++s) {
      const auto [band, row] = records_.lines[s];
      // The fallback when the packet's GCLIs could not be decoded in one go; it then reads them
      // band by band from the same cursor.
      if (!has_gclis) precinct.decode_band_gclis(source, band, row);

      VlgSeg& segment = segments_of(index)[s] = records_.segs[s];
      // With 100 groups in a precinct, group 40 of precinct 2 becomes group 240 of the frame.
      segment.group_start += index * records_.groups;
      segment.packet += index * records_.pkts.size();
      segment.gtli = gclis[band].gtli;
      segment.G = truncation_level(layout.bands[band].out_weight, task.pair);
      segment.pad1 = task.conversion ? task.conversion->offsets[band] : 0;
      std::ranges::copy(gclis[band].gclis(row), og_ + segment.group_start);
    }
    // One test after all bands is enough, since the cursor reads on past its end without failing.
    if (source.gclis.overran()) throw Error("Sub-packet overrun");

    packet.data_bit = bit_offset(source.data, task.codestream);
    packet.sign_bit = bit_offset(source.signs, task.codestream);
    packet.data_avail = 8 * source.data.sub_packet().size();
    packet.sign_avail = 8 * source.signs.sub_packet().size();
    packet.group_start += index * records_.groups;
    packet.seg_start += index * records_.segs.size();
    packet.gw0 += index * records_.gcli_words;
    packet.dw0 += index * records_.data_words;
    packet.sw0 += index * records_.sign_words;
    // A gain of 0 tells the kernel to leave the coefficients unconverted, which is why
    // check_supported refuses it in a real conversion.
    packet.pad = task.conversion ? task.conversion->gain : 0;
    pkts_[index * records_.pkts.size() + k] = packet;
  }
  return precinct.end();
}

void prepass_frame(const FrameJob& job, const GpuSource& source, std::size_t threads,
                   const PrecinctVisitor& before) {
  std::vector<TranscodeScratch> scratches(std::clamp<std::size_t>(threads, 1, MAX_THREADS));
  parallel_for(job.slices.size(), scratches.size(), [&](std::size_t slice_index, std::size_t worker) {
    const SliceSpan& slice = job.slices[slice_index];
    TranscodeScratch& scratch = scratches[worker];
    // Made anew for each slice, so no precinct refers back to one in another slice, and slices can
    // run in any order.
    PrecinctTask task = {.codestream = job.bytes,
                         .offset = slice.start + SLICE_HEADER_BYTES,
                         .format = job.source,
                         .conversion = job.settings.conversion.get(),
                         .keep_coefficients = true};
    for (std::size_t index = slice.first_precinct; index < slice.first_precinct + slice.precincts; ++index) {
      task.pair = job.settings.quant.pair_for(index);
      // Called while the task still points to the start of this precinct and to the one before it;
      // the next line moves the offset on.
      if (before) before(task, index, scratch);
      task.offset = source.prepass_precinct(task, index, scratch.source);
      // The bands just decoded become the previous ones without a copy, and the older buffers are
      // reused for the next precinct.
      std::swap(scratch.source, scratch.previous);
      task.previous = &scratch.previous;
    }
  });
}

}  // namespace vl
