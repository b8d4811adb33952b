/*
 * Turns the controls of the compare window into changes of the view's state, calls to its player,
 * or messages to the model. Handlers read a snapshot from now() and write through edit(), which
 * schedules the view's update; that update then finds what differs. Changes that it does not look
 * for, such as zoom and centre, need an explicit refresh().
 */
#include "compare/compare_actions.h"

#include <algorithm>
#include <cmath>

#include "compare/compare_view.h"

namespace velmora {

// backToPlayback() stops the settle timer, so settleSoon() has to come after it; the other way
// round, the new frame would never be compared.
void CompareActions::step(int offset) {
  view_.player().step(offset);
  view_.backToPlayback();
  view_.settleSoon();
}

void CompareActions::togglePlay() {
  if (view_.player().playing()) {
    view_.player().pause();
    view_.settleSoon();
  } else {
    view_.backToPlayback();
    view_.player().play();
  }
}

void CompareActions::scrub(double frame) {
  // The slider gives fractions; 41.6 shows frame 42.
  view_.player().show(int(std::lround(frame)));
  view_.backToPlayback();
}

void CompareActions::endScrub() { view_.settleSoon(); }

void CompareActions::takeNextStep() {
  const NextStep next = view_.now().nextStep();
  if (next == NextStep::BackToPlayback) return view_.backToPlayback();
  // Pausing comes first because settled() does nothing while the player runs.
  if (view_.player().playing()) view_.player().pause();
  if (next == NextStep::CompareFrame) view_.settled();
  if (next == NextStep::TestFrame) runTest();
}

void CompareActions::runTest() {
  const Comparison now = view_.now();
  const TestChoices choices = now.choices();
  // Sends the frame wanted of the player, which is also the one that followCounterpart() in the
  // view checks a finished test against.
  model_.send("test_frame", {{"id", now.clip->id},
                             {"frame", now.playback.target},
                             {"profile", choices.level()},
                             {"format", choices.format()},
                             {"resolution", choices.resolution()}});
}

void CompareActions::chooseLevel(const QString& id) {
  view_.edit().test.level = unlessQueued(id, view_.now().clip->profile);
}

void CompareActions::chooseFormat(const QString& id) {
  view_.edit().test.format = unlessQueued(id, TestChoices::queueFormat(*view_.now().clip));
  // "File type only" goes with the conversion that offered it.
  if (view_.now().choices().changesNothing()) view_.edit().test.level.reset();
}

void CompareActions::chooseResolution(const QString& id) {
  view_.edit().test.resolution = unlessQueued(id, view_.now().clip->resolution);
}

void CompareActions::useForClip() {
  // One snapshot serves all three messages, so the choices and the queued values they are compared
  // with stay the same throughout.
  const Comparison now = view_.now();
  if (!now.queued) return;
  const ClipItem& clip = *now.clip;
  const auto apply = [&](const QString& action, const QString& chosen, const QString& queued) {
    // The action's name is also the key of its value, and a setting that already agrees with the
    // queue is not sent.
    if (chosen != queued) model_.send(action, {{action, chosen}, {"ids", QStringList{clip.id}}});
  };
  const TestChoices choices = now.choices();
  apply("resolution", choices.resolution(), clip.resolution);
  apply("format", choices.format(), TestChoices::queueFormat(clip));
  apply("profile", choices.level(), clip.profile);
  // Cleared last; the choices above were taken from these values.
  view_.edit().test = {};
}

void CompareActions::testAll() { model_.send("test_all"); }

void CompareActions::setLayout(Layout layout) { view_.edit().layout = layout; }

void CompareActions::toggleBypass() {
  CompareUI& ui = view_.edit();
  ui.bypass = !ui.bypass;
  ui.abandonMatch();
}

void CompareActions::setDenoise(bool on) { view_.edit().denoise = on; }

void CompareActions::lookChosen(bool rec709) {
  const Look look = rec709 ? Look::Rec709 : Look::Log;
  const Comparison now = view_.now();
  if (look == now.look) return;
  LookOverrides& overrides = view_.looks()->overrides;
  // The preference decides whether the look is kept for every clip or only under this clip's
  // source.
  if (view_.settings()->lookForAllClips()) {
    overrides.setAll(look);
  } else {
    overrides.set(now.clip->source, look);
  }
}

void CompareActions::adjustAllClips() {
  QStringList sources;
  for (const Clip& clip : model_.state().items) sources << clip->source;
  view_.looks()->adjust.copy(view_.now().clip->source, sources);
}

QList<MenuRow> CompareActions::referenceRows() const {
  return referenceMenu(view_.now(), model_.state().items);
}

void CompareActions::chooseReference(const QString& id) {
  CompareUI& ui = view_.edit();
  // The offset belongs to the earlier reference. Choosing the same one again keeps it.
  if (std::exchange(ui.reference, id) != id) ui.refOffset = 0;
}

void CompareActions::shiftReference(int frames) {
  const Comparison now = view_.now();
  if (!now.reference) return;
  // With a reference of 240 frames, an offset of 235 moved by 10 stops at 240. The minimum of 1
  // keeps a range even for a clip that reports no frames.
  const int most = std::max(int(now.reference->frames), 1);
  view_.edit().refOffset = std::clamp(now.ui.refOffset + frames, -most, most);
}

void CompareActions::setLink(Link link, bool on) { view_.edit().setLink(link, on, view_.now().adjustment()); }

void CompareActions::linkAll() {
  // Each call takes its own snapshot, so a later link is set with the adjustment that the earlier
  // ones have left.
  for (const Link link : LINKS) setLink(link, true);
}

void CompareActions::setRightValue(Link link, double value) {
  RightPicture& right = view_.edit().right;
  if (link == Link::Iso) right.stops = value;
  if (link == Link::Temp) right.temp = value;
  if (link == Link::Tint) right.tint = value;
}

void CompareActions::slideZoom(Side side, double position) {
  // The slider is logarithmic: position 0 is a zoom of 1, position 1 is 2 and position -1 is 0.5.
  // No refresh here; endZoom() asks for it.
  view_.edit().framingOf(side).zoom = std::exp2(position);
}

void CompareActions::endZoom() { view_.refresh(); }

void CompareActions::setZoom(Side side, double zoom) {
  view_.edit().framingOf(side).zoom = zoom;
  view_.refresh();
}

void CompareActions::lookAt(QPointF location, const QRectF& picture) {
  view_.edit().framing.center = clampedToUnit(toPicture(location, picture));
  view_.refresh();
}

QRectF CompareActions::fittedRect(QSizeF space, double aspect) const {
  // Needs the namespace, since the bare name would find this method itself.
  return velmora::fittedRect(space, aspect);
}

void CompareActions::probeAt(Side side, QPointF location) {
  const ShownPicture shown = view_.now().shown(side);
  // Outside the picture the probe is emptied, so no old reading stays behind.
  view_.edit().probe = shown.covers(location) ? std::optional(toPicture(location, shown.rect)) : std::nullopt;
}

void CompareActions::endProbe() { view_.edit().probe.reset(); }

void CompareActions::drag(Side side, DragPhase phase, QPointF location, bool altHeld) {
  const Comparison now = view_.now();
  const bool split = now.ui.layout == Layout::Split;
  CompareUI& ui = view_.edit();
  // Picking takes the drag before the divider or the framing can. In the split the pin gets no
  // side, because both pictures share one pane.
  if (ui.picking) {
    const PinDrag drag{phase, location, altHeld, split ? std::nullopt : std::optional(side)};
    ui.pickersEdited(ui.pickers.pinGesture(drag, {now.shown(Side::Left), now.shown(Side::Right)}));
  } else if (split) {
    // In a pane 1200 points wide, x = 300 puts the divider at 0.25, and a pointer dragged out to
    // the left leaves it at 0.
    ui.divider = std::clamp(location.x() / now.geometry().paneSize().width(), 0.0, 1.0);
  } else if (phase == DragPhase::Ended) {
    recenter(side, location);
  }
}

void CompareActions::recenter(Side side, QPointF location) {
  const Comparison now = view_.now();
  ShownPicture shown = now.shown(side);
  // With no picture drawn the whole pane stands in for it, so that the location can still be
  // placed in the frame.
  if (shown.rect.isEmpty()) shown.rect = QRectF({}, now.geometry().paneSize());
  view_.edit().framingOf(side).center = shown.framePoint(location);
  view_.refresh();
}

void CompareActions::setPicking(bool on) { view_.edit().picking = on; }

void CompareActions::removePicker(int index) {
  CompareUI& ui = view_.edit();
  ui.pickersEdited(ui.pickers.remove(index));
  // While a match runs, the note is the one it writes at its steps.
  if (!ui.match.running()) ui.matchNote.clear();
}

// Removes the first one each time, so no index goes stale as the list shrinks, and the note is
// handled as for a single removal.
void CompareActions::clearPickers() {
  while (view_.edit().pickers.count() > 0) removePicker(0);
}

void CompareActions::startMatch() { view_.startMatch(); }

}  // namespace velmora
