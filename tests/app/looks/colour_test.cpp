// Log curves, cube LUTs and adjustments: what they make of known colours.
#include "app/support/pictures.h"
#include "looks/adjustment.h"
#include "looks/cube_lut.h"
#include "looks/log_curves.h"

namespace velmora {
namespace {

using support::flatCube;
using support::flatPicture;
using namespace testing;

constexpr std::array LOGS{CameraLog::Log3G10, CameraLog::NLog};

std::optional<CubeLUT> parse(const std::string& cube) {
  return CubeLUT::parse(QByteArray::fromStdString(cube));
}

// The picture has one colour throughout, so any pixel will do.
QColor through(const CubeLUT& lut, QColor colour) { return lut.apply(flatPicture(colour)).pixelColor(3, 4); }

// Rounds to the 8 bits of a picture: 18% grey in Log3G10 is 1/3, or code 85.
QColor greyOf(float light, CameraLog log) {
  const int code = qRound(encodeLog(light, log) * 255);
  return {code, code, code};
}

TEST(LogCurves, HitThePublishedValuesAndInvertEachOther) {
  EXPECT_NEAR(encodeLog(0, CameraLog::Log3G10), 0.091551, 1e-5);
  EXPECT_NEAR(encodeLog(0.18f, CameraLog::Log3G10), 1.0 / 3, 1e-5);
  // 184.32 is 0.18 × 1024, ten stops above middle grey.
  EXPECT_NEAR(encodeLog(184.32f, CameraLog::Log3G10), 1, 1e-5);
  EXPECT_NEAR(encodeLog(0, CameraLog::NLog), 0.1244, 1e-4);
  EXPECT_NEAR(encodeLog(0.18f, CameraLog::NLog), 372.0 / 1023, 1e-3);
  EXPECT_NEAR(encodeLog(1, CameraLog::NLog), 619.0 / 1023, 1e-6);
  for (const CameraLog log : LOGS) {
    // Includes light below zero, and 0.32 and 0.34, which lie on either side of the point where
    // N-Log changes its formula.
    for (const float light : {-0.005f, 0.0f, 0.05f, 0.32f, 0.34f, 1.0f, 16.0f}) {
      EXPECT_NEAR(decodeLog(encodeLog(light, log), log), light, 1e-4) << light;
    }
  }
}

TEST(CubeLUT, AcceptsOnlyAComplete3DTableOverTheUnitRange) {
  // The rows keep the line break in front of them, so a size line can be put directly before.
  const std::string good = flatCube("0.5 0.25 1"), rows = good.substr(good.find('\n'));
  const std::pair<std::string, bool> cases[] = {
      {good, true},
      {"\xEF\xBB\xBF" + good, true},
      {"TITLE \"Caf\xE9\"\r\n  # 1 2 3\r\n0.1 0.2\x85LUT_3D_SIZE\t2\r" + rows, true},
      {"DOMAIN_MIN 0 -0 0.0\nDOMAIN_MAX 1 1.0 1e0\n" + flatCube(" +1\t.5  1e-3 # remark"), true},
      {"LUT_3D_SIZE 2.0" + rows + "LUT_3D_SIZE 2", true},
      {"", false},
      {good + "0 0 0", false},
      {good.substr(0, good.size() - 3), false},
      {"LUT_3D_SIZE 1\n0 0 0", false},
      {"LUT_3D_SIZE 2000000" + rows, false},
      {"LUT_3D_SIZE 2.0" + rows, false},
      {"LUT_3D_SIZE" + rows, false},
      {"lut_3d_size 2" + rows, false},
      {good + "LUT_1D_SIZE 2", false},
      {good + "DOMAIN_MAX 1 1.5 1", false},
      {good + "DOMAIN_MIN 0 zero 0", false},
  };
  for (const auto& [cube, accepted] : cases) EXPECT_EQ(parse(cube).has_value(), accepted) << cube;
}

TEST(CubeLUT, InterpolatesEveryPixelWithRedChangingFastest) {
  // Turns (r, g, b) into (g, b, r).
  std::string cube = "LUT_3D_SIZE 3\n";
  // Red is the last digit of the point in base 3, then come green and blue. Point 5 is red 2,
  // green 1, blue 0, or (1, 0.5, 0), and its row reads 0.5 0 1.
  for (int point = 0; point < 27; ++point) {
    cube += QString("%1 %2 %3\n")
                .arg(point / 3 % 3 / 2.0)
                .arg(point / 9 / 2.0)
                .arg(point % 3 / 2.0)
                .toStdString();
  }
  // The copy only supplies the size and format, as each pixel is set below. With 37 columns x * 7
  // ends at 252, still within 8 bits.
  QImage picture(37, 256, QImage::Format_RGB32), expected = picture.copy();
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      picture.setPixel(x, y, qRgb(y, x * 7, 255 - y));
      expected.setPixel(x, y, qRgb(x * 7, 255 - y, y));
    }
  }
  // Swapping channels is linear, so values between the points must come out exact.
  EXPECT_TRUE(parse(cube)->apply(picture) == expected);
}

