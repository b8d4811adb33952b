/*
 * Reads the engine's JSON report and hands out its figures only when its integrity statements
 * hold. An unreadable report and a failed check both end in a BackendError, so a returned
 * JobReport has passed.
 */
#include "jobs/job_report.h"

#include <QFile>
#include <algorithm>

#include "platform/backend_error.h"
#include "store/json_values.h"

namespace velmora {
namespace {

Json readReport(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw BackendError("The engine’s report couldn’t be read: " + file.errorString());
  }
  return parseJson(file.readAll());
}

bool trackIntact(const Json& track) {
  // A "vide" track is exempt, as its payload is what the engine rewrites. For the others a missing
  // field fails like a false one, because an empty optional does not equal true.
  return member(track, "handler") == "vide" || field<bool>(track, "payload_identical") == true;
}

bool intact(const Json& report, qint64 frames) {
  const Json& tracks = member(report, "tracks");
  // A missing frame count is taken as 0 and so fails for a clip that has frames. A report without
  // a track list is judged by the first two conditions alone.
  return field<bool>(report, "source_stat_unchanged") == true &&
         field<qint64>(report, "frames").value_or(0) == frames &&
         (!tracks.is_array() || std::all_of(tracks.begin(), tracks.end(), trackIntact));
}

}  // namespace

JobReport verifiedReport(const QString& path, qint64 frames) {
  const Json report = readReport(path);
  if (!intact(report, frames)) throw BackendError("Output integrity checks failed");
  // Missing figures become 0, and a missing step count compares as less than 0, so keptDetail is
  // false.
  return {.outputBytes = field<qint64>(report, "output_bytes").value_or(0),
          .elapsed = field<double>(report, "elapsed_seconds").value_or(0),
          .saving = field<double>(report, "saving_percent").value_or(0),
          .keptDetail = field<qint64>(member(report, "fidelity"), "steps_finer") > 0};
}

}  // namespace velmora
