// Where things lie in the compare window: panes in the viewer, the shown part in the frame, pictures in
// panes. Unit coordinates run from (0, 0) at a rectangle's top left to (1, 1) at its bottom right.
#pragma once

#include <QRectF>

#include "compare/state/compare_enums.h"

namespace velmora {

// The part of the frame that one side shows.
struct Framing {
  QPointF center{0.5, 0.5};  // in unit coordinates of the frame
  double zoom = 1;           // points of a pane for each pixel of the frame

  bool operator==(const Framing&) const = default;
};

struct Crop {
  double fw = 1, fh = 1;  // shares of the frame's width and height
  double aspect = 1;      // width over height, in pixels
};

class CompareGeometry {
 public:
  CompareGeometry(QSizeF viewer, Layout layout, QSizeF frame);

  // Of one picture area, in points.
  QSizeF paneSize() const { return pane_; }
  double frameAspect() const { return frame_.width() / frame_.height(); }
  // The zoom at which the whole frame just fits a pane.
  double fitZoom() const;
  Crop crop(double zoom) const;
  // The shown part in unit coordinates, pushed inward until it lies inside the frame.
  QRectF window(const Framing& framing) const;
  // The same part around its stored centre, as the navigator and the player outline it.
  QRectF outline(const Framing& framing) const;
  // Where a picture is drawn in its pane: fitted, then scaled about the centre. Empty without a picture.
  QRectF pictureRect(QSize picture, double scale) const;

 private:
  QSizeF pane_, frame_;
};

// The largest rectangle of that aspect, centred in `space`.
QRectF fittedRect(QSizeF space, double aspect);

// A point in unit coordinates of `rect`; outside 0 to 1 when it is not in it.
QPointF toPicture(QPointF point, const QRectF& rect);
// The point of the frame at a point of the picture that shows `window`, kept inside the frame.
QPointF toFrame(QPointF point, const QRectF& window);
bool insideUnit(QPointF point);
QPointF clampedToUnit(QPointF point);

// One side's picture on the screen.
struct ShownPicture {
  QRectF rect;    // where it is drawn, in points of its pane
  QRectF window;  // the part of the frame in it

  bool covers(QPointF location) const { return !rect.isEmpty() && insideUnit(toPicture(location, rect)); }
  QPointF framePoint(QPointF location) const { return toFrame(toPicture(location, rect), window); }
  QPointF location(QPointF framePoint) const;
};

}  // namespace velmora
