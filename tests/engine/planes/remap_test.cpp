/*
 * Covers the remapping of levels through tables, and its shortcut of applying the same change
 * straight to wavelet coefficients. Tables come from a gain, from a file or from a change of
 * codec; remap_row applies them to rows, while coefficient_conversion tries to turn them into one
 * gain plus an offset per band. Where that would not be exact it returns nothing, and
 * measure_constant_response gives the reason.
 */
#include "planes/remap.h"

#include <gmock/gmock.h>

#include <numbers>

#include "camera/clip.h"
#include "codec/frames.h"
#include "planes/plain_planes.h"
#include "support/environment.h"
#include "support/errors.h"
#include "support/files.h"

namespace vl {
namespace {

using support::error_of;
using testing::ElementsAre;

constexpr LevelGain ONE_STOP_UP{.gain = std::numbers::sqrt2};

std::vector<std::int32_t> remapped(const RemapTables& remap, std::vector<std::int32_t> levels) {
  remap_row(remap, PLANE_G2, levels, levels);
  return levels;
}

TEST(RemapTables, AGainScalesLevelsAroundBlackAndSaturates) {
  const std::vector<std::int32_t> levels = {BLACK_LEVEL, 0, 41525, -27986, INT32_MAX, INT32_MIN};
  // With black at -16441, level 0 becomes -16441 + 16441 x 1.41421 = 6810. The inputs 41525 and
  // -27986 land just on the ends of the output range, 65535 and -32768.
  EXPECT_THAT(remapped(gain_remap_tables(ONE_STOP_UP), levels),
              ElementsAre(BLACK_LEVEL, 6810, 65535, -32768, 65535, -32768));
  // Input is limited before the gain applies: INT32_MAX counts as 65535, and (65535 + 16441) x
  // 0.70711 - 16441 gives 41525.
  EXPECT_THAT(remapped(gain_remap_tables({.gain = 1 / std::numbers::sqrt2}), levels),
              ElementsAre(BLACK_LEVEL, -4815, 24547, -24605, 41525, -27986));
  // Black keeps its place because its distance from black is zero, whatever the gain.
  EXPECT_THAT(remapped(gain_remap_tables({.gain = 1e300}), levels),
              ElementsAre(BLACK_LEVEL, 65535, 65535, -32768, 65535, -32768));
}

TEST(RemapTables, AFileGivesEachPlaneItsOwnTable) {
  Bytes file(PLANE_COUNT * RemapTables::ENTRIES * 4);
  // Each entry holds its own index, so an output tells which table and which entry it came from.
  // Level -32768 reads entry 0 and 65535 reads entry 0x17FFF; the noise reaches past both ends.
  for (std::size_t i = 0; i < file.size() / 4; ++i) store_le<std::int32_t>(&file[4 * i], i);
  const RemapTables remap = parse_remap_tables(file);
  const BayerPlanes levels = support::random_planes({37, 3}, 100'000);
  const BayerPlanes expected = support::make_planes(levels.size(), [&](auto plane, auto x, auto y) {
    return plane * 0x18000 + std::clamp(levels.row(plane, y)[x] + 32768, 0, 0x17FFF);
  });
  support::for_each_vector_target([&](const std::string& target) {
    BayerPlanes planes = levels;
    support::remap_bayer_planes(remap, planes);
    EXPECT_EQ(support::largest_difference(planes, expected), 0) << target;
  });

  EXPECT_FALSE(coefficient_conversion(remap, camera::random_frame().bytes));
  file.pop_back();
  EXPECT_EQ(error_of([&] { parse_remap_tables(file); }), "Remap table has the wrong size");
}

TEST(CodecChangeRemap, ExistsOnlyWhenLevelsMove) {
  const support::TempDir folder;
  const Path nev = camera::write_clip(folder / "a.NEV", {.frames = 1});
  const Path r3d = camera::write_clip(folder / "a.R3D", {.type = camera::FileType::R3d, .frames = 1});
  // The two directions are reciprocal, √2 and 1/√2.
  EXPECT_EQ(codec_change_remap(nev, CODEC_NR3D)->origin->gain, 1.4142135623730951);
  EXPECT_EQ(codec_change_remap(r3d, CODEC_NRAW)->origin->gain, 0.7071067811865476);
  EXPECT_FALSE(codec_change_remap(nev, CODEC_NRAW));
  EXPECT_FALSE(codec_change_remap(nev, std::nullopt));
  EXPECT_FALSE(codec_change_remap(folder / "missing.NEV", CODEC_NR3D));
  // The variable stays set until the scope ends, so this case has to come last.
  const support::ScopedVariable gain("VL_FORMAT_GAIN", "1");
  EXPECT_FALSE(codec_change_remap(nev, CODEC_NR3D));
}

TEST(CoefficientConversion, OffsetsOnlyTheLowestBandOfTheBrightness) {
  for (const int fraction_bits : {0, 2}) {
    const Bytes frame = camera::random_frame({.height = 70, .fraction_bits = fraction_bits}).bytes;
    const auto conversion = coefficient_conversion(gain_remap_tables(ONE_STOP_UP), frame);
    ASSERT_TRUE(conversion);
    // √2 x 65536, rounded: the gain has sixteen fractional bits.
    EXPECT_EQ(conversion->gain, 92682);
    std::vector<std::int32_t> offsets(25);
    // The gain pivots on black, so a flat level of 0 moves by 0.41421 x 16441, about 6810. That
    // shift is scaled by 65536, or by 16384 with two fraction bits, and the other offsets stay
    // zero.
    offsets[0] = std::lround((std::numbers::sqrt2 - 1) * 16441 * (65536 >> fraction_bits));
    EXPECT_EQ(conversion->offsets, offsets);
  }
}

TEST(CoefficientConversion, IsRefusedWhereItWouldBeWrong) {
  const struct {
    camera::Format format;
    double gain;
    const char* reason;
  } cases[] = {
      // The missing last row of an undecomposed brightness is coded as zeros.
      {{.height = 70, .levels = {camera::UNDECOMPOSED, 5, 5, 5}},
       1.4,
       "Constant frame is not uniform per band"},
      // 8192 rounds to 1 here, from a half.
      {{.fraction_bits = 14}, 5, "Constant response is not linear"},
      {{}, 5, "Wavelet coefficient exceeds the codestream's 15-bit magnitude range"},
  };
  for (const auto& refused : cases) {
    const Bytes frame = camera::random_frame(refused.format).bytes;
    // The measurement throws with the reason, whereas the conversion below swallows the same
    // failure and returns nothing.
    EXPECT_EQ(error_of([&] { measure_constant_response(frame, {.gain = refused.gain}); }), refused.reason);
    EXPECT_FALSE(coefficient_conversion(gain_remap_tables({.gain = refused.gain}), frame));
  }
  EXPECT_FALSE(coefficient_conversion(gain_remap_tables(ONE_STOP_UP), {}));
}

}  // namespace
}  // namespace vl
