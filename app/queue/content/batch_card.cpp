/*
 * Counts a running batch's figures from one snapshot and words them for the card. Finished clips
 * give the totals and a mean speed, the clip being encoded is added on top, and frame counts give
 * the fraction. batchCard() turns these numbers into text; batchFraction() needs just the fraction
 * and can fall back on the clock. Nothing is kept between calls.
 */
#include "queue/content/batch_card.h"

#include "model/formats.h"
#include "queue/content/clip_meter.h"

namespace velmora {
namespace {

constexpr double SHORTEST_TELLING_JOB = 0.5;  // seconds
const QString NOT_KNOWN_YET = QStringLiteral("…");

struct BatchLive {
  qsizetype index = 0, count = 0;
  double fraction = 0;
  qint64 written = 0, saved = 0;
  std::optional<double> fps, realtime;
};

// Averages the clips' own rates, unweighted by length: 100 frames in 2 s and 300 in 10 s give (50
// + 30) / 2 = 40 fps. Skipping very short jobs also keeps a zero time out of the division.
std::optional<double> meanSpeed(const ClipList& finished) {
  double sum = 0;
  int count = 0;
  for (const Clip& clip : finished) {
    if (clip->elapsed < SHORTEST_TELLING_JOB) continue;
    sum += clip->frames / clip->elapsed;
    ++count;
  }
  return count > 0 ? std::optional(sum / count) : std::nullopt;
}

void addCurrent(BatchLive& live, const ClipItem& current) {
  const qint64 written = current.liveBytes.value_or(0);
  ++live.index;
  live.written += written;
  // Compares what was written with the part of the source already read: 1000 MB at 0.5 with 300 MB
  // written saves 200 MB. A clip that grows counts as zero, not as a loss.
  live.saved += std::max<qint64>(0, qint64(current.progress * current.bytes) - written);
  // Until the current clip has a speed of its own, the mean of the finished clips stands, and the
  // real-time factor below uses it too.
  if (const std::optional<double> fps = liveFPS(current)) live.fps = fps;
  if (live.fps && current.fps > 0) live.realtime = *live.fps / current.fps;
}

std::optional<BatchLive> batchLive(const QueueFacts& facts) {
  if (!facts.running) return std::nullopt;
  // Finished and encoding clips belong to the batch even when they are not selected, so the total
  // doesn't depend on their check boxes.
  const ClipList batch = clipsWhere(facts.state.items, [](const ClipItem& clip) {
    return clip.selected || clip.status == ClipStatus::Encoding || clip.status == ClipStatus::Done;
  });
  if (batch.isEmpty()) return std::nullopt;
  const ClipList finished = clipsWith(batch, ClipStatus::Done),
                 encoding = clipsWith(batch, ClipStatus::Encoding);

  BatchLive live{.index = finished.size(),
                 .count = batch.size(),
                 .written = totalOf(finished, &ClipItem::outputBytes),
                 .fps = meanSpeed(finished)};
  for (const Clip& clip : finished) live.saved += std::max<qint64>(0, clip->bytes - clip->outputBytes);
  if (!encoding.isEmpty()) addCurrent(live, *encoding.first());

  // Progress goes by frames, not clips: 100 finished frames and half of a 300-frame clip make 250
  // of 400, or 0.625. With no frames at all the fraction stays 0.
  double doneFrames = totalOf(finished, &ClipItem::frames);
  for (const Clip& clip : encoding) doneFrames += clip->progress * clip->frames;
  if (const qint64 frames = totalOf(batch, &ClipItem::frames); frames > 0)
    live.fraction = doneFrames / frames;
  return live;
}

Readout speedReadout(const BatchLive& live, bool paused) {
  if (paused) return {"Paused", "Resume to continue"};
  return {live.fps ? fpsText(*live.fps) : NOT_KNOWN_YET,
          live.realtime ? realTimeText(*live.realtime) : QString()};
}

}  // namespace

BatchCardContent batchCard(const QueueFacts& facts) {
  const std::optional<BatchLive> live = batchLive(facts);
  if (!live) return {};
  const TamberState& state = facts.state;
  const QString position =
      live->count == 1 ? "1 clip" : QString("Clip %1 of %2").arg(live->index).arg(live->count);
  const QString share = percentText(live->fraction) + " of the batch";
  return {
      .shown = true,
      .name = position + ", " + share,
      .position = position,
      .fraction = live->fraction,
      .share = share,
      .speed = speedReadout(*live, state.paused),
      .timeLeft = {state.eta ? clockText(*state.eta) : NOT_KNOWN_YET, clockText(state.elapsed) + " elapsed"},
      .written = {size(live->written), live->saved > 0 ? size(live->saved) + " saved so far" : QString()}};
}

std::optional<double> batchFraction(const QueueFacts& facts) {
  if (const std::optional<BatchLive> live = batchLive(facts)) return live->fraction;
  const TamberState& state = facts.state;
  // Reached when no clip counts towards the batch, or nothing runs. Time then stands in for
  // frames: 30 s elapsed with 90 s left gives 0.25.
  if (!facts.running || !state.eta || state.elapsed + *state.eta <= 0) return std::nullopt;
  return state.elapsed / (state.elapsed + *state.eta);
}

}  // namespace velmora
