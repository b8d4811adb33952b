// The back end's side of the settings sheet.
#pragma once

#include "queue/content/choice.h"

namespace velmora {

struct WatchFolderRow {
  Q_GADGET

 public:
  FIELD(QString, path);
  FIELD(bool, present);
};

struct SettingsContent {
  Q_GADGET

 public:
  FIELD(bool, watching);
  FIELD(QVariantList, watches);  // of WatchFolderRow
  FIELD(QString, lastScan);
  FIELD(int, filesSeen);
  FIELD(int, stillCopying);
  FIELD(bool, canScan);
  FIELD(bool, offline);

  FIELD(QString, presetLevel);
  FIELD(QString, presetResolution);
  FIELD(QString, presetFormat);
  FIELD(QString, presetDestination);

  FIELD(QVariantList, verifyModes);
  FIELD(QString, verifyMode);
  FIELD(bool, verifyLocked);

  FIELD(bool, restore);
  FIELD(bool, keepFolders);
  FIELD(bool, keepNames);
  FIELD(QString, version);  // of the application
};

// `now` is in seconds since 1970. Looks whether the watch folders exist.
SettingsContent settingsSheet(const TamberState& state, double now);

}  // namespace velmora
