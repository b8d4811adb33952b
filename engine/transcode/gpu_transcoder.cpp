/*
 * Requantises a frame with the coefficient work on the GPU and the rest on the CPU. The frame is
 * split into slices, buffers are sized from the first precinct's records, a CPU pre-pass describes
 * every precinct in them, the kernels run, and the results are gathered in stream order behind
 * freshly written headers. These steps share one VlgFrame and depend on each other's results, so
 * their order is fixed. `out` is first touched in the last step, hence a return of false leaves it
 * as it was.
 */
#include "transcode/gpu_transcoder.h"

#include <algorithm>

#include "base/error.h"
#include "base/stopwatch.h"
#include "codec/precinct.h"
#include "codec/quantizer.h"
#include "transcode/checks.h"
#include "transcode/gpu_source.h"

namespace vl {
namespace {

// The CPU's version of each sampled precinct; the others stay empty.
using Witnesses = std::vector<Bytes>;

// The kernel fills words from their most significant byte.
void append_words(Bytes& out, const std::uint32_t* words, std::size_t byte_count) {
  // Whole words are stored and the surplus is cut off afterwards: for 5 bytes, two words go in,
  // `out` grows by 8 and then shrinks to 5 more than before.
  const std::size_t at = out.size(), word_count = ceil_div(byte_count, 4);
  out.resize(at + 4 * word_count);
  for (std::size_t i = 0; i < word_count; ++i) store_be(out.data() + at + 4 * i, words[i]);
  out.resize(at + byte_count);
}

// `index` counts packets across the whole frame. Each has four result words: the GCLI, data and
// sign byte counts, then the raw flag.
void append_packet(Bytes& out, const VlgFrame& frame, std::size_t index) {
  const std::uint32_t* result = frame.pktout + 4 * index;
  const PacketHeader header = {
      .raw = result[3] != 0, .data_bytes = result[1], .gcli_bytes = result[0], .sign_bytes = result[2]};
  out.resize(out.size() + PACKET_HEADER_BYTES);
  store_packet_header(out.data() + out.size() - PACKET_HEADER_BYTES, header);

  const VlgPkt& packet = frame.pkts[index];
  // Raw and coded GCLIs lie in separate buffers at the same word offset, so the buffer read here
  // must agree with the flag in the header.
  append_words(out, (header.raw ? frame.rout : frame.gout) + packet.gw0, header.gcli_bytes);
  append_words(out, frame.dout + packet.dw0, header.data_bytes);
  append_words(out, frame.sout + packet.sw0, header.sign_bytes);
}

// Slice headers are copied from the source, while precinct headers are made anew. Packet records
// run on from precinct to precinct: with 10 packets each, packet 2 of precinct 3 is record 32.
void assemble(const FrameJob& job, const VlgFrame& frame, const Witnesses& witnesses, Bytes& out) {
  const std::size_t bands = job.source.layout.bands.size(), packets = job.source.layout.packets.size();
  out.clear();
  append(out, job.output_header);
  for (const SliceSpan& slice : job.slices) {
    append(out, job.bytes.subspan(slice.start, SLICE_HEADER_BYTES));
    for (std::size_t index = slice.first_precinct; index < slice.first_precinct + slice.precincts; ++index) {
      const std::size_t start = begin_precinct(out, job.settings.quant.pair_for(index), bands);
      for (std::size_t k = 0; k < packets; ++k) append_packet(out, frame, index * packets + k);
      end_precinct(out, start, bands);
      // The comparison has to wait for end_precinct, because the witness was finished the same
      // way. It covers the precinct from its header on.
      if (job.settings.samples(index) &&
          !std::ranges::equal(ByteView(out).subspan(start), witnesses[index])) {
        throw Error("GPU and CPU transcodes differ on a verified precinct");
      }
    }
  }
  finish_codestream(out);
}

// The vector gets its full size before the threads start, and each call writes only its own
// precinct's element, so no lock is needed.
Witnesses prepass_with_checks(const FrameJob& job, const GpuSource& source, std::size_t threads) {
  Witnesses witnesses(precinct_rows(job.source.header));
  prepass_frame(job, source, threads,
                [&](const PrecinctTask& task, std::size_t index, TranscodeScratch& scratch) {
                  if (!job.settings.samples(index)) return;
                  requantize_precinct(task, scratch.source, scratch.target, witnesses[index]);
                  independent_decoder_check(witnesses[index], scratch.target, job.output, scratch.decoded);
                });
  return witnesses;
}

}  // namespace

GpuTimes& GpuTimes::operator+=(const GpuTimes& more) {
  // The values go in by position and must keep the order in which the fields are declared.
  return *this = {prepare + more.prepare, prepass + more.prepass, run + more.run, assemble + more.assemble,
                  execution + more.execution};
}

std::optional<GpuTranscoder> GpuTranscoder::create() {
  void* handle = create_gpu_context(vlg_create);
  return handle ? std::optional(GpuTranscoder(handle)) : std::nullopt;
}

bool GpuTranscoder::gpu_transcode_frame(ByteView codestream, const TranscodeSettings& settings,
                                        std::size_t threads, Bytes& out, GpuTimes& times) {
  const FrameJob job = split_frame_slices(codestream, settings);
  const CodestreamHeader& header = job.source.header;
  if (settings.path == TranscodePath::PRESERVE || !header.uniform_quantizer()) return false;

  Stopwatch watch;
  const PrecinctRecords records(job.source.layout);
  const std::size_t rows = precinct_rows(header);
  // Every row repeats the first precinct's records, so the frame's totals are plain products: 100
  // rows of 30 segments make 3000.
  const std::size_t groups = rows * records.groups, segs = rows * records.segs.size(),
                    pkts = rows * records.pkts.size();
  VlgFrame frame = {};
  if (vlg_prepare(handle_, codestream.size(), groups, segs, pkts, records.groups, rows * records.gcli_words,
                  rows * records.data_words, rows * records.sign_words, &frame) != 0) {
    return false;
  }
  // The source keeps a reference to `records`, which must outlive it. Its constructor copies the
  // codestream, so that copy counts as prepare time.
  const GpuSource source(frame, records, codestream);
  times.prepare += watch.lap();

  Witnesses witnesses;
  try {
    // Only a QuantizerError becomes a refusal. Any other error goes on to the caller.
    witnesses = prepass_with_checks(job, source, threads);
  } catch (const QuantizerError&) {
    // The CPU has a second way to change the file type. Whether a frame gets it must not depend on which
    // precincts happen to be sampled.
    return false;
  }
  times.prepass += watch.lap();

  const auto result =
      vlg_run(handle_, groups, segs, pkts, header.Fs, records.groups, records.segs.size(), &frame);
  // A failed run also returns false, but the prepare and pre-pass times already added to `times`
  // stay there.
  if (!gpu_run_succeeded(result, frame.err, "gpu")) return false;
  times.execution += vlg_last_gpu_ms() / 1000;
  times.run += watch.lap();

  assemble(job, frame, witnesses, out);
  times.assemble += watch.lap();
  return true;
}

}  // namespace vl
