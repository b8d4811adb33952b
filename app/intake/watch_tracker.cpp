#include "intake/watch_tracker.h"

namespace velmora {

QList<FoundFile> WatchTracker::takeSettled(const QList<FoundFile>& files, Time now, int most) {
  // A file that was out of sight starts again: nobody saw whether it changed meanwhile.
  const auto before = std::exchange(settling_, {});
  QList<FoundFile> settled;
  for (const FoundFile& file : files) {
    const Version version = {file.key.size, file.key.mtimeNs};
    if (const auto taken = taken_.constFind(file.path); taken != taken_.cend() && *taken == version) continue;

    Sighting sighting = before.value(file.path, {version, now});
    if (sighting.version != version) sighting = {version, now};
    if (now - sighting.since >= SETTLING_TIME && settled.size() < most) {
      taken_[file.path] = version;
      settled << file;
    } else {
      settling_[file.path] = sighting;
    }
  }
  known_ = int(files.size() - settling_.size());
  return settled;
}

}  // namespace velmora
