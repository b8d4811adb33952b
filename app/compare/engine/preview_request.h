// A request for a pair of pictures from the engine's preview daemon.
#pragma once

#include <QPointF>
#include <QStringList>
#include <optional>

#include "looks/adjustment.h"

namespace velmora {

// The shown part of a frame.
struct PreviewCrop {
  QPointF center{0.5, 0.5};  // in unit coordinates
  double width = 1;          // as a share of the frame's width
  double aspect = 16.0 / 9;  // width over height
  bool operator==(const PreviewCrop&) const = default;
};

struct PreviewRequest {
  QString original;
  int frameA = 0;
  QString compressed;
  int frameB = 0;
  PreviewCrop crop;
  Adjustment adjustment;
  int outWidth = 0;  // pixels
  bool denoise = false;

  // Where the right picture does not follow the left.
  std::optional<double> stopsB, tempB, tintB;
  std::optional<PreviewCrop> cropB;

  // The request line's fields after its id, for pictures to be written to `outA` and `outB`.
  QStringList fields(const QString& outA, const QString& outB) const;
  // False when a tab or a line feed in a path would shift the fields after it.
  bool fitsOnALine() const;

  bool operator==(const PreviewRequest&) const = default;
};

}  // namespace velmora
