/*
 * Changes the user's settings where one change has to carry others with it. Linking a setting
 * clears the right picture's own value, and unlinking copies the left one's. Edits that disturb a
 * running exposure match also end it and clear its note, since the match relies on the right
 * picture's ISO and on picker 1.
 */
#include "compare/state/compare_ui.h"

namespace velmora {
namespace {

template <typename T>
void relink(std::optional<T>& own, bool linked, const T& left) {
  own = linked ? std::nullopt : std::optional(left);
}

}  // namespace

bool RightPicture::linked(Link link) const {
  switch (link) {
    case Link::Iso: return !stops;
    case Link::Temp: return !temp;
    case Link::Tint: return !tint;
    case Link::Frame: return !framing;
  }
  return true;
}

CompareUI CompareUI::switchedTo(const ClipItem& clip) const {
  // Members not named here return to their defaults, so the stage is Choose again and the
  // reference, pickers, links and match are gone.
  return {.viewer = viewer,
          .screenScale = screenScale,
          .layout = layout,
          .divider = divider,
          .framing = framing,
          .denoise = denoise,
          .picking = picking,
          .test = TestSettings::of(clip)};
}

void CompareUI::setLink(Link link, bool on, const Adjustment& left) {
  switch (link) {
    case Link::Iso:
      relink(right.stops, on, left.stops);
      // The match steers the right picture's ISO, so a change of that link by hand takes over from
      // it.
      match.abandon();
      matchNote.clear();
      break;
    case Link::Temp: relink(right.temp, on, left.temp); break;
    case Link::Tint: relink(right.tint, on, left.tint); break;
    case Link::Frame: relink(right.framing, on, framing); break;
  }
}

void CompareUI::pickersEdited(ColourPickers::Outcome outcome) {
  using enum ColourPickers::Outcome;
  if (outcome == RemovedFirst) abandonMatch();
  if (outcome == Added) matchNote.clear();
  if (outcome == TooMany) {
    matchNote = "Three pickers is the most: drag one to move it, Alt-click to remove it, or Clear.";
  }
}

void CompareUI::abandonMatch() {
  if (!match.running()) return;
  match.abandon();
  matchNote.clear();
}

}  // namespace velmora
