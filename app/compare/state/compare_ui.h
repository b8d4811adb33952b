// What the user has set up in the compare window. A plain value, lost when the window closes.
#pragma once

#include "compare/state/colour_pickers.h"
#include "compare/state/exposure_match.h"
#include "compare/state/test_choices.h"
#include "looks/adjustment.h"

namespace velmora {

enum class Stage {
  Choose,   // the player's picture, while a frame is being picked
  Compare,  // the two decoded pictures of one frame
};

inline constexpr std::array LINKS{Link::Iso, Link::Temp, Link::Tint, Link::Frame};

// The right picture's own settings; each is absent while it is linked to the left picture's.
struct RightPicture {
  std::optional<double> stops, temp, tint;
  std::optional<Framing> framing;

  bool linked(Link link) const;
  bool anyUnlinked() const { return stops || temp || tint || framing; }
  bool operator==(const RightPicture&) const = default;
};

struct CompareUI {
  // These outlast a switch to another clip.
  QSizeF viewer{1100, 560};  // points
  double screenScale = 1;    // pixels to a point
  Layout layout = Layout::SideBySide;
  double divider = 0.5;  // of the split, as a share of its width
  Framing framing;       // of the left picture
  bool denoise = false;
  bool picking = false;

  Stage stage = Stage::Choose;
  std::optional<int> comparedFrame;  // of the last pair asked for
  bool bypass = false;               // adjustments off
  TestSettings test;
  QString reference;  // the id of a clip to show on the left instead of the original
  int refOffset = 0;  // frames
  RightPicture right;
  std::optional<QPointF> probe;  // the point under the pointer, in unit coordinates of the picture
  ColourPickers pickers;
  ExposureMatch match;
  QString matchNote;

  // The state in which the window turns to `clip`.
  CompareUI switchedTo(const ClipItem& clip) const;

  // The framing that a side is shown with, and that its controls edit.
  Framing& framingOf(Side side) { return side == Side::Right && right.framing ? *right.framing : framing; }
  Framing framingOf(Side side) const {
    return side == Side::Right ? right.framing.value_or(framing) : framing;
  }

  // Unlinking starts the right picture from the left one's value, so that it does not jump.
  void setLink(Link link, bool on, const Adjustment& left);
  // Tells the user what became of an edit of the pickers, and ends a match that has lost its picker.
  void pickersEdited(ColourPickers::Outcome outcome);
  // Without a word; the note of a match that has ended stays.
  void abandonMatch();
};

}  // namespace velmora
