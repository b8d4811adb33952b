/*
 * Turns the state of a comparison into plain values for the window to draw. ViewerPanel::of builds
 * both sides through the same helper, which joins a picture with its tag, size chip and picker
 * markers, while PlayerPanel::of describes the single frame being chosen. Nothing is kept between
 * calls, so a panel holds what the comparison said at that moment.
 */
#include "compare/panels/viewer_panel.h"

#include "compare/panels/readout_panels.h"
#include "compare/state/compare_texts.h"
#include "model/formats.h"
#include "shell/palette.h"

namespace velmora {
namespace {

KindTag kindTag(const Kind& kind) {
  // The flag hangs on the wording of the kind: its word has to begin with "converted" in lower
  // case.
  return {formatTitle(kind.format) + " (." + kind.format.toUpper() + ") · " + kind.word,
          formatColor(kind.format), kind.word.startsWith("converted")};
}

SizeChip sizeChip(const Comparison& now, Side side, const Kind& kind) {
  const std::optional<FrameBytes>& bytes = now.pictures.frameBytes;
  // Without the sizes the chip stays empty, title included, which is how the view knows that they
  // are still unknown.
  if (!bytes) return {};
  const QString title = (formatTitle(kind.format) + " · " + kind.word).toUpper();
  if (side == Side::Left) return {title, size(bytes->a), {}, formatColor(kind.format)};
  const TestChoices choices = now.choices();
  // The right chip alone carries the saving. Its colour goes by format after a conversion,
  // otherwise by the chosen level.
  return {title, size(bytes->b), savedText(*bytes),
          choices.converts() ? formatColor(kind.format) : PrintPalette::level(choices.level())};
}

QList<PinMarker> pinMarkers(const ColourPickers& pickers, Side side, const ShownPicture& shown) {
  QList<PinMarker> markers;
  for (int index = 0; index < pickers.count(); ++index) {
    const QPointF location = shown.location(pickers.pin(side, index));
    // Numbers follow the picker, not the list: with the first picker outside this picture, the
    // first marker is number 2.
    if (shown.covers(location)) markers << PinMarker{index + 1, location, pinColour(index)};
  }
  return markers;
}

PicturePane pane(const Comparison& now, Side side, const QString& label, const Kind& kind) {
  const ShownPicture shown = now.shown(side);
  return {.side = side,
          .image = now.picture(side),
          .rect = shown.rect,
          .label = label,
          .kind = kindTag(kind),
          .chip = sizeChip(now, side, kind),
          .markers = pinMarkers(now.ui.pickers, side, shown)};
}

QString playerProblem(const Comparison& now) {
  // A playback problem takes precedence over the note of a failed test.
  if (!now.playback.problem.isEmpty()) return now.playback.problem;
  return now.clip->test.state == TestState::Failed ? now.clip->test.note.value_or("") : QString();
}

}  // namespace

ViewerPanel ViewerPanel::of(const Comparison& now) {
  const CompareTexts texts(now);
  return {.comparing = now.comparing(),
          .layout = now.ui.layout,
          .paneSize = now.geometry().paneSize(),
          .divider = now.ui.divider,
          .smooth = now.ui.framing.zoom < 1,
          .picking = now.ui.picking,
          .busy = now.busy,
          .problem = now.problem,
          .left = pane(now, Side::Left, texts.originalLabel(), texts.leftKind()),
          .right = pane(now, Side::Right, texts.compareLabel(), texts.rightKind()),
          .difference = now.pictures.diffImage,
          .differenceCaption = texts.differenceCaption(),
          .differenceStats = texts.differenceStats(),
          .noDifference = texts.noDifference()};
}

PlayerPanel PlayerPanel::of(const Comparison& now) {
  const CompareGeometry geometry = now.geometry();
  // A problem also ends decoding, so without a picture hasImage and decoding can both be false.
  return {.image = now.playback.image,
          .hasImage = !now.playback.image.isNull(),
          .decoding = now.playback.image.isNull() && now.playback.problem.isEmpty(),
          .aspect = geometry.frameAspect(),
          .outline = geometry.outline(now.ui.framing),
          .outlineB = now.ui.right.framing ? geometry.outline(*now.ui.right.framing) : QRectF(),
          .kind = kindTag(originalKind(*now.clip)),
          .problem = playerProblem(now)};
}

}  // namespace velmora
