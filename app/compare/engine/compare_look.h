// From a pair as the engine decoded it to the pictures that the window shows. Any thread may call these.
#pragma once

#include <QImage>
#include <optional>
#include <vector>

#include "compare/engine/compare_pictures.h"
#include "compare/engine/engine_answers.h"
#include "looks/cube_lut.h"

namespace velmora {

// Both pictures are still in the camera's log.
struct DecodedPair {
  QImage a, b;
  std::vector<PreviewAnswer> sides;  // what the engine printed about them, left first
  double bStops = 0;
};

struct Difference {
  QImage image;  // each channel's difference, amplified
  DiffStats stats;
};

namespace CompareLook {

// `b` redrawn at the size of `a`, or `b` itself when it has that size or clearly another shape.
QImage matched(const QImage& b, const QImage& a);
// Nothing unless the pictures have one size.
std::optional<Difference> difference(const QImage& a, const QImage& b);
// The difference is taken before `lut`, so it does not depend on the look.
ComparePictures styled(const DecodedPair& pair, const std::optional<CubeLUT>& lut);

}  // namespace CompareLook
}  // namespace velmora
