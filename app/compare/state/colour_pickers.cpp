/*
 * Keeps the picker points and turns press, drag and release events into changes to them. A press
 * looks for the nearest point and holds it as the grip for the whole gesture, so later events need
 * the press before them. With a grip, the drag moves that side's point, or the release with Alt
 * removes the picker; without one, a short click adds a picker on both sides.
 */
#include "compare/state/colour_pickers.h"

#include <QLineF>
#include <utility>

namespace velmora {
namespace {

constexpr int READING_RADIUS = 3;   // pixels
constexpr double GRAB_REACH = 18;   // points
constexpr double CLICK_TRAVEL = 6;  // points

}  // namespace

std::optional<Rgb> ColourPickers::pinValue(Side side, int index, const ScopePixels& pixels,
                                           const QRectF& window) const {
  if (index < 0 || index >= count()) return std::nullopt;
  return pixels.average(toPicture(pin(side, index), window), READING_RADIUS);
}

ColourPickers::Outcome ColourPickers::pinGesture(const PinDrag& drag, const Sides<ShownPicture>& pictures) {
  const ShownPicture& touched = pictures[drag.side.value_or(Side::Right)];
  const bool ended = drag.phase == DragPhase::Ended;
  if (drag.phase == DragPhase::Began) {
    dragStart_ = drag.location;
    dragPin_ = nearest(drag, pictures);
  }

  // The release still uses the grip but also clears it, so it cannot leak into the next gesture.
  const std::optional<Grip> grip = ended ? std::exchange(dragPin_, std::nullopt) : dragPin_;
  if (!grip) {
    const bool click = ended && QLineF(dragStart_, drag.location).length() < CLICK_TRAVEL;
    if (!click || !touched.covers(drag.location)) return Outcome::Nothing;
    return add(toPicture(drag.location, touched.rect), pictures);
  }
  const auto [side, index] = *grip;
  if (drag.altHeld) return ended ? remove(index) : Outcome::Nothing;
  // Outside the picture the point stays where it was last covered.
  if (pictures[side].covers(drag.location)) pins_[index][side] = pictures[side].framePoint(drag.location);
  return Outcome::Nothing;
}

ColourPickers::Outcome ColourPickers::remove(int index) {
  if (index < 0 || index >= count()) return Outcome::Nothing;
  pins_.erase(pins_.begin() + index);
  // Erasing shifts later indices, so a held grip could now name another picker.
  dragPin_.reset();
  return index == 0 ? Outcome::RemovedFirst : Outcome::RemovedOther;
}

std::optional<ColourPickers::Grip> ColourPickers::nearest(const PinDrag& drag,
                                                          const Sides<ShownPicture>& pictures) const {
  std::optional<Grip> found;
  double best = GRAB_REACH;
  for (const Side side : {Side::Left, Side::Right}) {
    // Without a side in the event, this lets both pictures through.
    if (drag.side.value_or(side) != side || pictures[side].rect.isEmpty()) continue;
    for (int index = 0; index < count(); ++index) {
      const double distance = QLineF(pictures[side].location(pin(side, index)), drag.location).length();
      // A point exactly 18 away is out of reach, and on a tie the first one found wins.
      if (distance >= best) continue;
      best = distance;
      found = Grip{side, index};
    }
  }
  return found;
}

ColourPickers::Outcome ColourPickers::add(QPointF point, const Sides<ShownPicture>& pictures) {
  if (count() >= MOST) return Outcome::TooMany;
  // One spot on the picture becomes two frame points, which differ when the sides show different
  // windows.
  pins_.push_back({toFrame(point, pictures.left.window), toFrame(point, pictures.right.window)});
  return Outcome::Added;
}

}  // namespace velmora
