/*
 * Words the figures of a single clip: progressMeter() while it is encoding, resultMeter() once
 * there is an output to measure. Both return empty content for a clip outside their case, and
 * small helpers return an empty text for a figure that can't be told yet. liveFPS() and the speed
 * texts are shared with the batch card, so both show a speed in the same way.
 */
#include "queue/content/clip_meter.h"

#include <QFileInfo>
#include <QLocale>
#include <cmath>

#include "model/formats.h"
#include "model/job_rules.h"

namespace velmora {
namespace {

// Before these shares of a clip are done, extrapolation is noise.
constexpr double TIME_KNOWN_AFTER = 0.03, SIZE_KNOWN_FROM = 0.05;
// In seconds.
constexpr double SPEED_KNOWN_AFTER = 1, SHORTEST_TIMED_JOB = 0.05, TENTHS_BELOW = 10;

QString speedText(const ClipItem& clip) {
  const std::optional<double> fps = liveFPS(clip);
  if (!fps) return {};
  return fpsText(*fps) + (clip.fps > 0 ? " · " + realTimeText(*fps / clip.fps) : QString());
}

QString headingText(const ClipItem& clip) {
  // An empty optional compares as less than 1, so this also covers an unknown size and makes the
  // dereference below valid. The progress limit keeps zero out of the division.
  if (clip.liveBytes < 1 || clip.progress < SIZE_KNOWN_FROM) return {};
  // 200 MB written at 0.25 projects 800 MB; against a source of 1000 MB that is 20% smaller. A
  // saving under 1%, or a growth, is left unsaid.
  const auto projected = qint64(*clip.liveBytes / clip.progress);
  const double saving = clip.bytes > 0 ? (1 - double(projected) / clip.bytes) * 100 : 0;
  return "heading for about " + size(projected) +
         (saving >= 1 ? QString::asprintf(", %.0f%% smaller", saving) : QString());
}

QString tookText(const ClipItem& clip) {
  if (clip.status != ClipStatus::Done || clip.elapsed <= SHORTEST_TIMED_JOB) return {};
  // Short jobs keep a decimal, such as "8.4 s"; from 10 s on the clock format takes over.
  const QString time =
      clip.elapsed < TENTHS_BELOW ? QString::asprintf("%.1f s", clip.elapsed) : clockText(clip.elapsed);
  return "took " + time + " · " + fpsText(clip.frames / clip.elapsed);
}

}  // namespace

std::optional<double> liveFPS(const ClipItem& clip) {
  if (clip.fpsNow > 0.0) return clip.fpsNow;
  // Without a current rate, the average since the start serves: 0.2 of 500 frames in 4 s is 25
  // fps. The first second is left out because so short a time gives a wild average.
  const double done = clip.progress * clip.frames;
  if (clip.elapsed > SPEED_KNOWN_AFTER && done > 0) return done / clip.elapsed;
  return std::nullopt;
}

QString fpsText(double fps) { return QString::number(std::llround(fps)) + " fps"; }

QString realTimeText(double factor) { return QString::asprintf("%.1f× real time", factor); }

ProgressMeter progressMeter(const ClipItem& clip, bool paused) {
  if (clip.status != ClipStatus::Encoding) return {};
  const QLocale locale;
  const double progress = clip.progress;
  // The time left assumes the pace so far: 0.25 done after 60 s leaves 0.75 × 60 / 0.25 = 180 s.
  // Its threshold also rules out dividing by zero at the start.
  return {.shown = true,
          .fraction = progress,
          .percent = percentText(progress),
          .frame = "frame " + locale.toString(qint64(progress * clip.frames)) + " of " +
                   locale.toString(clip.frames),
          .paused = paused,
          .speed = paused ? "paused" : speedText(clip),
          .elapsed = clockText(clip.elapsed) + " elapsed",
          .left = progress > TIME_KNOWN_AFTER
                      ? "about " + clockText((1 - progress) * clip.elapsed / progress) + " left"
                      : QString(),
          .written = clip.liveBytes >= 1 ? size(*clip.liveBytes) + " written" : QString(),
          .heading = headingText(clip),
          .activity = resizeTarget(clip) ? "Resizing in RAW, checking frames as they’re written"
                                         : "Checking every frame as it’s written"};
}

ResultMeter resultMeter(const ClipItem& clip) {
  if (!clip.previous() || clip.outputBytes < 1 || clip.bytes < 1) return {};
  // The share of the source that remains: 0.6 reads "40% smaller" and 1.25 "25% larger". The check
  // above guarantees a divisor of at least 1.
  const double ratio = double(clip.outputBytes) / clip.bytes;
  const bool grew = ratio > 1;
  // The result is comparable only if the output is on disk at this moment, so each call for a clip
  // above the original level may touch the file system.
  return {.shown = true,
          .ratio = ratio,
          .sizes = size(clip.bytes) + " → " + size(clip.outputBytes),
          .change = QString::asprintf("%.0f%% %s", std::abs(1 - ratio) * 100, grew ? "larger" : "smaller"),
          .grew = grew,
          .took = tookText(clip),
          .comparable = clip.profile != ORIGINAL_LEVEL && QFileInfo::exists(clip.output)};
}

}  // namespace velmora
