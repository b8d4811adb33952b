// Turns added paths and watch folders into clips, one scan at a time, off the main thread.
#pragma once

#include <QObject>
#include <QStringList>

#include "intake/found_clip.h"
#include "intake/watch_tracker.h"
#include "platform/worker.h"

namespace velmora {

struct ScanResult {
  // The tab that asked; empty for a scan of the watch folders.
  QString tabId;
  QList<FoundClip> clips;
  // Added paths only: those that are folders, with their links resolved, each once.
  QStringList roots;
  // Names what could not be read, or says why the whole addition was refused. Empty when all is well.
  QString error;
  // Watch folders only: the clips taken so far, and those that are still changing.
  int watchKnown = 0, watchSettling = 0;

  bool automatic() const { return tabId.isEmpty(); }
};

class Scanner : public QObject {
  Q_OBJECT

 public:
  static constexpr int MOST_CLIPS = 10'000;

  // Files and folders for one tab. Waits its turn behind a running scan.
  void add(const QString& tabId, const QStringList& paths);
  // Dropped while a scan runs. Nothing in `outputFolders` is taken. `now` is given by tests.
  void scanWatchFolders(const QStringList& folders, const QStringList& outputFolders,
                        WatchTracker::Time now = WatchTracker::Clock::now());

  bool scanning() const { return worker_.busy(); }
  // Ends every scan without a result, and waits for that. The scanner is of no further use.
  void close() { worker_.close(); }

 signals:
  // scanning() already tells whether another scan follows.
  void finished(const velmora::ScanResult& result);

 private:
  WatchTracker watched_;  // the worker's own
  Worker worker_;
};

}  // namespace velmora
