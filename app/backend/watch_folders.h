// Has the watch folders scanned every few seconds, and starts their batch when new clips have arrived.
#pragma once

#include <QObject>
#include <optional>

#include "backend/auto_start.h"
#include "backend/intake.h"
#include "backend/scheduler.h"
#include "backend/session.h"

namespace velmora {

class WatchFolders : public QObject {
  Q_OBJECT

 public:
  struct LastScan {
    std::optional<double> time;  // seconds since 1970
    int known = 0, settling = 0;
  };

  WatchFolders(Session& session, Intake& intake, Scheduler& scheduler, AutoStart& autoStart);

  // Off at every start of the application, and without a folder to watch.
  bool enabled() const { return enabled_; }
  const LastScan& lastScan() const { return lastScan_; }

  void setEnabled(bool enabled);
  // Does nothing while a scan runs.
  void scanNow();
  void tick();

 private:
  void takeScan(const ScanResult& result);
  void countDownForArrivals();

  Session& session_;
  Intake& intake_;
  Scheduler& scheduler_;
  AutoStart& autoStart_;
  bool enabled_ = false;
  bool arrivals_ = false;  // clips have come for which no countdown has begun
  Clock::time_point nextScan_;
  LastScan lastScan_;
};

}  // namespace velmora
