#include "intake/scanner.h"

#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <set>

#include "intake/problem_list.h"
#include "jobs/friendly_failure.h"
#include "model/catalogues.h"
#include "platform/paths.h"

namespace velmora {
namespace {

// Returns the paths that could not be read.
QStringList inspectAll(const QList<FoundFile>& files, ScanResult& result, ProblemList problems,
                       const CancelFlag& cancelled) {
  QStringList unread;
  for (const FoundFile& file : files) {
    if (cancelled) break;
    try {
      result.clips << inspectClip(file, cancelled);
    } catch (const BackendError& error) {
      problems.add(nameOf(file.path), error.message());
      unread << file.path;
    }
  }
  result.error = problems.text();
  return unread;
}

// Nothing has failed: the path was mistyped, its drive is not connected, or it went away meanwhile.
bool isMissing(const BackendError& error) { return error.osError() == ENOENT || error.osError() == ENOTDIR; }

// Why the walk could not look at a path that was added, or at something inside it.
QString walkProblem(const BackendError& error) {
  if (error.osError() == EILSEQ) return error.message();
  if (isMissing(error)) return "This file or folder doesn’t exist. Check its name, or connect its drive.";
  return friendlyFailure(error.message(), FailedStep::Intake);
}

ScanResult scanAdded(const QString& tabId, const QStringList& paths, const CancelFlag& cancelled) {
  QList<FoundFile> files;
  std::set<std::pair<qint64, qint64>> seen;  // device and inode
  ProblemList problems;
  const auto take = [&](const FoundFile& file) {
    if (isRawClipName(file.path) && seen.emplace(file.key.dev, file.key.ino).second) files << file;
    return files.size() <= Scanner::MOST_CLIPS;
  };
  const auto report = [&](const QString& path, const BackendError& error) {
    // A missing path is named whole: its name alone could be anywhere.
    if (mayHoldFootage(path)) problems.add(isMissing(error) ? path : nameOf(path), walkProblem(error));
  };
  ScanResult result = {tabId};
  for (const QString& path : paths) {
    if (isFolder(path)) result.roots << resolvedPath(path);
  }
  result.roots.removeDuplicates();
  FolderWalk({take, mayHoldFootage, report}, cancelled).run(paths);

  if (files.size() > Scanner::MOST_CLIPS) {
    result.error = "That’s more than 10,000 clips, so none were added. Add smaller folders, one at a time.";
  } else {
    inspectAll(files, result, problems, cancelled);
  }
  return result;
}

bool hasLevelSuffix(const QString& path) {
  const QStringList suffixes = QFileInfo(path).completeBaseName().split('_').mid(1);
  return std::ranges::any_of(PROFILE_SPECS,
                             [&](const ProfileSpec& level) { return suffixes.contains(level.code); });
}

// Outputs may keep the camera's names, so they are also known by their folder: one that is being saved to,
// or one that once was.
QList<FoundFile> watchedClips(const QStringList& folders, QStringList outputFolders,
                              const CancelFlag& cancelled) {
  for (QString& folder : outputFolders) folder = resolvedPath(folder);
  QStringList inputFolders = folders;
  inputFolders.removeIf([&](const QString& folder) { return outputFolders.contains(resolvedPath(folder)); });

  QList<FoundFile> files;
  const auto take = [&](const FoundFile& file) {
    if (isRawClipName(file.path) && !hasLevelSuffix(file.path)) files << file;
    return true;
  };
  const auto holdsInput = [&](const QString& folder) {
    return mayHoldFootage(folder) && !outputFolders.contains(resolvedPath(folder)) &&
           !entryExists(folder + '/' + RESERVATION_FOLDER);
  };
  // A drive that is away is shown as such by the back end, and is looked at again by the next scan.
  const auto ignore = [](const QString&, const BackendError&) {};
  FolderWalk({take, holdsInput, ignore}, cancelled).run(inputFolders);
  return files;
}

ScanResult scanWatched(const QList<FoundFile>& files, WatchTracker& tracker, WatchTracker::Time now,
                       const CancelFlag& cancelled) {
  const QList<FoundFile> settled = tracker.takeSettled(files, now, Scanner::MOST_CLIPS);
  ScanResult result = {.watchKnown = tracker.known(), .watchSettling = tracker.settling()};
  for (const QString& path : inspectAll(settled, result, {}, cancelled)) {
    // A bad file is reported once, but one whose drive went away gets another chance.
    if (!fileKey(path)) tracker.retry(path);
  }
  return result;
}

}  // namespace

void Scanner::add(const QString& tabId, const QStringList& paths) {
  worker_.run(std::bind_front(scanAdded, tabId, paths), std::bind_front(&Scanner::finished, this));
}

void Scanner::scanWatchFolders(const QStringList& folders, const QStringList& outputFolders,
                               WatchTracker::Time now) {
  if (scanning()) return;
  const auto scan = [=, this](const CancelFlag& cancelled) {
    return scanWatched(watchedClips(folders, outputFolders, cancelled), watched_, now, cancelled);
  };
  worker_.run(scan, std::bind_front(&Scanner::finished, this));
}

}  // namespace velmora
