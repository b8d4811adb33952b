/*
 * Runs the compare window as a loop: signals from the player, runner, scopes, settings and looks,
 * as well as edit(), start a zero-delay timer, whose update() compares a fresh snapshot with the
 * last one and reacts to the differences. The stage switches between playback and comparing. A
 * pair of pictures is requested through refresh(), which waits for a pause in the changes before
 * doRefresh() loads it. An exposure match rides on the same loop, taking one step for each
 * up-to-date pair.
 */
#include "compare/compare_view.h"

#include <cmath>

namespace velmora {
namespace {

using namespace std::chrono_literals;

constexpr auto REFRESH_DELAY = 50ms, RESIZE_DELAY = 300ms, SETTLE_DELAY = 350ms;
// Lets a new window find its size before the first pair is decoded.
constexpr auto OPENING_DELAY = 200ms;
constexpr int PLAYER_WIDTH = 1600;   // pixels
constexpr double LAYOUT_JITTER = 1;  // points

// Starting a timer that already runs restarts it, so a burst of starts leads to one call of
// `work`, a full delay after the last.
template <typename Work>
void prepare(QTimer& timer, std::chrono::milliseconds delay, Work work) {
  timer.setSingleShot(true);
  timer.setInterval(delay);
  timer.callOnTimeout(work);
}

// What the scope is drawn from.
auto scopeInput(const Comparison& moment) {
  const QImage& picture = moment.comparing() ? moment.pictures.after : moment.playback.image;
  const CompareOptions& options = moment.options;
  // The cache key stands for the picture's contents, which spares a comparison of pixels at each
  // update.
  return std::tuple(options.scopesOn, options.scopeKind, options.scopeSource, picture.cacheKey());
}

// What a new pair must answer, of the things that take effect as they change.
auto pairInput(const Comparison& moment) {
  // Zoom and centre are left out, since the actions call refresh() for them when the gesture ends.
  const CompareUI& ui = moment.ui;
  return std::tuple(moment.stored, ui.bypass, ui.denoise, ui.layout, ui.right, ui.refOffset,
                    moment.reference ? moment.reference->id : QString());
}

}  // namespace

CompareView::CompareView(TamberModel& model, Looks& looks, QSettings& store)
    : model_(model),
      looks_(looks),
      settings_(store),
      runner_(looks.luts, store),
      player_(looks.luts),
      actions_(*this, model) {
  // Fires once control is back in the event loop, so several signals within one event cost a
  // single update.
  prepare(updateWork_, 0ms, [this] { update(); });
  prepare(refreshWork_, REFRESH_DELAY, [this] { doRefresh(); });
  prepare(resizeWork_, RESIZE_DELAY, [this] { refresh(); });
  prepare(settleWork_, SETTLE_DELAY, [this] { settled(); });

  const auto observe = [this](auto* source, auto signal) {
    connect(source, signal, &updateWork_, qOverload<>(&QTimer::start));
  };
  observe(&runner_, &CompareRunner::changed);
  observe(&player_, &FramePlayer::changed);
  observe(&scopes_, &ScopeModel::changed);
  observe(&settings_, &CompareSettings::changed);
  observe(&looks, &Looks::changed);
  connect(&model, &TamberModel::stateChanged, this, &CompareView::readQueue);
  // picturesCurrent() is false as long as the runner has a problem, so a running match would wait
  // for a step that cannot come.
  connect(&runner_, &CompareRunner::failed, this, [this] { edit().abandonMatch(); });
}

Comparison CompareView::now() const {
  const TamberState& state = model_.state();
  // A clip cannot be its own reference; choosing it counts as having none.
  const Clip reference =
      ui_.reference.isEmpty() || ui_.reference == clipID_ ? nullptr : model_.clip(ui_.reference);
  Comparison moment{.clip = clip_,
                    .queued = queued_,
                    .reference = reference,
                    .files = files_,
                    .menus = {state.profiles, state.resolutions},
                    .ui = ui_,
                    .options = settings_.options(),
                    .stored = looks_.adjust.values(clip_->source),
                    .look = looks_.overrides.look(clip_->source),
                    .ownLUT = !looks_.luts.name(cameraLog(reference ? *reference : *clip_)).isEmpty(),
                    .playback = {player_.image(), player_.frame(), player_.target(), player_.count(),
                                 player_.playing(), player_.problem()},
                    .pictures = runner_.pictures(),
                    .busy = runner_.busy(),
                    .problem = runner_.problem(),
                    .scope = scopes_.image(),
                    .scopeOverlay = scopes_.overlay()};
  if (!moment.problem.isEmpty()) {
    // They are those of an earlier frame than the labels name.
    moment.pictures.frameBytes.reset();
    moment.pictures.diffStats.reset();
    moment.pictures.areaStats.clear();
  }
  return moment;
}

// The timer fires only after the current event, so changes that the caller makes through the
// reference are seen even though the start comes first.
CompareUI& CompareView::edit() {
  updateWork_.start();
  return ui_;
}

void CompareView::switchClip(const QString& id) {
  if (id == clipID_) return;
  // Everything that belongs to the old clip is stopped first, or its pending frame could be asked
  // of the new one.
  player_.close();
  runner_.reset();
  settleWork_.stop();
  pendingFrame_.reset();

  clipID_ = id;
  // The empty clip makes sure that nothing of the old one remains if the new id is not in the tab.
  clip_ = makeClip({});
  readQueue();
  ui_ = ui_.switchedTo(*clip_);
  // A clip that is not in the tab yet is opened by react() when it turns up.
  if (queued_) begin();
  // The switch is no change to react to, and the new window must not open on empty panels.
  seen_ = now();
  updateScopes(seen_);
  panels_.show(seen_);
}

void CompareView::begin() {
  const Comparison moment = now();
  runner_.setLook(moment.look);
  runner_.setCameraLog(cameraLog(*clip_));
  // The player gets its look, log, adjustment and width before it opens the clip, so that the
  // first frame is asked for with them.
  player_.setLook(moment.look);
  player_.setCameraLog(cameraLog(*clip_));
  player_.setAdjustment(moment.adjustment());
  player_.setWidth(PLAYER_WIDTH);
  player_.open(clip_->source, int(clip_->frames), clip_->fps);
  player_.show(startFrame(*clip_));
  settled();
  // settled() may have started this timer with the short delay; this start replaces it with the
  // longer one.
  refreshWork_.start(OPENING_DELAY);
}

void CompareView::readQueue() {
  const Clip current = model_.clip(clipID_);
  queued_ = current != nullptr;
  // Compares pointers: the files are looked for again only when the model holds another copy of
  // the clip. If the clip has left, the last copy stays.
  if (current && current != clip_) {
    clip_ = current;
    lookForFiles();
  }
  strip_.update(model_.state(), clipID_);
  updateWork_.start();
}

// Only when it matters, not for every frame played: the files may be on a slow drive.
void CompareView::lookForFiles() {
  files_ = FilesOnDisk::of(*clip_);
  updateWork_.start();
}

void CompareView::setViewer(QSizeF size, double screenScale) {
  const QSizeF change = size - ui_.viewer;
  // Measured from the last size accepted, so slow drift is not lost: from 800 points, 800.6 is
  // ignored, but 801.2 is taken.
  const bool jitter = std::abs(change.width()) <= LAYOUT_JITTER && std::abs(change.height()) <= LAYOUT_JITTER;
  if (jitter && screenScale == ui_.screenScale) return;
  edit().viewer = size;
  ui_.screenScale = screenScale;
  resizeWork_.start();
}

// A reaction that changes the state again schedules the next round through edit().
void CompareView::update() {
  // `seen_` is replaced before reacting, so whatever a reaction changes shows up as a difference
  // in the next round.
  const Comparison before = std::exchange(seen_, now());
  react(before, seen_);
  // Comes after react(), which may just have asked for a new pair; the match must not read the old
  // one.
  if (ui_.match.running() && picturesCurrent()) matchStep();
  // Takes a new snapshot, since the steps above may have changed the state.
  panels_.show(now());
}

void CompareView::react(const Comparison& before, const Comparison& after) {
  if (!before.hasClip() && after.hasClip()) begin();
  if (before.look != after.look) {
    runner_.setLook(after.look);
    player_.setLook(after.look);
  }
  player_.setAdjustment(after.adjustment());
  if (pairInput(before) != pairInput(after)) refresh();
  // New test settings point to another counterpart. If there is none for this frame, the window
  // falls back to playback.
  if (before.ui.test != after.ui.test && !compareTarget()) backToPlayback();
  if (before.clip != after.clip) followCounterpart(before, after);
  if (scopeInput(before) != scopeInput(after)) updateScopes(after);
}

void CompareView::followCounterpart(const Comparison& before, const Comparison& after) {
  const TestRender& test = after.clip->test;
  // A finished test is shown at once only if it is of the frame that the player is on; settled()
  // also holds back during playback.
  if (test != before.clip->test && test.state == TestState::Ready && test.frame == after.playback.target)
    settled();
  if (before.counterpart() != after.counterpart()) refresh();
}

bool CompareView::compareTarget() {
  // Must come first, because now() copies `files_` into the snapshot that is asked for the
  // counterpart.
  lookForFiles();
  if (!now().choices().compressed(player_.target())) return false;
  edit().stage = Stage::Compare;
  refresh(player_.target());
  return true;
}

void CompareView::backToPlayback() {
  // Otherwise a settle that is still waiting would switch back to comparing shortly afterwards.
  settleWork_.stop();
  edit().stage = Stage::Choose;
}

void CompareView::settled() {
  if (!player_.playing()) compareTarget();
}

void CompareView::settleSoon() { settleWork_.start(); }

void CompareView::refresh(std::optional<int> frame) {
  // refresh(120) followed by a plain refresh() still loads frame 120.
  if (frame) pendingFrame_ = frame;
  refreshWork_.start(REFRESH_DELAY);
}

void CompareView::doRefresh() {
  // Taken before the stage is checked, so a frame wanted before a return to playback is dropped
  // and cannot surface later.
  const std::optional<int> wanted = std::exchange(pendingFrame_, std::nullopt);
  if (ui_.stage != Stage::Compare) return;
  lookForFiles();
  const Comparison moment = now();
  const int frame = wanted.value_or(moment.comparedFrame());
  if (!moment.choices().compressed(frame)) return backToPlayback();

  edit().comparedFrame = frame;
  for (const Side side : {Side::Left, Side::Right}) {
    double& zoom = ui_.framingOf(side).zoom;
    // Raises the zoom to at least the fitting one: if that is 0.4, a zoom of 0 becomes 0.4, while
    // 1 stays.
    zoom = std::max(zoom, moment.geometry().fitZoom());
  }
  // `moment` predates the new frame and zoom, so the request is built from a fresh snapshot.
  runner_.load(*now().request());
}

void CompareView::updateScopes(const Comparison& moment) {
  const CompareOptions& options = moment.options;
  if (!options.scopesOn) return;
  if (!moment.comparing()) return scopes_.updatePlayer(options.scopeKind, moment.playback.image);
  // Empty pixels stand for the side that is not wanted; with both wanted, neither is empty.
  scopes_.update(options.scopeKind,
                 options.scopeSource == ScopeSource::Right ? ScopePixels() : moment.pictures.pixA,
                 options.scopeSource == ScopeSource::Left ? ScopePixels() : moment.pictures.pixB);
}

bool CompareView::picturesCurrent() const {
  // A timer that still waits counts as pending too, since its request has not reached the runner.
  const bool pending = refreshWork_.isActive() || resizeWork_.isActive() || runner_.busy();
  return ui_.stage == Stage::Compare && !pending && runner_.problem().isEmpty();
}

void CompareView::startMatch() {
  if (ui_.match.running() || !now().matchReading()) return;
  // The right picture's ISO has no effect while adjustments are off.
  edit().bypass = false;
  ui_.matchNote = ui_.match.startMatch();
  if (!picturesCurrent()) refresh();
}

void CompareView::matchStep() {
  const std::optional<MatchReading> reading = now().matchReading();
  if (!reading) return;
  const ExposureMatch::Step step = edit().match.matchStep(*reading);
  ui_.matchNote = step.note;
  // New stops change pairInput(), so the next update requests a pair, and its arrival brings the
  // next step.
  if (step.stops) ui_.right.stops = step.stops;
}

}  // namespace velmora
