// A batch tab: its clips, and the settings that clips added to it start with.
#pragma once

#include <QStringList>

#include "model/clip_item.h"

namespace velmora {

// How far the checked copies after a batch have come. They stay at Copying until all of them have been made,
// so that the next start knows of those that failed or were cut short.
enum class CopyState { None, Copying, Done };

struct TabRecord {
  QString id;
  QString name = "Batch";
  QString profile = DEFAULT_LEVEL;
  QString destination;  // the Save-to folder
  QString resolution = SAME;
  QString format = SAME;
  QString fit = FIT_OFF;
  qint64 fitBytes = 0;  // the custom size target
  bool proxy = false;
  bool copyOthers = false;
  bool backupRaw = false;
  QStringList roots;  // the folders that were added, with links resolved
  ClipList items;
  CopyState copyState = CopyState::None;
  bool watch = false;  // receives the clips of the watch folders

  QByteArray unknownKeys;  // a JSON object of what another version stored, kept for it

  bool operator==(const TabRecord&) const = default;
};

// What is made of the clips that arrive in a watch folder.
struct WatchPreset {
  QString profile = DEFAULT_LEVEL;
  QString resolution = SAME;
  QString format = SAME;
  QString destination;

  bool operator==(const WatchPreset&) const = default;
};

inline WatchPreset presetOf(const TabRecord& tab) {
  return {tab.profile, tab.resolution, tab.format, tab.destination};
}

}  // namespace velmora
