/*
 * Runs one engine process per open clip and shows its frames from a cache. A request goes out
 * through send, its answer comes to receive, and a background job reads the file, applies the LUT
 * and hands the picture to pictureRead. While playing, ticks follow the elapsed time and frames
 * are fetched ahead; while paused, the target alone is fetched. The generation number tells
 * pictures made with the current look and adjustment from older ones. No request is sent until the
 * engine has reported its frame count.
 */
#include "compare/engine/frame_player.h"

#include <algorithm>
#include <cmath>

#include "compare/engine/engine_answers.h"
#include "looks/background.h"
#include "platform/backend_error.h"
#include "platform/paths.h"

namespace velmora {
namespace {

constexpr std::chrono::milliseconds TICK{1000 / 30};
// Playback asks for a few frames ahead of the clock, spaced so that a slow engine still keeps up.
constexpr int PREFETCH_FRAMES = 6, MOST_IN_FLIGHT = 4;
constexpr double PREFETCH_SPACING_SECONDS = 0.15;

}  // namespace

FramePlayer::FramePlayer(const LUTStore& luts, QString engine) : luts_(luts), executable_(std::move(engine)) {
  ticker_.setTimerType(Qt::PreciseTimer);
  connect(&ticker_, &QTimer::timeout, this, &FramePlayer::tick);
  connect(&luts, &LUTStore::changed, this, &FramePlayer::invalidate);
}

FramePlayer::~FramePlayer() { stopEngine(); }

void FramePlayer::setAdjustment(const Adjustment& adjustment) {
  if (std::exchange(adjustment_, adjustment) != adjustment) invalidate();
}

void FramePlayer::setLook(Look look) {
  if (std::exchange(look_, look) != look) invalidate();
}

void FramePlayer::open(const QString& path, int frames, double fps) {
  if (engine_) return;
  count_ = std::max(frames, 1);
  fps_ = fps > 1 ? fps : DEFAULT_FPS;
  try {
    folder_ = temporaryRoot() + "/VelmoraPlayer-" + newFileTag();
    makeFolder(folder_);
    engine_ = std::make_unique<PictureEngine>(executable_, QStringList{"player", path});
    connect(engine_.get(), &PictureEngine::answered, this, &FramePlayer::receive);
    connect(engine_.get(), &PictureEngine::ended, this, [this] { fail("Playback stopped."); });
  } catch (const BackendError& error) {
    return fail("Playback couldn’t start: " + error.message());
  }
  emit changed();
}

void FramePlayer::show(int frame) {
  target_ = clamp(frame);
  wantTarget();
  emit changed();
}

void FramePlayer::step(int offset) {
  ticker_.stop();
  show(frame_ + offset);
}

void FramePlayer::play() {
  if (count_ < 2 || !engine_) return;
  if (target_ >= count_ - 1) target_ = 0;
  playFrom_ = target_;
  // One less than the start, so that the start frame itself counts as not yet shown.
  playedUpTo_ = target_ - 1;
  sincePlay_.start();
  ticker_.start(TICK);
  prefetch();
  emit changed();
}

// Stepping by zero returns the target to the frame on screen, which may lag behind the clock.
void FramePlayer::pause() { step(0); }

void FramePlayer::close() {
  stopEngine();
  cache_.clear();
  image_ = {};
  frame_ = target_ = 0;
  problem_.clear();
  emit changed();
}

int FramePlayer::clamp(double frame) const {
  return int(std::clamp(frame, 0.0, std::max(count_ - 1.0, 0.0)));
}

// From frame 10 at 24 fps, 500 ms give 10 + 12 = 22; a part of a frame is cut off.
int FramePlayer::clock() const { return clamp(playFrom_ + double(sincePlay_.elapsed()) / 1000 * fps_); }

int FramePlayer::inFlight() const {
  return int(std::ranges::count_if(requests_, [](const auto& entry) { return !entry.second.answered; }));
}

// Requests under way are left to finish; their older generation keeps their pictures out of the
// cache.
void FramePlayer::invalidate() {
  cache_.clear();
  ++generation_;
  wantTarget();
}

void FramePlayer::wantTarget() {
  targetOwed_ = true;
  if (!playing()) serveTarget();
}

void FramePlayer::keepEngineBusy() { playing() ? prefetch() : serveTarget(); }

// While paused the engine gets one request at a time, so frames that were scrubbed past are never decoded.
void FramePlayer::serveTarget() {
  if (!targetOwed_) return;
  if (cache_.contains(target_)) {
    display(target_, cache_.at(target_));
    targetOwed_ = false;
  } else if (requests_.contains(target_)) {
    // A request of an older generation does not settle the target. It stays owed until pictureRead
    // has removed that request and calls here again.
    targetOwed_ = requests_.at(target_).generation != generation_;
  } else if (counted_ && inFlight() == 0) {
    send(target_);
    targetOwed_ = false;
  }
}

void FramePlayer::prefetch() {
  if (!counted_) return;
  const int now = clock();
  // At 24 fps this is 3.6 frames, rounded to 4, so the six candidates reach 20 frames ahead of the
  // clock.
  const double spacing = std::max(std::round(fps_ * PREFETCH_SPACING_SECONDS), 1.0);
  for (int i = 0; i < PREFETCH_FRAMES && inFlight() < MOST_IN_FLIGHT; ++i) {
    const int frame = clamp(now + i * spacing);
    if (!cache_.contains(frame) && !requests_.contains(frame)) send(frame);
  }
}

void FramePlayer::send(int frame) {
  const PictureFile file(folder_ + QString("/f%1.bmp").arg(frame));
  QDir().mkpath(folder_);  // in case something has tidied the temporary files away
  // emplace keeps an existing entry, so callers first check that the frame has none. They also
  // wait for counted_, which implies that engine_ exists.
  requests_.emplace(frame, Request{file, generation_});
  engine_->request({QString::number(frame), file.path(), QString::number(width_),
                    realField(adjustment_.stops), realField(adjustment_.temp), realField(adjustment_.tint)});
}

void FramePlayer::receive(const QByteArray& line) {
  const PlayerAnswer answer = PlayerAnswer::parse(line);
  if (answer.frames) return setCount(*answer.frames);
  const auto request = answer.frame ? requests_.find(*answer.frame) : requests_.end();
  if (request == requests_.end() || request->second.answered) return;

  log_ = answer.log.value_or(log_);
  if (answer.error) {
    problem_ = QString("Couldn’t decode frame %1: ").arg(*answer.frame + 1) + *answer.error;
    requests_.erase(request);
  } else {
    readPicture(request->first, request->second);
  }
  keepEngineBusy();
  emit changed();
}

void FramePlayer::setCount(int frames) {
  count_ = std::max(frames, 1);
  counted_ = true;
  target_ = clamp(target_);
  keepEngineBusy();
  emit changed();
}

void FramePlayer::readPicture(int frame, Request& request) {
  // Set before the file is read, so that the engine can take the next request meanwhile.
  request.answered = true;
  const auto read = [file = request.file, lut = luts_.table(look_, log_)] {
    return lut ? lut->apply(file.take()) : file.take();
  };
  // Owned by the engine, so that nothing arrives from a clip that has been closed.
  runInBackground(*engine_, read, [this, frame, generation = request.generation](const QImage& picture) {
    pictureRead(frame, picture, generation);
  });
}

void FramePlayer::pictureRead(int frame, const QImage& picture, int generation) {
  // Removed first, so that serveTarget can ask for the same frame again if this picture is
  // outdated.
  requests_.erase(frame);
  if (!picture.isNull()) {
    if (generation == generation_) cache_.insert(frame, picture, frame_);
    if (isDue(frame, generation)) {
      display(frame, picture);
      problem_.clear();
    }
  }
  if (!playing()) serveTarget();
  emit changed();
}

bool FramePlayer::isDue(int frame, int generation) const {
  // While playing, frames already passed are refused and frames ahead of the clock wait in the
  // cache. While paused, the first picture is shown whatever its number.
  if (playing()) return frame > playedUpTo_ && frame <= clock();
  return image_.isNull() || (frame == target_ && generation == generation_);
}

void FramePlayer::display(int frame, const QImage& picture) {
  image_ = picture;
  frame_ = playedUpTo_ = frame;
}

void FramePlayer::tick() {
  target_ = clock();
  if (target_ == count_ - 1) {
    // wantTarget serves the target only when not playing, so the ticker has to stop first; the
    // last frame is then shown even if it arrives late.
    ticker_.stop();
    wantTarget();
  } else {
    // With 10 and 14 cached and the clock at 13, frame 10 is shown, unless playback has already
    // reached it.
    if (const auto due = cache_.lastUpTo(target_); due && *due > playedUpTo_) display(*due, cache_.at(*due));
    prefetch();
  }
  emit changed();
}

void FramePlayer::fail(const QString& problem) {
  stopEngine();
  target_ = frame_;
  problem_ = problem;
  emit changed();
}

void FramePlayer::stopEngine() {
  ticker_.stop();
  // The engine goes first because the background reads belong to it; clearing the requests then
  // lets go of their files before the folder is removed.
  engine_.reset();
  requests_.clear();
  counted_ = targetOwed_ = false;
  if (!folder_.isEmpty()) removeEntry(std::exchange(folder_, {}));
}

}  // namespace velmora
