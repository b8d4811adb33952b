/*
 * Turns a decoded pair into display pictures and measurements. The right picture is first fitted
 * to the left, then both go through the LUT and into scope samples, while the difference is
 * computed from the fitted pair before any LUT. What the engine printed about each side is
 * gathered separately into lists.
 */
#include "compare/engine/compare_look.h"

#include <array>
#include <cmath>

#include "looks/pixels.h"

namespace velmora {
namespace {

constexpr double SHAPE_TOLERANCE = 0.02;
constexpr int DIFFERENCE_GAIN = 8;

using Histogram = std::array<qint64, 256>;

double aspectOf(const QImage& picture) { return double(picture.width()) / picture.height(); }

DiffStats statsOf(const Histogram& differences, qint64 count) {
  qint64 sum = 0, below = 0;
  int p99 = 0, max = 0;
  for (int difference = 0; difference < std::ssize(differences); ++difference) {
    if (differences[difference] == 0) continue;
    // The last bin that starts below 99 percent of the count gives p99. With 985 zeros, ten 10s
    // and five 200s, 985 is below 990, so p99 is 10; the 200s start at 995 and only raise max.
    if (double(below) < 0.99 * double(count)) p99 = difference;
    max = difference;
    below += differences[difference];
    sum += differences[difference] * difference;
  }
  const auto percent = [](double difference) { return difference / 255 * 100; };
  return {.mean = percent(double(sum) / double(count)), .p99 = percent(p99), .max = percent(max)};
}

ComparePictures measurementsOf(const DecodedPair& pair) {
  ComparePictures pictures{.shownBStops = pair.bStops};
  std::vector<qint64> frameBytes;
  for (const PreviewAnswer& side : pair.sides) {
    if (side.frameBytes) frameBytes.push_back(*side.frameBytes);
    if (side.areaStats) pictures.areaStats.push_back(*side.areaStats);
    if (side.grid) pictures.grids.push_back(*side.grid);
    if (side.crop) pictures.crops.push_back(*side.crop);
  }
  // One size alone could not be matched to its side, so either both are given or none.
  if (frameBytes.size() >= 2) pictures.frameBytes = {frameBytes[0], frameBytes[1]};
  return pictures;
}

}  // namespace

QImage CompareLook::matched(const QImage& b, const QImage& a) {
  // The tolerance is relative to the left shape. Against 1920 by 1080 (1.778) the limit is 0.036,
  // so 4096 by 2304 is resized, but 4096 by 2160 (1.896) is off by 0.119 and stays as it is.
  const bool sameShape = std::abs(aspectOf(a) - aspectOf(b)) < SHAPE_TOLERANCE * aspectOf(a);
  return sameShape ? b.scaled(a.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : b;
}

std::optional<Difference> CompareLook::difference(const QImage& a, const QImage& b) {
  if (a.isNull() || a.size() != b.size()) return std::nullopt;
  const QImage left = opaque(a), right = opaque(b);
  QImage image(a.size(), QImage::Format_RGB32);
  Histogram histogram{};
  const auto amplified = [&](int first, int second) {
    const int difference = std::abs(first - second);
    // Counted before amplifying, so the statistics keep apart differences that the picture clips:
    // from 32 up, all show as 255.
    ++histogram[difference];
    return std::min(difference * DIFFERENCE_GAIN, 255);
  };
  for (int y = 0; y < image.height(); ++y) {
    std::ranges::transform(pixelRow(left, y), pixelRow(right, y), reinterpret_cast<QRgb*>(image.scanLine(y)),
                           [&](QRgb p, QRgb q) {
                             return qRgb(amplified(qRed(p), qRed(q)), amplified(qGreen(p), qGreen(q)),
                                         amplified(qBlue(p), qBlue(q)));
                           });
  }
  return Difference{image, statsOf(histogram, qint64(3) * image.width() * image.height())};
}

ComparePictures CompareLook::styled(const DecodedPair& pair, const std::optional<CubeLUT>& lut) {
  const auto inLook = [&](const QImage& picture) { return lut ? lut->apply(picture) : picture; };
  const QImage matchedB = matched(pair.b, pair.a);

  ComparePictures pictures = measurementsOf(pair);
  pictures.before = inLook(pair.a);
  pictures.after = inLook(matchedB);
  // An unchanged size means that B needs no second version, so the styled picture is shared
  // instead of running the LUT twice.
  pictures.afterNative = matchedB.size() == pair.b.size() ? pictures.after : inLook(pair.b);
  pictures.pixA = ScopePixels(pictures.before);
  pictures.pixB = ScopePixels(pictures.after);
  if (const auto difference = CompareLook::difference(pair.a, matchedB)) {
    pictures.diffImage = difference->image;
    pictures.diffStats = difference->stats;
  }
  return pictures;
}

}  // namespace velmora
