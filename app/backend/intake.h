// Has added paths and watch folders scanned, and puts the clips that are found into their tabs.
#pragma once

#include <QObject>

#include "backend/scheduler.h"
#include "backend/session.h"
#include "intake/scanner.h"

namespace velmora {

class Intake : public QObject {
  Q_OBJECT

 public:
  Intake(Session& session, const Scheduler& scheduler);

  // `claims` name where the paths came from: kept() gives them back once the session on disk holds what the
  // paths held.
  void add(const QString& tabId, const QStringList& paths, const QStringList& claims = {});
  void scanWatchFolders();
  void close() { scanner_.close(); }

  bool scanning() const { return scanner_.scanning(); }
  // Paths that the user added are being read. The routine scans of the watch folders do not count.
  bool adding() const { return additions_ > 0; }

 signals:
  void clipsAdded();
  // The claims of an addition whose clips have been put into their tab, or found to be none, and saved.
  // Nothing when the save did not hold: the claims then stay, for the next start to add again.
  void kept(const QStringList& claims);
  void watchFoldersScanned(const velmora::ScanResult& result);

 private:
  void takeResult(const ScanResult& result);
  void recordRoots(const ScanResult& result, TabRecord& tab);
  void deliver(const ScanResult& result, TabRecord& tab);

  Session& session_;
  const Scheduler& scheduler_;
  Scanner scanner_;
  int additions_ = 0;          // scans of added paths that have not ended
  QList<QStringList> claims_;  // of each of them, in the order in which they end
  QString lastError_;
};

}  // namespace velmora
