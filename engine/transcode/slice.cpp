/*
 * Copies a slice's header as it stands, then rewrites its precincts in order onto the end of
 * `out`. One route hands the coded bytes to a requantiser, the other goes by way of the
 * coefficients. Either returns the offset where the next source precinct starts, so the loop is a
 * chain that has to land on the slice's end. What was read into `scratch.source` becomes
 * `scratch.previous` for the precinct below.
 */
#include "transcode/slice.h"

#include "base/error.h"
#include "codec/decoder.h"
#include "codec/encoder.h"
#include "codec/precinct.h"
#include "transcode/checks.h"
#include "transcode/requantizer.h"

namespace vl {
namespace {

// Where a precinct lies in the source.
struct PrecinctPlace {
  std::size_t offset = 0;
  std::size_t index = 0;  // counted through the frame
  const PrecinctBands* previous = nullptr;
};

// Both of the following append a checked precinct and return the next one's offset.

std::size_t requantize(const FrameJob& job, const PrecinctPlace& place, TranscodeScratch& scratch,
                       Bytes& out) {
  const TranscodeSettings& settings = job.settings;
  // With an interval of 4 and an offset of 6, precincts 2, 6, 10 and so on are sampled, since (2 +
  // 6 % 4) % 4 is 0.
  const bool sampled = settings.samples(place.index);
  const PrecinctTask task{.codestream = job.bytes,
                          .offset = place.offset,
                          .format = job.source,
                          .previous = place.previous,
                          .pair = settings.quant.pair_for(place.index),
                          .conversion = settings.conversion.get(),
                          .keep_coefficients = sampled || settings.unsampled_check != UnsampledCheck::NONE};
  const auto requantizer =
      settings.path == TranscodePath::PLAIN ? requantize_precinct_reference : requantize_precinct;
  // Kept as an offset, since appending may move the bytes of `out`.
  const std::size_t start = out.size();
  const std::size_t next = requantizer(task, scratch.source, scratch.target, out);

  const ByteView written = ByteView(out).subspan(start);
  if (sampled) {
    independent_decoder_check(written, scratch.target, job.output, scratch.decoded);
  } else if (settings.unsampled_check == UnsampledCheck::FAST_VERIFIER) {
    fast_verifier_check(written, scratch.target, job.source);
  } else if (settings.unsampled_check == UnsampledCheck::SECOND_DECODER) {
    second_decoder_check(written, scratch.target, job.source, scratch.decoded);
  }
  return next;
}

std::size_t decode_and_encode(const FrameJob& job, const PrecinctPlace& place, TranscodeScratch& scratch,
                              Bytes& out) {
  const auto& [header, layout] = job.source;
  const std::size_t next =
      decode_precinct(job.bytes, place.offset, job.source, place.previous, scratch.source);
  const bool preserve = job.settings.path == TranscodePath::PRESERVE;
  // Under PRESERVE the pair comes from the source precinct's own header, and the coefficients are
  // written straight from `scratch.source`; `scratch.target` is not touched.
  const QuantPair pair = preserve ? read_precinct_header(job.bytes, place.offset, layout.bands.size()).pair
                                  : job.settings.quant.pair_for(place.index);
  if (!preserve) quantize_precinct_bands(scratch.source, layout, pair, quantizer_of(header), scratch.target);

  const PrecinctBands& content = preserve ? scratch.source : scratch.target;
  const std::size_t start = out.size();
  write_precinct_packets(content, job.source, pair, out);
  if (job.settings.samples(place.index)) {
    independent_decoder_check(ByteView(out).subspan(start), content, job.output, scratch.decoded);
  }
  return next;
}

}  // namespace

void transcode_slice(const FrameJob& job, const SliceSpan& slice, TranscodeScratch& scratch, Bytes& out) {
  const TranscodePath path = job.settings.path;
  // `decode_and_encode` has no step for a conversion. The refusal comes before the first append,
  // so `out` is unchanged.
  if (job.settings.conversion && path != TranscodePath::FUSED) {
    throw Error("Coefficient conversion runs on the fused transcoder only");
  }
  const auto transcode_precinct =
      path == TranscodePath::FUSED || path == TranscodePath::PLAIN ? requantize : decode_and_encode;

  append(out, job.bytes.subspan(slice.start, SLICE_HEADER_BYTES));
  std::size_t offset = slice.start + SLICE_HEADER_BYTES;
  for (std::size_t i = 0; i < slice.precincts; ++i) {
    // The index runs through the frame, so sampling and the choice of pair do not restart with
    // each slice. The first precinct gets no predecessor, because `scratch.previous` may still
    // hold what another slice left there.
    const PrecinctPlace place{offset, slice.first_precinct + i, i > 0 ? &scratch.previous : nullptr};
    offset = transcode_precinct(job, place, scratch, out);
    // Must follow the check, which under PRESERVE still compares with `scratch.source`. The next
    // read then overwrites the older of the two.
    std::swap(scratch.source, scratch.previous);
  }
  if (offset != slice.end) throw Error("Slice did not close at its prevalidated boundary");
}

}  // namespace vl
