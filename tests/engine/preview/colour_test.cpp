// The decisions that precede developing: the camera's colour record, white balance and white level.
#include <gmock/gmock.h>

#include <cmath>

#include "preview/develop_params.h"
#include "preview/planes.h"

namespace vl {
namespace {

using support::flat_planes;
using support::make_planes;
using testing::DoubleNear;
using testing::ElementsAre;

// Builds a sample with a colour record at movable offsets. The matrix part takes 5 + 36 = 41 bytes
// and the gains part 8 + 16 = 24, which decides whether a part still fits in the 1024-byte prefix.
struct Record {
  std::array<float, 9> matrix = {0.5f, 0.375f, 0.125f, 0.25f, 1, -0.25f, 0, -0.5f, 1.5f};
  std::array<std::uint32_t, 4> gains = {15, 8, 3, 2};
  std::size_t matrix_at = 100, gains_at = 300;

  // What does not fit in the prefix runs on into the codestream.
  Bytes sample() const {
    Bytes bytes(2048, 0);
    // Byte orders are mixed: this word and the gains are little-endian, the matrix floats
    // big-endian. The byte between the word and the first float stays zero.
    store_le<std::uint32_t>(&bytes[matrix_at], 0x12009001);
    for (std::size_t i = 0; i < 9; ++i) {
      store_be(&bytes[matrix_at + 5 + 4 * i], std::bit_cast<std::uint32_t>(matrix[i]));
    }
    store_le<std::uint64_t>(&bytes[gains_at], 0x4'0005'000c);
    store_le(&bytes[gains_at + 8], gains);
    return bytes;
  }
};

Record with_entry(std::size_t index, float value) {
  Record record;
  record.matrix[index] = value;
  return record;
}

TEST(CameraColour, IsReadFromThePrefix) {
  // The gains are two fractions, red 15/8 = 1.875 and blue 3/2 = 1.5.
  EXPECT_EQ(wb_matrix_json(read_camera_colour(Record().sample())),
            R"(,"wb":[1.8750,1.5000],"matrix":[0.500000,0.375000,0.125000,0.250000,1.000000,-0.250000,)"
            R"(0.000000,-0.500000,1.500000])");
  // One byte short of the prefix is refused, although the record itself ends at byte 324.
  EXPECT_FALSE(read_camera_colour(ByteView(Record().sample()).first(1023)));
  EXPECT_FALSE(read_camera_colour(Bytes(1024, 0)));
}

TEST(CameraColour, IsAbsentUnlessWholeAndPlausible) {
  // 983 + 41 and 1000 + 24 both end exactly at 1024, and one byte later is too far. The rows of
  // the default matrix sum to 1, so changing entry 4 makes the middle row sum to 1.06 or 0.94. NaN
  // and infinity sit in the other two rows, where a check of the middle sum alone would miss them.
  const std::tuple<const char*, Record, bool> cases[] = {
      {"matrix ends with the prefix", {.matrix_at = 983}, true},
      {"matrix runs over", {.matrix_at = 984}, false},
      {"gains end with the prefix", {.gains_at = 1000}, true},
      {"gains run over", {.gains_at = 1001}, false},
      {"least gain", {.gains = {3, 10, 1, 1}}, true},
      {"gain too high", {.gains = {1, 1, 6, 1}}, false},
      {"zero denominator", {.gains = {0, 0, 1, 1}}, false},
      {"white too bright", with_entry(4, 1.06f), false},
      {"white too dark", with_entry(4, 0.94f), false},
      {"NaN in the first row", with_entry(0, NAN), false},
      {"infinity in the last row", with_entry(8, INFINITY), false},
  };
  for (const auto& [name, record, present] : cases) {
    EXPECT_EQ(read_camera_colour(record.sample()).has_value(), present) << name;
  }
}

TEST(LogType, FollowsTheExtensionAndThenTheMatrix) {
  const CameraColour nraw = {.matrix = {0, 0.38}}, r3d = {.matrix = {0, 0.24}};
  // The first two cases pair an extension with the other format's matrix, so the extension has to
  // win. Below, "nev" has no dot and is no extension; with no matrix either, Log3G10 is the
  // fallback.
  EXPECT_EQ(clip_log_type("a.NEV", r3d), LogType::NLog);
  EXPECT_EQ(clip_log_type("a.r3d", nraw), LogType::Log3G10);
  EXPECT_EQ(clip_log_type("a.mov", nraw), LogType::NLog);
  EXPECT_EQ(clip_log_type("a.mov", r3d), LogType::Log3G10);
  EXPECT_EQ(clip_log_type("nev", std::nullopt), LogType::Log3G10);
}

TEST(ColourSetup, BalancesAFrameWithoutARecordToGrey) {
  const auto gains = [](int red, int blue) {
    const int green = BLACK_LEVEL + 12000;
    const auto frame = flat_planes({8, 8}, {BLACK_LEVEL + red, green, green, BLACK_LEVEL + blue});
    return preview_colour_setup(frame, std::nullopt, LogType::NLog, LogType::NLog).wb;
  };
  // Light goes with the square of the level above black: (12000 / 8000)² = 2.25 and (12000 /
  // 16000)² = 0.5625. In the next case blue would need 12² = 144 and is held at 4.
  EXPECT_THAT(gains(8000, 16000), ElementsAre(DoubleNear(2.25, 1e-9), 1, DoubleNear(0.5625, 1e-9)));
  EXPECT_THAT(gains(-5, 1000), ElementsAre(1, 1, 4)) << "a black plane has no gain, a dim one a limited gain";
}

TEST(WhiteLevel, NeedsEnoughBrightFlatBlocksThatAgree) {
  // The top of the red plane holds 4 × 4 blocks at these levels; everything else is dark.
  const auto frame = [](std::vector<int> levels, int ripple = 0) {
    return make_planes({64, 16}, [&](int plane, int x, int y) {
      const bool lit = plane == 0 && y < 4 && x / 4 < std::ssize(levels);
      // Odd columns gain the ripple and even ones lose it, so a block's mean stays put while its
      // spread is twice the ripple.
      return lit ? levels[x / 4] + (x % 2 ? ripple : -ripple) : 0;
    });
  };
  const std::vector<int> eight(8, 20000);
  EXPECT_EQ(estimate_white_level(frame(eight, 39)), 20000);
  EXPECT_EQ(estimate_white_level(frame(eight, 40)), std::nullopt);
  EXPECT_EQ(estimate_white_level(frame(std::vector(7, 20000))), std::nullopt);
  EXPECT_EQ(estimate_white_level(frame(std::vector(8, 15000))), std::nullopt);
  // 20000 is the upper middle of the eight sorted levels, and four of them lie within 149 of it.
  // Below, 19850 is 150 away, which leaves only three, and there is no answer.
  EXPECT_EQ(estimate_white_level(frame({16000, 17000, 19851, 19999, 20000, 20149, 22000, 23000})), 20000);
  EXPECT_EQ(estimate_white_level(frame({16000, 17000, 19850, 19999, 20000, 20149, 22000, 23000})),
            std::nullopt);

  // One block is too few for an estimate. The nominal white then stands unless the frame holds
  // something brighter.
  EXPECT_EQ(clip_level(frame({20000}), std::nullopt), NOMINAL_WHITE);
  EXPECT_EQ(clip_level(frame({40000}), std::nullopt), 40000);
}

TEST(WhiteLevel, LooksAtEveryOtherBlockOfALargerFrame) {
  // Only blocks with even indices both ways hold 20000. Looking at all blocks would find three
  // quarters of them at 30000.
  const auto frame =
      make_planes({1001, 1002}, [](int, int x, int y) { return x / 4 % 2 || y / 4 % 2 ? 30000 : 20000; });
  EXPECT_EQ(estimate_white_level(frame), 20000);
}

TEST(LogCurve, PutsGreyAndBlackWhereTheStandardsDo) {
  // Ten-bit codes are scaled to bytes: 372 x 255 / 1023 = 92.7, which rounds to 93.
  EXPECT_EQ(encode_log(LogType::NLog, 0.18), 93);     // 372 of 1023
  EXPECT_EQ(encode_log(LogType::NLog, 0), 32);        // 127 of 1023
  EXPECT_EQ(encode_log(LogType::NLog, 1), 154);       // 619 of 1023
  EXPECT_EQ(encode_log(LogType::Log3G10, 0.18), 85);  // a third
  EXPECT_EQ(encode_log(LogType::Log3G10, 184.32), 255);
}

TEST(LogCurve, TableGivesTheBytesOfTheDefinition) {
  std::vector<double> lights = {NAN, INFINITY, -INFINITY, -1, 0.328, 1e300};
  // Steps of 0.02 % cover thirteen decades above -0.01 and above -0.0075, where the two curves
  // begin. Samples are thus densest where the curves are steepest and a table is most easily
  // wrong.
  for (double above_foot = 1e-10; above_foot < 1000; above_foot *= 1.0002) {
    lights.insert(lights.end(), {above_foot - 0.01, above_foot - 0.0075});
  }
  for (const LogType log : {LogType::NLog, LogType::Log3G10}) {
    for (const double light : lights) {
      ASSERT_EQ(LogTable::of(log).encode(light), encode_log(log, light)) << light;
    }
  }
}

}  // namespace
}  // namespace vl