TEST(CubeLUT, RoundsAndClampsItsOutput) {
  // 0.999 × 255 = 254.7 becomes 255, 0.998 × 255 = 254.5 just falls short and becomes 254, and
  // 127.5 goes up to 128.
  EXPECT_EQ(through(*parse(flatCube("0.999 0.998 0.5")), Qt::black), QColor(255, 254, 128));
  // Not a number ends up as full brightness, like a value that is too high.
  EXPECT_EQ(through(*parse(flatCube("-0.2 7 nan")), Qt::white), QColor(0, 255, 255));
}

TEST(CubeLUT, BuiltInLooksKeepGreyNeutralAndRestoreSaturation) {
  for (const CameraLog log : LOGS) {
    const CubeLUT& look = CubeLUT::builtIn(log);
    const QColor grey = through(look, greyOf(0.18f, log));
    EXPECT_THAT((std::array{grey.red(), grey.green(), grey.blue()}), Each(AllOf(Ge(110), Le(114))));
    EXPECT_EQ(through(look, Qt::black), QColor(Qt::black));
    EXPECT_EQ(through(look, Qt::white), QColor(Qt::white));
    const QColor dullRed(110, 85, 85), red = through(look, dullRed);
    // Hues run round a circle, so 350 is as close to red as 10. Dividing whole numbers gives 0 for
    // less than 30 degrees. A grey has the hue -1 and would pass, which the next check rules out.
    EXPECT_EQ(std::min(red.hue(), 360 - red.hue()) / 30, 0) << red.hue();
    EXPECT_GT(red.saturation(), 2 * dullRed.saturation());
  }
}

TEST(Adjustment, MultipliesTheLightBehindTheLogCodes) {
  for (const CameraLog log : LOGS) {
    const auto adjusted = [&](Adjustment by) {
      return exposed(flatPicture(greyOf(0.18f, log)), log, by).pixelColor(0, 0);
    };
    // The tolerance is a little over one code because the grey is rounded to 8 bits before the
    // adjustment and again after it.
    const auto codeAt = [&](double stops) {
      return DoubleNear(encodeLog(0.18f * std::exp2(stops), log) * 255, 1.1);
    };
    const auto channels = [](QColor c) {
      return std::array<double, 3>{1. * c.red(), 1. * c.green(), 1. * c.blue()};
    };
    EXPECT_EQ(adjusted({}), greyOf(0.18f, log));
    EXPECT_THAT(channels(adjusted({.stops = 2})), Each(codeAt(2)));
    // Temperature moves red and blue in opposite directions by half a stop at 100. Tint lowers
    // green by twice what it adds to the other two, so the shifts add up to zero in both.
    EXPECT_THAT(channels(adjusted({.temp = 100})), ElementsAre(codeAt(0.5), codeAt(0), codeAt(-0.5)));
    EXPECT_THAT(channels(adjusted({.tint = 90})), ElementsAre(codeAt(0.15), codeAt(-0.3), codeAt(0.15)));
    // Black and white stay put, even with three stops more light.
    EXPECT_EQ(exposed(flatPicture(Qt::white), log, {.stops = 3}).pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(exposed(flatPicture(Qt::black), log, {.stops = 3}).pixelColor(0, 0), QColor(Qt::black));
  }
}

TEST(Adjustment, SlidersLandOnAStepWithinTheirRange) {
  const std::pair<double, double> cases[] = {
      {PREVIEW_STOPS.nearest(0.4), 1.0 / 3}, {PREVIEW_STOPS.nearest(5), 3},
      {BALANCE_SHIFT.nearest(-12), -10},     {BALANCE_SHIFT.nearest(260), 100},
      {RIGHT_STOPS.nearest(1.234), 1.234},   {RIGHT_STOPS.nearest(-9), -4}};
  for (const auto& [value, expected] : cases) EXPECT_DOUBLE_EQ(value, expected);
}

TEST(Adjustment, ReadsAsAPhotographerWouldSayIt) {
  // The ISO factor is two to the power of the stops: a third of a stop gives 1.26, shown as 1.3,
  // and 7/3 give 5.04, shown as 5. Exposure is written with a true minus sign, temperature with a
  // hyphen.
  const std::pair<QString, const char*> cases[] = {
      {exposureLabel(-0.009), "as shot"},
      {exposureLabel(1.0 / 3), "+0.3 stops · ISO ×1.3"},
      {exposureLabel(-1), "−1.0 stop · ISO ÷2"},
      {exposureLabel(7.0 / 3), "+2.3 stops · ISO ×5"},
      {exposureLabel(-8.0 / 3), "−2.7 stops · ISO ÷6.3"},
      {tempLabel(0), "as shot"},
      {tempLabel(-10), "-10 cooler"},
      {tintLabel(5), "+5 magenta"},
  };
  for (const auto& [label, expected] : cases) EXPECT_EQ(label, QString(expected));
}

}  // namespace
}  // namespace velmora
