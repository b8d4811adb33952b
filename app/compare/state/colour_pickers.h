// Up to three numbered colour pickers, each with one point on either picture, and the gesture that edits
// them.
#pragma once

#include <optional>
#include <vector>

#include "compare/scopes/scope_pixels.h"
#include "compare/state/compare_geometry.h"

namespace velmora {

// One of a thing for each picture.
template <typename T>
struct Sides {
  T left, right;

  T& operator[](Side side) { return side == Side::Left ? left : right; }
  const T& operator[](Side side) const { return side == Side::Left ? left : right; }
};

// A colour's brightness, from 0 for black to 100 for white.
inline double ireOf(const Rgb& colour) { return colour.luma() * 100; }

// One event of a press, drag and release over a picture area, in its points.
struct PinDrag {
  DragPhase phase = DragPhase::Began;
  QPointF location;
  bool altHeld = false;
  std::optional<Side> side;  // whose points can be grabbed; nothing where both pictures share the area
};

class ColourPickers {
 public:
  static constexpr int MOST = 3;

  enum class Outcome { Nothing, Added, TooMany, RemovedFirst, RemovedOther };

  int count() const { return int(pins_.size()); }
  // In unit coordinates of the frame, so that a picker stays on its subject when the framing changes.
  QPointF pin(Side side, int index) const { return pins_[index][side]; }
  // The mean colour around a point; nothing when `pixels`, which show `window` of the frame, do not hold it.
  std::optional<Rgb> pinValue(Side side, int index, const ScopePixels& pixels, const QRectF& window) const;

  // A click adds a picker, a drag moves one side's point, and a click with Alt removes a picker.
  Outcome pinGesture(const PinDrag& drag, const Sides<ShownPicture>& pictures);
  Outcome remove(int index);

 private:
  struct Grip {
    Side side;
    int index;
  };

  std::optional<Grip> nearest(const PinDrag& drag, const Sides<ShownPicture>& pictures) const;
  Outcome add(QPointF point, const Sides<ShownPicture>& pictures);

  std::vector<Sides<QPointF>> pins_;
  QPointF dragStart_;
  std::optional<Grip> dragPin_;
};

}  // namespace velmora
