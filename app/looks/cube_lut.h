// A 3D lookup table: read from a .cube file or built in, and applied to pictures.
#pragma once

#include <QImage>
#include <memory>
#include <optional>
#include <vector>

#include "model/camera_log.h"

namespace velmora {

// Copies share the table, which never changes; any thread may use them.
class CubeLUT {
 public:
  // Nothing unless the text is a complete 3D table over 0…1.
  static std::optional<CubeLUT> parse(const QByteArray& cube);
  // The log to Rec.709 conversion that stands in for the camera maker's.
  static const CubeLUT& builtIn(CameraLog log);

  QImage apply(const QImage& picture) const;

 private:
  // Red, green, blue and a spare lane, so that a grid point is one vector.
  using Point = float __attribute__((vector_size(16)));

  CubeLUT(int size, std::vector<Point> table);
  static CubeLUT make(CameraLog log);

  int size_;                                         // points along an axis
  std::shared_ptr<const std::vector<Point>> table_;  // red changes fastest, then green, then blue
};

}  // namespace velmora
