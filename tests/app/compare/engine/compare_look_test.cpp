// The compare window's picture arithmetic, and the lines that it exchanges with the engine.
#include "compare/engine/compare_look.h"

#include "app/support/pictures.h"
#include "compare/engine/preview_request.h"

namespace velmora {
namespace {

using support::flatPicture;
using namespace testing;

TEST(CompareLook, MatchesSizesOnlyOfPicturesWithOneShape) {
  const QImage a = flatPicture(Qt::black, {192, 108});
  // 403 by 227 is not exactly the shape of 192 by 108, about 1.775 against 1.778, but so small a
  // rounding difference still counts as the same shape.
  EXPECT_EQ(CompareLook::matched(flatPicture(Qt::red, {403, 227}), a).size(), a.size());

  // 144 by 108 has a ratio of 1.33, so the pictures can't be laid over each other. The right one
  // keeps its size, and there is neither a difference picture nor a measurement.
  const ComparePictures unlike = CompareLook::styled({.a = a, .b = flatPicture(Qt::red, {144, 108})}, {});
  EXPECT_EQ(unlike.after.size(), QSize(144, 108));
  EXPECT_TRUE(unlike.diffImage.isNull());
  EXPECT_EQ(unlike.diffStats, std::nullopt);
}

TEST(CompareLook, AmplifiesTheDifferenceAndMeasuresItUnamplified) {
  const QImage a = flatPicture({100, 100, 100}, {10, 10});
  QImage b = flatPicture({140, 97, 100}, {10, 10});
  b.setPixel(0, 0, qRgb(140, 97, 202));
  const auto [image, stats] = CompareLook::difference(a, b).value();
  // The differences of 40, 3 and 0 are multiplied by eight: 320 is capped at 255, and 3 becomes
  // 24.
  EXPECT_EQ(image.pixelColor(5, 5), QColor(255, 24, 0));
  // Each of the 100 pixels differs by 40 + 3, and one by 102 more in blue. The sum is spread over
  // 300 channel values, and dividing by 2.55 turns steps of 255 into percent.
  EXPECT_DOUBLE_EQ(stats.mean, (43 * 100 + 102) / 300.0 / 2.55);
  // One value in 300 lies above 40, too few to move the 99th percentile. The maximum does see it:
  // 102 / 2.55 = 40.
  EXPECT_DOUBLE_EQ(stats.p99, 40 / 2.55);
  EXPECT_DOUBLE_EQ(stats.max, 40);
  EXPECT_EQ(CompareLook::difference(a, a)->stats, DiffStats{});
}

TEST(PreviewRequest, ListsTheRightPicturesOwnSettingsLast) {
  PreviewRequest request{.original = "a.NEV",
                         .frameA = 7,
                         .compressed = "b.NEV",
                         .frameB = 2,
                         .crop = {{0.5, 1e-5}, 1, 1.5},
                         .adjustment = {1.0 / 3, -40, 5},
                         .outWidth = 800};
  const QString shared =
      "a.NEV b.NEV --frame-a 7 --frame-b 2 --crop 0.5 1e-05 1.0 --aspect 1.5 --stops 0.3333333333333333 "
      "--out-width 800 --out-a A --out-b B --temp -40.0 --tint 5.0";
  EXPECT_EQ(request.fields("A", "B").join(' '), shared);

  // Zero is a setting like any other: the right picture's stops are sent as 0.0, whereas settings
  // that were not given are left out of the line, as in the first request.
  request.stopsB = 0;
  request.tempB = 10;
  request.tintB = -5;
  request.cropB = {{0.25, 0.75}, 0.1, 2};
  request.denoise = true;
  EXPECT_EQ(
      request.fields("A", "B").join(' '),
      shared +
          " --stops-b 0.0 --temp-b 10.0 --tint-b -5.0 --crop-b 0.25 0.75 0.1 --aspect-b 2.0 --denoise 2");
}

TEST(EngineAnswers, PassOverWhatIsMalformedButKeepTheRestOfTheLine) {
  const auto side =
      PreviewAnswer::parse(R"({"grid":[6048,3402],"crop":[1,2,3],"frame_bytes":1234.9,"noise":2,"log":"x"})");
  EXPECT_EQ(side.grid, QSize(6048, 3402));
  // A fraction is cut off towards zero, so 1234.9 gives 1234 and -3.7 gives -3. A number too large
  // for the integer, such as 1e300, leaves the field unset.
  EXPECT_EQ(side.frameBytes, 1234);
  EXPECT_FALSE(side.crop || side.areaStats || side.log || side.done);
  EXPECT_EQ(PreviewAnswer::parse(R"({"frame_bytes":1e300})").frameBytes, std::nullopt);
  EXPECT_EQ(PreviewAnswer::parse(R"({"frame_bytes":-3.7})").frameBytes, -3);

  // The byte E9 alone is not valid UTF-8. It becomes the replacement character, and the rest of
  // the message is kept.
  EXPECT_EQ(PreviewAnswer::parse("{\"done\":4,\"error\":\"caf\xE9\"}").error, "caf\uFFFD");
  // A frame number must be whole, so 3.5 is refused here instead of being cut to 3. The last line
  // breaks off before its closing brace and is no JSON at all.
  for (const char* line : {"", "frame 3", "[3]", R"({"frame":"3"})", R"({"frame":3.5})", R"({"frame":3)"}) {
    EXPECT_EQ(PlayerAnswer::parse(line).frame, std::nullopt) << line;
  }
}

}  // namespace
}  // namespace velmora
