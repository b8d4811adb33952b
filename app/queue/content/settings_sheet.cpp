/*
 * Fills the settings sheet from one snapshot and the current time, which the caller passes in.
 * Many values are copied across; others are worked out here, such as the age of the last scan,
 * whether a scan may start and whether the watch folders are on disk.
 */
#include "queue/content/settings_sheet.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "model/formats.h"

namespace velmora {
namespace {

// Units are cut off, not rounded: 119 seconds reads as 1 min. and 7199 as 1 hr. A negative age, as
// after the clock was set back, meets the first test and reads as "Just now".
QString agoText(double seconds) {
  constexpr int MINUTE = 60, HOUR = 60 * MINUTE, DAY = 24 * HOUR;
  if (seconds < 1) return "Just now";
  if (seconds < MINUTE) return QString("%1 sec. ago").arg(int(seconds));
  if (seconds < HOUR) return QString("%1 min. ago").arg(int(seconds / MINUTE));
  if (seconds < DAY) return QString("%1 hr. ago").arg(int(seconds / HOUR));
  return counted(qint64(seconds / DAY), "day") + " ago";
}

}  // namespace

// A scan may start when there is a folder to watch and no scan is under way. Both `now` and
// watchLastScan must count from the same start, as their difference is the age.
SettingsContent settingsSheet(const TamberState& state, double now) {
  return {.watching = state.watchEnabled,
          .watches = listOf(state.watches,
                            [](const QString& path) {
                              // Asks the file system on each call, so a folder that has gone shows
                              // up at the next refresh while the sheet is open.
                              return WatchFolderRow{path, QFileInfo::exists(path)};
                            }),
          .lastScan = state.watchLastScan ? agoText(now - *state.watchLastScan) : "Not yet",
          .filesSeen = state.watchKnown,
          .stillCopying = state.watchSettling,
          .canScan = !state.watches.isEmpty() && !state.scanning,
          .offline = state.watchUnavailable > 0,
          .presetLevel = state.watchPreset.profile,
          .presetResolution = state.watchPreset.resolution,
          .presetFormat = state.watchPreset.format,
          .presetDestination = state.watchPreset.destination,
          .verifyModes = listOf(state.verifyModes,
                                [](const VerifyMode& mode) {
                                  return Choice{mode.id, mode.title, mode.detail};
                                }),
          .verifyMode = state.verifyMode,
          .verifyLocked = state.running,
          .restore = state.restore,
          .keepFolders = state.keepFolders,
          .keepNames = state.keepNames,
          .version = "Version " + QCoreApplication::applicationVersion()};
}

}  // namespace velmora
