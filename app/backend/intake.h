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

  void add(const QString& tabId, const QStringList& paths);
  void scanWatchFolders();
  void close() { scanner_.close(); }

  bool scanning() const { return scanner_.scanning(); }
  // Paths that the user added are being read. The routine scans of the watch folders do not count.
  bool adding() const { return additions_ > 0; }

 signals:
  void clipsAdded();
  void watchFoldersScanned(const velmora::ScanResult& result);

 private:
  void takeResult(const ScanResult& result);
  void recordRoots(const ScanResult& result, TabRecord& tab);
  void deliver(const ScanResult& result, TabRecord& tab);

  Session& session_;
  const Scheduler& scheduler_;
  Scanner scanner_;
  int additions_ = 0;  // scans of added paths that have not ended
  QString lastError_;
};

}  // namespace velmora
