// Everything that outlives a run of the application, apart from the history. Cheap to copy.
#pragma once

#include <vector>

#include "model/tab_record.h"

namespace velmora {

struct Settings {
  // What the tab made at start-up gets. As stored: start-up checks that they can still be used.
  QString profile = DEFAULT_LEVEL;
  QString destination;

  QString verifyMode = DEFAULT_VERIFY_MODE;
  bool restore = false;  // keep the tabs of the last run
  bool keepFolders = true;
  bool keepNames = false;
  bool detailGuard = true;
  QStringList watches;
  WatchPreset watchPreset;

  bool operator==(const Settings&) const = default;
};

// A tab's clips, kept under a name.
struct NamedQueue {
  QString name;
  double savedAt = 0;  // seconds since 1970
  ClipList items;

  bool operator==(const NamedQueue&) const = default;
};

struct SessionData {
  // Not a QList: a reference to a tab must stay this session's own when the session is copied.
  std::vector<TabRecord> tabs;
  qint64 current = 0;
  Settings settings;
  ClipList previousQueue;         // the clips of the last run, or of the tab last cleared or closed
  QList<NamedQueue> savedQueues;  // newest first
};

}  // namespace velmora
