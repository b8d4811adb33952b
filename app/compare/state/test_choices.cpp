/*
 * Works out which settings a clip would be tested with, and which compressed file shows them. A
 * pick that is set wins over the clip's own value, and unlessQueued() leaves equal ones unset, so
 * TestSettings::of() gives differences only. File types go through resolved() before they are
 * compared with the source's. compressed() looks for a ready test render first and then for the
 * finished file, and counts either only if FilesOnDisk saw it.
 */
#include "compare/state/test_choices.h"

#include <QFileInfo>

#include "model/job_rules.h"

namespace velmora {
namespace {

constexpr int LEAST_RESIZABLE_WIDTH = 5040;

QString resolved(const QString& format, const ClipItem& clip) {
  return format == SAME ? sourceFormat(clip) : format;
}

bool exists(const QString& path) { return !path.isEmpty() && QFileInfo::exists(path); }

}  // namespace

TestSettings TestSettings::of(const ClipItem& clip) {
  const TestRender& test = clip.test;
  if (test.state != TestState::Ready) return {};
  return {unlessQueued(test.profile.value_or(clip.profile), clip.profile),
          unlessQueued(resolved(test.format.value_or(clip.format), clip), TestChoices::queueFormat(clip)),
          unlessQueued(test.resolution.value_or(clip.resolution), clip.resolution)};
}

FilesOnDisk FilesOnDisk::of(const ClipItem& clip) {
  return {exists(clip.test.output.value_or("")), clip.previous() && exists(clip.output)};
}

QString TestChoices::queueFormat(const ClipItem& clip) { return resolved(clip.format, clip); }

bool TestChoices::queueSettings() const {
  return level() == clip_.profile && format() == queueFormat(clip_) && resolution() == clip_.resolution;
}

bool TestChoices::converts() const { return format() != sourceFormat(clip_); }

bool TestChoices::canResize() const {
  // A width of exactly 5040 passes. With a single entry in the menu there is no other size to
  // pick.
  return menus_.resolutions.size() > 1 && clip_.width >= LEAST_RESIZABLE_WIDTH;
}

QList<QualityChoice> TestChoices::levelsFor() const {
  QList<QualityChoice> levels = menus_.profiles;
  // Taken out first and put back only for a conversion, so the level is there at most once, and
  // not when it would change nothing.
  levels.removeIf([](const QualityChoice& level) { return level.id == ORIGINAL_LEVEL; });
  if (converts()) levels.prepend({.id = ORIGINAL_LEVEL, .code = "VL-FS", .title = "File type only"});
  return levels;
}

std::optional<QualityChoice> TestChoices::levelChoice() const {
  const QList<QualityChoice> levels = levelsFor();
  const QualityChoice* found = findById(levels, level());
  // Copied out, because the pointer leads into the local list.
  return found ? std::optional(*found) : std::nullopt;
}

bool TestChoices::hasExport() const {
  return clip_.previous() && clip_.profile != ORIGINAL_LEVEL && files_.output;
}

bool TestChoices::testFor(int frame) const {
  const TestRender& test = clip_.test;
  // Settings that the test left unset fall back to the clip's present values, so a later change in
  // the queue can end the match.
  return test.state == TestState::Ready && test.frame == frame && !testIsStale(clip_) &&
         test.profile.value_or(clip_.profile) == level() &&
         resolved(test.format.value_or(clip_.format), clip_) == format() &&
         test.resolution.value_or(clip_.resolution) == resolution() && files_.test;
}

std::optional<Counterpart> TestChoices::compressed(int frame) const {
  if (testFor(frame)) {
    const TestRender& test = clip_.test;
    // Counted from the test's first frame: with a start of 100, frame 112 is frame 12 of the test
    // file. Without a start it is frame 0.
    return Counterpart{test.output.value_or(""), int(frame - test.start.value_or(frame)), "Test render"};
  }
  if (hasExport() && queueSettings()) return Counterpart{clip_.output, frame, "Compressed"};
  return std::nullopt;
}

std::optional<QString> unlessQueued(const QString& choice, const QString& queued) {
  return choice == queued ? std::nullopt : std::optional(choice);
}

bool beingTested(const ClipItem& clip) {
  return clip.test.state == TestState::Queued || clip.test.state == TestState::Running;
}

int startFrame(const ClipItem& clip) {
  const bool tested = beingTested(clip) || clip.test.state == TestState::Ready;
  // A clip of 101 frames without a tested frame opens at 50.
  return int(tested && clip.test.frame ? *clip.test.frame : clip.frames / 2);
}

CameraLog cameraLog(const ClipItem& clip) {
  return clip.thumbLog.value_or(clip.codec == CODEC_R3D ? CameraLog::Log3G10 : CameraLog::NLog);
}

}  // namespace velmora
