// Everything the views show of the back end, at one moment. Cheap to copy: the lists are shared.
#pragma once

#include <QList>
#include <QStringList>
#include <optional>

#include "model/catalogues.h"
#include "model/clip_item.h"
#include "model/tab_record.h"

namespace velmora {

using QualityChoice = ProfileSpec;
using ResolutionChoice = ResolutionSpec;

enum class TabState { Idle, Running, Paused, Waiting, Done, Attention };

struct BatchTab {
  QString id, name;
  int count = 0;  // of clips
  TabState state = TabState::Idle;
  double progress = 0;    // 0 to 1
  QString code;           // of the tab's level
  int done = 0;           // clips finished in this session
  qint64 savedBytes = 0;  // by those; a clip that grew counts against it

  bool operator==(const BatchTab&) const = default;
};

inline bool holdsEngine(const BatchTab& tab) {
  return tab.state == TabState::Running || tab.state == TabState::Paused;
}

// The progress of the running tab and of those that wait for it.
struct DockState {
  double fraction = 0;
  int left = 0;  // clips
  bool paused = false;

  bool operator==(const DockState&) const = default;
};

struct SavedQueue {
  QString name;
  double savedAt = 0;  // seconds since 1970
  int count = 0;       // of clips

  bool operator==(const SavedQueue&) const = default;
};

// Whether a batch could start now.
struct Preflight {
  bool engineReady = false;
  bool driveMounted = false;
  bool destinationWritable = false;
  std::optional<qint64> freeBytes, totalBytes;
  int workers = 1;

  bool operator==(const Preflight&) const = default;
};

struct TamberState {
  QString message, error;
  bool scanning = false;
  int recovered = 0;             // clips found interrupted at start-up
  std::optional<bool> gpuReady;  // absent until the system check has answered

  QList<BatchTab> tabs;
  QString currentTab;  // its id

  // The current tab.
  ClipList items;
  qint64 inputBytes = 0;
  qint64 outputBytes = 0;  // of the clips that are done
  QString destination;
  QString profile = DEFAULT_LEVEL;
  QString resolution = SAME;
  QString format = SAME;
  QString fit = FIT_OFF;
  qint64 fitBytes = 0;
  bool proxy = false, copyOthers = false, backupRaw = false;
  bool hasFolders = false;
  bool copiesUnfinished = false;  // its checked copies were cut short or failed, and "start" makes them again
  Preflight preflight;
  bool running = false;       // it is the one being compressed
  bool paused = false;        // only together with `running`
  std::optional<double> eta;  // seconds

  // The batch, whichever tab it belongs to.
  bool engineBusy = false;
  QString runningTabName;
  bool pauseAfterCurrent = false;
  double elapsed = 0;  // seconds
  std::optional<DockState> dock;

  // Settings.
  QString verifyMode = DEFAULT_VERIFY_MODE;
  bool restore = false, keepFolders = true, keepNames = false, detailGuard = true;

  // Watch folders.
  bool watchEnabled = false;
  QStringList watches;
  WatchPreset watchPreset;
  std::optional<int> countdown;         // seconds until their batch starts by itself
  std::optional<double> watchLastScan;  // seconds since 1970
  int watchKnown = 0, watchSettling = 0, watchUnavailable = 0;

  // Queues that can be loaded.
  int previousSessionCount = 0, previousUnfinished = 0;
  QList<SavedQueue> sessions;

  // Menus.
  QList<QualityChoice> profiles = VISIBLE_PROFILES;
  QList<ResolutionChoice> resolutions = MENU_RESOLUTIONS;
  QList<FormatChoice> formats = FORMATS;
  QList<FitChoice> fitTargets = FIT_TARGETS;
  QList<VerifyMode> verifyModes = VERIFY_MODES;

  bool operator==(const TamberState&) const = default;
};

}  // namespace velmora
