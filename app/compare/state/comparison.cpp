/*
 * Derives what the window needs from the state held in Comparison: the next step, the request for
 * a pair of pictures, and the place and picker values of the pictures that came back. The request
 * and the drawn windows use the same geometry and framings, so screen points and picker readings
 * refer to the area asked for. Nothing is stored here; results follow the current members on each
 * call.
 */
#include "compare/state/comparison.h"

#include <algorithm>

namespace velmora {
namespace {

PreviewCrop previewCrop(const CompareGeometry& geometry, const Framing& framing) {
  const Crop crop = geometry.crop(framing.zoom);
  return {framing.center, crop.fw, crop.aspect};
}

}  // namespace

NextStep Comparison::nextStep() const {
  // The order is a priority: a choice that changes nothing outranks a running test, and that
  // outranks the stage.
  if (choices().changesNothing()) return NextStep::PickLevel;
  if (beingTested(*clip)) return NextStep::Wait;
  if (ui.stage == Stage::Compare) return NextStep::BackToPlayback;
  return choices().compressed(playback.target) ? NextStep::CompareFrame : NextStep::TestFrame;
}

int Comparison::leftFrame(int frame) const {
  // With 100 frames in the reference and an offset of 5, frame 97 gives min(102, 99) = 99. The
  // outer limit of 0 catches negative offsets and a reference without frames.
  return reference ? std::max(std::min(frame + ui.refOffset, int(reference->frames) - 1), 0) : frame;
}

std::optional<PreviewRequest> Comparison::request() const {
  const std::optional<Counterpart> right = counterpart();
  if (!right) return std::nullopt;
  const CompareGeometry panes = geometry();
  // A linked value stays absent even under bypass; one that is set becomes 0 then, so the right
  // side's own adjustments are set aside along with the left's.
  const auto own = [&](std::optional<double> value) { return value && ui.bypass ? 0.0 : value; };
  // The width is asked for in pixels, so a pane of 544 points on a screen with 2 pixels to a point
  // needs 1088.
  return PreviewRequest{
      .original = (reference ? reference : clip)->source,
      .frameA = leftFrame(comparedFrame()),
      .compressed = right->path,
      .frameB = right->frame,
      .crop = previewCrop(panes, ui.framing),
      .adjustment = adjustment(),
      .outWidth = int(panes.paneSize().width() * ui.screenScale),
      .denoise = ui.denoise && !ui.bypass,
      .stopsB = own(ui.right.stops),
      .tempB = own(ui.right.temp),
      .tintB = own(ui.right.tint),
      .cropB = ui.right.framing ? std::optional(previewCrop(panes, *ui.right.framing)) : std::nullopt};
}

bool Comparison::sizesDiffer() const {
  return pictures.grids.size() >= 2 && pictures.grids[0].width() != pictures.grids[1].width();
}

const QImage& Comparison::picture(Side side) const {
  if (side == Side::Left) return pictures.before;
  return nativePixels() ? pictures.afterNative : pictures.after;
}

ShownPicture Comparison::shown(Side side) const {
  const CompareGeometry panes = geometry();
  // Only the right picture is rescaled; the left one always fills its fitted rectangle and serves
  // as the measure.
  const double scale = side == Side::Right && nativePixels() ? pictures.pixelRatio() : 1;
  return {panes.pictureRect(picture(side).size(), scale), panes.window(ui.framingOf(side))};
}

std::optional<Rgb> Comparison::pinValue(Side side, int index) const {
  return ui.pickers.pinValue(side, index, side == Side::Left ? pictures.pixA : pictures.pixB,
                             shown(side).window);
}

std::optional<MatchReading> Comparison::matchReading() const {
  const std::optional<Rgb> left = pinValue(Side::Left, 0), right = pinValue(Side::Right, 0);
  if (!left || !right) return std::nullopt;
  // While the ISO is linked, the right picture has the left's stops, so a match starts from there.
  const double stops = adjustment().stops;
  return MatchReading{ireOf(*left), ireOf(*right), stops, ui.right.stops.value_or(stops), look};
}

}  // namespace velmora
