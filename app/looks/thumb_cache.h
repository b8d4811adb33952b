// The camera's previews of clips as the thumbnails show them: adjusted, and in the chosen look.
#pragma once

#include <QCache>
#include <QImage>
#include <optional>

#include "looks/adjustment.h"
#include "looks/cube_lut.h"

namespace velmora {

// All that a finished picture depends on.
struct ThumbRecipe {
  QString base;  // the preview files' path, without ".small.jpg" or ".large.jpg"
  bool large = false;
  CameraLog log = CameraLog::Log3G10;
  Adjustment adjustment;
  std::optional<CubeLUT> lut;
  int lutRevision = 0;  // tells one `lut` of this log from another

  // Equal for recipes that give the same picture.
  QString key() const;
  // Reads the disk. Null when there is no readable preview; the small one stands in for a missing large one.
  QImage develop() const;
};

// Keeps the pictures that were used last. For the main thread.
class ThumbCache {
 public:
  // Null when it is not there.
  QImage find(const QString& key) const;
  void insert(const QString& key, const QImage& picture);

 private:
  static constexpr qsizetype BUDGET_BYTES = 192 << 20;

  QCache<QString, QImage> pictures_{BUDGET_BYTES};
};

}  // namespace velmora
