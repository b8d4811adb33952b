/*
 * Turns a clip and the engine settings into one argument list. A rewrap has a short form of its
 * own and returns early. Other jobs become a convert whose quality options are fixed for the
 * original level and otherwise come from the level's table entry; the resize and format helpers
 * return an empty list when the job asks for no such change, so their results can be appended
 * unconditionally.
 */
#include "jobs/command_line.h"

#include <algorithm>

#include "model/job_rules.h"
#include "platform/processes.h"

namespace velmora {
namespace {

constexpr int MOST_WORKERS = 16;

QStringList levelOptions(const ProfileSpec& level) {
  QStringList options;
  if (!level.weights.isEmpty()) options << "--weights" << level.weights;
  // A camera level is passed by its id and its target is ignored. A level with neither a camera
  // nor a positive target adds no option here.
  if (level.camera) {
    options << "--camera-level" << level.id;
  } else if (level.target > 0) {
    options << "--target-ratio" << QString::number(level.target);
  }
  return options;
}

QStringList resizeOptions(const ClipItem& job) {
  const std::optional<QSize> size = resizeTarget(job);
  if (!size) return {};
  return {"--resize", QString::number(size->width()), QString::number(size->height())};
}

QStringList formatOptions(const ClipItem& job) {
  const QString change = formatChange(job);
  // Any other value, including an empty one, means that the codec and tags are left unmentioned.
  if (change != FORMAT_R3D && change != FORMAT_NEV) return {};
  return {"--codec", change == FORMAT_R3D ? CODEC_R3D : CODEC_NRAW, "--tags", change};
}

// A level that this version does not know is compressed at the finest one.
const ProfileSpec& levelOf(const ClipItem& job) {
  const ProfileSpec* level = findById(PROFILE_SPECS, job.profile);
  return level ? *level : VISIBLE_PROFILES.first();
}

}  // namespace

// With 24 cores this gives 16; a count of 0 still gives one worker.
int engineWorkers() { return std::clamp(physicalCores(), 1, MOST_WORKERS); }

QStringList engineArguments(const ClipItem& job, const QString& output, const QString& report,
                            const EngineSettings& settings) {
  if (isRewrap(job)) {
    return {"rewrap",   job.source, output, "--codec", job.codec.isEmpty() ? CODEC_NRAW : job.codec,
            "--report", report};
  }

  const QStringList runOptions = {"--threads",     QString::number(settings.workers),
                                  "--verify-mode", settings.verifyMode,
                                  "--report",      report};
  QStringList arguments = {"convert", job.source, output};
  if (job.profile == ORIGINAL_LEVEL) {
    // These values are fixed, so levelOf() and its weights, camera and target options play no part
    // for this level.
    arguments << QStringList{"--qp", "3", "--rp", "12", "--target-ratio", "1.0"};
    arguments << runOptions << formatOptions(job) << resizeOptions(job);
  } else {
    const ProfileSpec& level = levelOf(job);
    arguments << "--qp" << QString::number(level.qp) << "--rp" << QString::number(level.rp);
    arguments << runOptions << levelOptions(level) << resizeOptions(job) << formatOptions(job);
  }
  // Sent only to switch the guard off, and for both kinds of convert; a rewrap has returned by
  // now.
  if (!settings.detailGuard) arguments << "--no-fidelity-guard";
  return arguments;
}

}  // namespace velmora
