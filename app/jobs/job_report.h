// The report that the engine writes for a finished clip.
#pragma once

#include <QString>

namespace velmora {

struct JobReport {
  qint64 outputBytes = 0;
  double elapsed = 0;       // seconds
  double saving = 0;        // per cent
  bool keptDetail = false;  // the detail guard stepped to a finer setting
};

// Throws BackendError unless the report shows all of the clip's `frames`, an unchanged source, and every
// track but the video copied unchanged.
JobReport verifiedReport(const QString& path, qint64 frames);

}  // namespace velmora
