/*
 * Works out the layout of the compare window: viewer and layout give the pane, pane and frame give
 * the fitting zoom, and a zoom gives the share of the frame that is visible. ShownPicture pairs
 * the drawn rectangle with that visible window, so a screen point reaches the frame through
 * toPicture() and toFrame(), and location() goes back the other way. The frame is held to at least
 * one pixel each way, which keeps the divisions by its sides defined.
 */
#include "compare/state/compare_geometry.h"

#include <algorithm>

namespace velmora {
namespace {

constexpr double PANE_GAP = 12;
constexpr double LABEL_ROOM = 24;  // above each picture area
constexpr QSizeF SMALLEST_PANE{200, 140};

QPointF pointIn(const QRectF& rect, QPointF unit) {
  return rect.topLeft() + QPointF(unit.x() * rect.width(), unit.y() * rect.height());
}

}  // namespace

CompareGeometry::CompareGeometry(QSizeF viewer, Layout layout, QSizeF frame)
    : frame_(frame.expandedTo({1, 1})) {
  // A 1100 by 560 viewer side by side gives panes of (1100 - 12) / 2 = 544 by 560 - 24 = 536
  // points.
  const double width = layout == Layout::SideBySide ? (viewer.width() - PANE_GAP) / 2 : viewer.width();
  pane_ = QSizeF(width, viewer.height() - LABEL_ROOM).expandedTo(SMALLEST_PANE);
}

double CompareGeometry::fitZoom() const {
  return std::min(pane_.width() / frame_.width(), pane_.height() / frame_.height());
}

Crop CompareGeometry::crop(double zoom) const {
  // A zoom below the fit is raised to it, and the bound keeps both shares at 1 or less, so the
  // upper limits of the clamp in window() cannot fall below 0.
  const QSizeF shown = (pane_ / std::max(zoom, fitZoom())).boundedTo(frame_);
  return {shown.width() / frame_.width(), shown.height() / frame_.height(), shown.width() / shown.height()};
}

QRectF CompareGeometry::outline(const Framing& framing) const {
  const Crop part = crop(framing.zoom);
  return {framing.center - QPointF(part.fw, part.fh) / 2, QSizeF(part.fw, part.fh)};
}

QRectF CompareGeometry::window(const Framing& framing) const {
  QRectF part = outline(framing);
  part.moveTo(std::clamp(part.x(), 0.0, 1 - part.width()), std::clamp(part.y(), 0.0, 1 - part.height()));
  return part;
}

QRectF CompareGeometry::pictureRect(QSize picture, double scale) const {
  if (picture.isEmpty()) return {};
  const QRectF fitted = fittedRect(pane_, double(picture.width()) / picture.height());
  QRectF scaled({}, fitted.size() * scale);
  scaled.moveCenter(fitted.center());
  return scaled;
}

QRectF fittedRect(QSizeF space, double aspect) {
  // A space of 544 by 536 at aspect 1.5 gives min(804, 544) = 544 wide and about 363 high.
  const double width = std::min(space.height() * aspect, space.width());
  const double height = width / aspect;
  return {(space.width() - width) / 2, (space.height() - height) / 2, width, height};
}

QPointF toPicture(QPointF point, const QRectF& rect) {
  return {(point.x() - rect.x()) / rect.width(), (point.y() - rect.y()) / rect.height()};
}

QPointF toFrame(QPointF point, const QRectF& window) { return clampedToUnit(pointIn(window, point)); }

bool insideUnit(QPointF point) {
  return point.x() >= 0 && point.x() <= 1 && point.y() >= 0 && point.y() <= 1;
}

QPointF clampedToUnit(QPointF point) {
  // Written so that not-a-number, from a rectangle without area, gives 0.
  const auto clamped = [](double value) { return value > 0 ? std::min(value, 1.0) : 0.0; };
  return {clamped(point.x()), clamped(point.y())};
}

QPointF ShownPicture::location(QPointF framePoint) const {
  return pointIn(rect, toPicture(framePoint, window));
}

}  // namespace velmora
