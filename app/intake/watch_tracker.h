// Remembers a watch folder's files from scan to scan, to take each once and only when it is complete.
#pragma once

#include <QHash>
#include <QList>
#include <chrono>

#include "intake/folder_walk.h"

namespace velmora {

class WatchTracker {
 public:
  using Clock = std::chrono::steady_clock;
  using Time = Clock::time_point;
  static constexpr std::chrono::seconds SETTLING_TIME{10};

  // Takes one scan's files, and returns those to add now: at most `most`, the rest at later scans.
  QList<FoundFile> takeSettled(const QList<FoundFile>& files, Time now, int most);
  // Lets a file that was taken but could not be read for a passing reason settle again.
  void retry(const QString& path) { taken_.remove(path); }

  // Of the last scan's files.
  int known() const { return known_; }
  int settling() const { return int(settling_.size()); }

 private:
  // Device and inode are left out: they change when a drive is connected again.
  struct Version {
    qint64 size, mtimeNs;
    bool operator==(const Version&) const = default;
  };
  struct Sighting {
    Version version;
    Time since;
  };

  QHash<QString, Version> taken_;  // kept while a drive is away
  QHash<QString, Sighting> settling_;
  int known_ = 0;
};

}  // namespace velmora
