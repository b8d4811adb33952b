// A codestream decoded to planes, and everything that is made of those: a resized frame, the detail guard's
// measurements and a developed picture.
#include "fuzz/engine/codestreams.h"
#include "fuzz/engine/targets.h"
#include "plan/metrics.h"
#include "preview/denoise.h"
#include "preview/develop.h"
#include "preview/white_level.h"
#include "resize/resize_frame.h"

namespace fuzz {
namespace {

using namespace vl;

struct Knobs {
  std::uint8_t instructions = 0, q = 4, r = 16, weights = 0;
  std::uint8_t remap = 0;  // when odd
  // The movie states the sizes, so they need not fit the codestream.
  std::uint8_t margin = 0, surplus = 0;
  std::uint8_t width_share = 170, height_share = 170;  // in 255ths
};
using Input = KnobsAndData<Knobs>;

// Makes a grid that suits the decoded planes unless margin and surplus spoil it. For planes 35 x 6
// with margin 2, the active area is 66 x 8, and shares of 170 give 44 x 4: the width is rounded
// down to an even number, the height to a multiple of four.
ResizeGrid grid_of(const Knobs& knobs, PlaneSize planes) {
  const auto active = [&](std::size_t side) {
    // The sizes are unsigned, so the maximum keeps a margin wider than the picture from wrapping
    // round; the active side is then 0.
    return std::max<std::size_t>(2 * side + knobs.surplus, 2 * knobs.margin) - 2 * knobs.margin;
  };
  const std::size_t width = active(planes.width), height = active(planes.height);
  return {.active_w = width,
          .active_h = height,
          .margin_x = knobs.margin,
          .margin_y = knobs.margin,
          .dst_w = width * knobs.width_share / 255 / 2 * 2,
          .dst_h = height * knobs.height_share / 255 / 4 * 4};
}

// Runs outside attempt, so every step has to accept whatever planes the decoder let through, and a
// refusal here is a finding.
void develop(const BayerPlanes& planes) {
  BayerPlanes denoised;
  denoise_frame(planes, {&planes, 1}, estimate_noise_sigmas(planes), denoised);
  const auto white = estimate_white_level(planes);
  const CropWindow window = crop_window(planes, {.width = 1});
  crop_clip_noise(planes, window, white, LogType::NLog);

  DevelopParams params = preview_colour_setup(planes, std::nullopt, LogType::NLog, LogType::NLog);
  params.white = clip_level(planes, white);
  BmpPicture picture;
  render_crop_image(denoised, window, params, 0, picture);
}

class PlanesTarget : public Target {
 public:
  std::vector<Bytes> seeds() override {
    std::vector<Bytes> seeds;
    for (const Bytes& codestream : small_codestreams()) {
      // There are 49 seeds, so the count fits the byte. Every third one keeps its full size with
      // 255; the others shrink to two thirds. Odd ones also remap.
      const std::uint8_t n = seeds.size(), share = n % 3 ? 170 : 255;
      seeds.push_back(
          Input{{.instructions = n, .weights = n, .remap = n, .width_share = share, .height_share = share},
                codestream}
              .bytes());
    }
    return seeds;
  }

  void run(ByteView bytes) override {
    const auto input = Input::of(bytes);
    if (!input || declares_large_picture(input->data)) return;
    const ByteView codestream = input->data;
    const Knobs& knobs = input->knobs;
    if (knobs.remap % 2) attempt([&] { coefficient_conversion(*level_change(), codestream); });

    const auto decode = [&] { return decode_bayer_planes(codestream); };
    const auto planes = outcome_of(decode);
    if (!planes.result) return;
    develop(*planes.result);

    const ResizeSettings settings{.grid = grid_of(knobs, planes.result->size()),
                                  .remap = knobs.remap % 2 ? level_change() : nullptr,
                                  .weights = pick(WEIGHT_CHANGES, knobs.weights)};
    // Only q is brought into range, 0 to MAX_LEVEL; r goes in as it is.
    const QuantPair pair{static_cast<std::uint8_t>(knobs.q % (MAX_LEVEL + 1)), knobs.r};
    const auto resized = outcome_of([&] { return resize_frame(codestream, settings, pair, /*check=*/true); });
    // Stays in force until run() returns. The planes and the resized frame above were made without
    // it, so the comparisons below set the chosen instruction set against the usual one.
    const ChosenInstructionSet chosen(knobs.instructions);
    // Outcomes are compared whole, so a different refusal would count as well.
    require(outcome_of(decode) == planes, "every instruction set gives the same planes");
    if (!resized.result) return;
    // The same conversion in two steps. It stands outside attempt: once resize_frame has accepted
    // the input, neither step may refuse it.
    require(assemble_codestream(resize_frame_to_bands(codestream, settings), pair) == *resized.result,
            "the planner's trial equals the conversion, with every instruction set");
    const BayerPlanes copy = decode_bayer_planes(*resized.result);
    const FidelityReference reference(planes.result->size(), [&] { return planes.result->row_source(); });
    // The figures are not looked at. What counts is that a frame just converted can be decoded and
    // measured without an exception.
    reference.measure(copy.size(), copy.row_source());
  }
};

}  // namespace

std::unique_ptr<Target> planes_target() { return std::make_unique<PlanesTarget>(); }

}  // namespace fuzz
