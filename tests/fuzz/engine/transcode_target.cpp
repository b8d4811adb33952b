// A codestream through every path of the transcoder. The vector kernels must equal the plain forms, in their
// bytes and in their refusals.
#include "codec/frames.h"
#include "fuzz/engine/codestreams.h"
#include "fuzz/engine/targets.h"
#include "transcode/frame.h"
#include "transcode/requantizer.h"

namespace fuzz {
namespace {

using namespace vl;

struct Knobs {
  QuantSetting quant;
  std::uint8_t instructions = 0, weights = 0, check = 0, gain = 0;
  std::int8_t offset = 0;
};
using Input = KnobsAndData<Knobs>;

// Zero and the largest 32-bit value are among them, to try the arithmetic at both ends.
constexpr std::uint32_t GAINS[] = {92682, 46341, 65536, 0, 1'000'000, 0xFFFF'FFFF};
constexpr UnsampledCheck CHECKS[] = {UnsampledCheck::FAST_VERIFIER, UnsampledCheck::SECOND_DECODER};

// Brings q into 0 to MAX_LEVEL and mix into 0 to 64. `check` serves two settings: its lowest bit
// picks the check and the rest is the offset, so 5 means SECOND_DECODER with offset 2.
TranscodeSettings settings_of(const Knobs& knobs) {
  return {.quant = {static_cast<std::uint8_t>(knobs.quant.q % (MAX_LEVEL + 1)), knobs.quant.r,
                    static_cast<std::uint8_t>(knobs.quant.mix % 65)},
          .weights = pick(WEIGHT_CHANGES, knobs.weights),
          .verify_interval = 2,
          .verify_offset = knobs.check / 2u,
          .unsampled_check = pick(CHECKS, knobs.check)};
}

// The frame's precincts by one of the two requantisers. No TranscodePath makes the plain one convert.
Bytes converted_precincts(const FrameJob& job, const CoefficientConversion& conversion,
                          decltype(&requantize_precinct) requantize) {
  TranscodeScratch scratch;
  Bytes out;
  for (const SliceSpan& slice : job.slices) {
    // The loop does not advance the offset itself: each call returns where the next precinct
    // begins, so the precincts must be taken in order from behind the slice header.
    for (std::size_t offset = slice.start + SLICE_HEADER_BYTES, i = 0; i < slice.precincts; ++i) {
      // The first precinct of a slice has no predecessor, so nothing is carried over from the
      // slice before.
      const PrecinctTask task{.codestream = job.bytes,
                              .offset = offset,
                              .format = job.source,
                              .previous = i > 0 ? &scratch.previous : nullptr,
                              .pair = job.settings.quant.pair(),
                              .conversion = &conversion};
      offset = requantize(task, scratch.source, scratch.target, out);
      // What was just read becomes the next precinct's predecessor. It is the source side that is
      // handed on, not the converted one, and swapping saves a copy.
      std::swap(scratch.source, scratch.previous);
    }
  }
  return out;
}

class TranscodeTarget : public Target {
 public:
  std::vector<Bytes> seeds() override {
    std::vector<Bytes> seeds;
    for (const Bytes& codestream : small_codestreams()) {
      // The seed's number drives all the knobs, so the 49 seeds go through the levels 0 to 6 and
      // every weight change, check and gain.
      const std::uint8_t n = seeds.size();
      seeds.push_back(Input{{{static_cast<std::uint8_t>(n % 7), 16, n}, n, n, n, n}, codestream}.bytes());
    }
    return seeds;
  }

  void run(ByteView bytes) override {
    const auto input = Input::of(bytes);
    if (!input || declares_large_picture(input->data)) return;
    // Or else every change of length would end at the first check.
    Bytes codestream = to_bytes(input->data);
    attempt([&] { patch_pih_length(codestream); });

    const auto job =
        outcome_of([&] { return split_frame_slices(codestream, settings_of(input->knobs)); }).result;
    if (!job) return;
    // Lives until run() returns, so all three comparisons use the chosen kernels.
    const ChosenInstructionSet chosen(input->knobs.instructions);
    compare_paths(*job);
    compare_decoders(*job);
    compare_conversions(*job, input->knobs);
  }

 private:
  // Changes nothing but the path, so two results differ only if the paths do. The scratch buffers
  // are shared by all calls, which also shows up anything left over from an earlier frame.
  Bytes transcode(const FrameJob& job, TranscodePath path) {
    TranscodeSettings settings = job.settings;
    settings.path = path;
    Bytes out;
    transcode_frame(job.bytes, settings, buffers_, out);
    return out;
  }

  // The fused path must match the plain one even in the words of a refusal. The legacy path may
  // refuse what the plain one converts, but when it does convert, its bytes must be the same.
  // Where the plain path refuses, legacy is not compared.
  void compare_paths(const FrameJob& job) {
    const auto plain = outcome_of([&] { return transcode(job, TranscodePath::PLAIN); });
    const auto fused = outcome_of([&] { return transcode(job, TranscodePath::FUSED); });
    require(fused == plain, "the fused path equals the plain one");
    const auto legacy = outcome_of([&] { return transcode(job, TranscodePath::LEGACY); });
    if (!plain.result) return;
    require(!legacy.result || legacy == plain, "the legacy path equals the plain one");
    require(attempt([&] { support::decode_frame(*plain.result); }), "the output decodes");
  }

  void compare_decoders(const FrameJob& job) {
    const auto plain =
        outcome_of([&] { return support::decode_frame(job.bytes, decode_precinct_reference); });
    require(outcome_of([&] { return support::decode_frame(job.bytes); }) == plain,
            "the decoder equals the plain one");
    const auto kept = outcome_of([&] { return transcode(job, TranscodePath::PRESERVE); }).result;
    // The right side is still optional, so this also fails if PRESERVE converts a frame that the
    // plain decoder refuses.
    require(!kept || support::decode_frame(*kept) == plain.result, "preserving keeps every coefficient");
  }

  static void compare_conversions(const FrameJob& job, const Knobs& knobs) {
    CoefficientConversion conversion{pick(GAINS, knobs.gain)};
    for (std::size_t band = 0; band < job.source.layout.bands.size(); ++band) {
      // The shift falls by three for each band and starts again after eight: 1 << 24, 1 << 21,
      // down to 1 << 3, then 1 << 24. Even -128 times the largest is -2^31, which just fits an
      // int.
      conversion.offsets.push_back(knobs.offset * (1 << 24 >> 3 * band % 24));
    }
    // Takes either requantiser, as both have the same signature, and keeps a refusal as a result
    // to compare.
    const auto by = [&](auto requantize) {
      return outcome_of([&] { return converted_precincts(job, conversion, requantize); });
    };
    require(by(requantize_precinct) == by(requantize_precinct_reference),
            "the conversion equals the plain one");
  }

  TranscodeScratch buffers_;  // kept from input to input, as a worker keeps them
};

}  // namespace

std::unique_ptr<Target> transcode_target() { return std::make_unique<TranscodeTarget>(); }

}  // namespace fuzz
