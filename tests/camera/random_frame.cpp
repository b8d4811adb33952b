// Frames of noise, for tests that need a codestream rather than a picture.
#include "camera/codestream.h"

namespace camera {
namespace {

// Stretches of up to a hundred coefficients: mostly grain, some flat, a few busy.
std::vector<std::int32_t> random_band(const Band& band, std::minstd_rand& random) {
  const int grain = band.index == 0 && band.lines == 1 ? 2000 : 14;
  std::vector<std::int32_t> values(band.lines * band.width);
  int amplitude = 0, stretch = 0;
  for (std::int32_t& value : values) {
    if (stretch-- == 0) {
      const unsigned kind = random() % 32;
      stretch = random() % 100;
      amplitude = kind < 4 ? 0 : kind < 31 ? grain : 8 << random() % 9;
    }
    // The difference of two even draws, so that small values are the commonest.
    const int draw = random();
    value = (draw & 0x7FFF) % (amplitude + 1) - (draw >> 15) % (amplitude + 1);
  }
  return values;
}

}  // namespace

Frame random_frame(const Format& format, const Syntax& syntax, std::uint32_t seed) {
  const std::vector<Band> bands = bands_of(format);
  std::minstd_rand random(seed);
  CodestreamWriter writer(format, syntax, seed);
  Frame frame;
  for (int row = 0; row < precinct_count(format); ++row) {
    Precinct precinct{.q = static_cast<int>(2 + random() % 2), .r = static_cast<int>(random() % 25)};
    for (const Band& band : bands) precinct.bands.push_back(random_band(band, random));
    frame.coded.push_back(writer.add(std::move(precinct)));
  }
  frame.bytes = writer.finish();
  return frame;
}

}  // namespace camera
