/*
 * Turns a snapshot into the save step or, for a running batch, into three short texts that sum up
 * the settings. saveStep sets the expected size of planClips against the drive figures of the
 * preflight, while lockedSteps reads the chosen settings alone. Both use folderName, so the folder
 * reads the same in either.
 */
#include "queue/content/save_step.h"

#include <QDir>

#include "model/formats.h"

namespace velmora {
namespace {

QString folderName(const QString& destination) {
  if (destination.isEmpty()) return "Exports";
  const QString name = QDir(destination).dirName();
  // QDir gives no name for a root such as "/", so the path itself is shown.
  return name.isEmpty() ? destination : name;
}

DriveMeter driveMeter(qint64 batch, const Preflight& drive) {
  const qint64 free = drive.freeBytes.value_or(0);
  // A missing total falls back to the free space, and the floor of 1 keeps the divisions below
  // from dividing by zero. Being a double, it also keeps their fractions.
  const double capacity = std::max<qint64>(drive.totalBytes.value_or(free), 1);
  const qint64 used = std::max<qint64>(drive.totalBytes.value_or(0) - free, 0);
  // With 1000 GB in total, 400 free and a batch of 500, used is 0.6 and batch 0.5, and the space
  // text gives the missing 100 GB.
  DriveMeter meter{.used = std::min(used / capacity, 1.0),
                   .batch = std::min(batch / capacity, 1.0),
                   .batchText = batch < 1 ? "Nothing to save yet" : "This batch: about " + size(batch)};
  // Unknown free space was set to 0 above, which must not read as a full drive, so no verdict is
  // given then.
  if (drive.freeBytes) {
    meter.tooSmall = free < batch;
    meter.spaceText = meter.tooSmall ? size(batch - free) + " short" : size(free - batch) + " free after";
  }
  return meter;
}

QString qualitySummary(const TamberState& state) {
  if (state.profile == ORIGINAL_LEVEL) return "File type only, no recompression";
  const QualityChoice* level = findById(state.profiles, state.profile);
  return level ? levelLabel(*level) : QString();
}

QString outputSummary(const TamberState& state) {
  const ResolutionChoice* resolution = findById(state.resolutions, state.resolution);
  const FormatChoice* format = findById(state.formats, state.format);
  // An id that isn't in its list reads as unchanged: "As shot" for the resolution, "keep file
  // type" for the format.
  QStringList parts{resolution ? resolution->title : "As shot",
                    format && format->id != SAME ? format->title : "keep file type"};
  if (state.proxy) parts << "HD proxy";
  if (state.copyOthers) parts << "copy other files";
  return parts.join(" · ");
}

}  // namespace

// checksLocked follows engineBusy, so a batch in another tab locks the checks too.
SaveStepContent saveStep(const QueueFacts& facts) {
  const TamberState& state = facts.state;
  const VerifyMode* chosen = findById(state.verifyModes, state.verifyMode);
  return {.destination = state.destination,
          .folderName = folderName(state.destination),
          .problem = facts.preflightProblem(),
          .meter = driveMeter(facts.sizes.estimate(facts.planClips).bytes, state.preflight),
          .checksLabel = chosen ? QString(chosen->title).remove(" (recommended)") : "Thorough",
          .checks = listOf(state.verifyModes,
                           [](const VerifyMode& mode) {
                             return Choice{mode.id, mode.title + " — " + mode.detail};
                           }),
          .checksLocked = state.engineBusy};
}

LockedStepsContent lockedSteps(const TamberState& state) {
  return {qualitySummary(state), outputSummary(state), folderName(state.destination)};
}

}  // namespace velmora
