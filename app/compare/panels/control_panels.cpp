/*
 * Computes the transport row and the options below it as finished texts, flags and slider
 * positions. The two of functions assemble the panels, and the helpers above them each make one
 * part, with zoomControl and ownSlider shared by several fields. Nothing is kept between calls,
 * and ComparePanels::show compares the results with the previous ones to see what changed.
 * referenceMenu is separate from the panels, since it also needs the queue.
 */
#include "compare/panels/control_panels.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "compare/state/compare_texts.h"
#include "model/job_rules.h"

namespace velmora {
namespace {

// The slider ends at 400 %, which is 2, and keeps some travel even when the whole frame fits at that.
constexpr double LEAST_ZOOM = 0.01, HIGHEST_SLIDER_START = 1.9;
// A zoom up to 1 % above the fit still reads "Fit": with a fit of 0.5, that is up to 0.505.
constexpr double FIT_TOLERANCE = 1.01;

const QString OWN_ORIGINAL = QStringLiteral("Its own original");

// Sets only what differs from the panel that TransportPanel::of has prepared. A step gets either a
// note or a stage label, and the other text stays empty.
void describeNextStep(const Comparison& now, TransportPanel& panel) {
  const TestRender& test = now.clip->test;
  switch (now.nextStep()) {
    case NextStep::PickLevel: panel.note = "Original quality isn’t compressed. Pick a level to test."; break;
    case NextStep::Wait:
      panel.waiting = true;
      panel.note = (test.state == TestState::Queued ? "Waiting to test frame " : "Testing frame ") +
                   frameNumber(test.frame.value_or(0)) + "…";
      break;
    case NextStep::BackToPlayback: panel.stageLabel = "Back to playback"; break;
    case NextStep::CompareFrame:
      panel.stageLabel = "Compare this frame";
      panel.stagePrimary = true;
      break;
    case NextStep::TestFrame:
      panel.stageLabel = "Test this frame";
      panel.stagePrimary = true;
      // For a clip that is not queued the button keeps its label but is disabled, and the tip
      // gives the reason.
      panel.stageEnabled = now.queued;
      panel.stageTip =
          now.queued ? "Compresses a few frames from here at the level shown above, exactly as the full "
                       "export would, then compares them with the original. Nothing is saved."
                     : NOT_IN_THIS_TAB;
      break;
  }
}

// On the logarithmic scale each doubling of the zoom takes the same travel. With a fit of 0.25 the
// slider starts at -2, and a zoom of 1 stands at 0 and reads "100%". LEAST_ZOOM keeps the
// logarithm finite for a fit of zero; a fit of 4, whose logarithm is 2, starts at 1.9 instead. A
// zoom below the fit is placed at the fit, and percentages are cut, not rounded: 1.509 reads
// "150%".
ZoomControl zoomControl(const Comparison& now, Side side) {
  const double fit = now.geometry().fitZoom(), zoom = now.ui.framingOf(side).zoom;
  return {.side = side,
          .from = std::min(std::log2(std::max(fit, LEAST_ZOOM)), HIGHEST_SLIDER_START),
          .position = std::log2(std::max(fit, zoom)),
          .readout = zoom <= fit * FIT_TOLERANCE ? "Fit" : QString::number(int(zoom * 100)) + '%'};
}

LinkChip linkChip(const RightPicture& right, Link link, const QString& label) {
  const bool linked = right.linked(link);
  // Continues the label into a sentence, hence the leading space: "Temp is linked: …".
  const QString state =
      linked ? " is linked: both pictures share it. Click to give the right picture its own " +
                   label.toLower() + '.'
             : " is separate: the right picture has its own (row below). Click to link it to the left again.";
  return {link, label, label + state, linked};
}

// Without a value the slider is hidden but still gets 0 and its readout, so the fields hold
// something definite.
OwnSlider ownSlider(std::optional<double> value, QString (*readout)(double), const AdjustmentRange& range) {
  return {value.has_value(), value.value_or(0), readout(value.value_or(0)), range};
}

QString referenceText(const Clip& reference) {
  return reference ? reference->name() + " (" + formatTitle(sourceFormat(*reference)) + ')' : OWN_ORIGINAL;
}

// The frame shown is the left one that pairs with the chosen frame. An offset of 3 adds " (+3)",
// and an offset of 0 adds nothing.
QString offsetText(const Comparison& now) {
  const int offset = now.ui.refOffset;
  return "its frame " + frameNumber(now.leftFrame(now.chosenFrame())) +
         (offset == 0 ? QString() : QString::asprintf(" (%+d)", offset));
}

}  // namespace

TransportPanel TransportPanel::of(const Comparison& now) {
  const Playback& playback = now.playback;
  // lastFrame is at least 1, so the range from 0 is not empty for a clip of one frame or none; 240
  // frames give 239.
  TransportPanel panel{.playing = playback.playing,
                       .playTip = playback.playing ? "Pause (space)" : "Play (space)",
                       .target = playback.target,
                       .lastFrame = std::max(playback.count - 1, 1),
                       .counter = "frame " + frameNumber(playback.target) + " of " +
                                  QLocale().toString(playback.count) + " · " +
                                  timecode(playback.target, now.clip->fps),
                       .stageEnabled = true};
  describeNextStep(now, panel);
  return panel;
}

OptionsPanel OptionsPanel::of(const Comparison& now) {
  const CompareUI& ui = now.ui;
  const bool compareStage = ui.stage == Stage::Compare;
  // The look is disabled only for the difference layout on the compare stage. rightRow also needs
  // that stage, while anyUnlinked reports separate values on any stage.
  return {.source = now.clip->source,
          .bypass = ui.bypass,
          .bypassLabel = ui.bypass ? "Adjustments off" : "Adjustments on",
          .denoise = ui.denoise,
          .rec709 = now.look == Look::Rec709,
          .lookEnabled = !(compareStage && ui.layout == Layout::Difference),
          .adjusted = now.stored != Adjustment(),
          .sizesDiffer = now.sizesDiffer(),
          .zoom = zoomControl(now, Side::Left),
          .referenceId = now.reference ? now.reference->id : QString(),
          .referenceLabel = referenceText(now.reference),
          .offsetLabel = offsetText(now),
          .links = {linkChip(ui.right, Link::Iso, "ISO"), linkChip(ui.right, Link::Temp, "Temp"),
                    linkChip(ui.right, Link::Tint, "Tint"), linkChip(ui.right, Link::Frame, "Framing")},
          .anyUnlinked = ui.right.anyUnlinked(),
          .rightRow = compareStage && ui.right.anyUnlinked(),
          .rightStops = ownSlider(ui.right.stops, exposureLabel, RIGHT_STOPS),
          .rightTemp = ownSlider(ui.right.temp, tempLabel, BALANCE_SHIFT),
          .rightTint = ownSlider(ui.right.tint, tintLabel, BALANCE_SHIFT),
          .ownFraming = ui.right.framing.has_value(),
          .rightZoom = zoomControl(now, Side::Right)};
}

QList<MenuRow> referenceMenu(const Comparison& now, const ClipList& queue) {
  QList<MenuRow> rows{{"", OWN_ORIGINAL}};
  for (const Clip& clip : queue) {
    // Proxies are left out, and so is the clip itself, which the first row already stands for.
    if (clip->proxyOf || clip->id == now.clip->id) continue;
    rows << MenuRow{clip->id, clip->name() + " (" + formatTitle(sourceFormat(*clip)) + ", as shot)"};
  }
  return rows;
}

}  // namespace velmora
