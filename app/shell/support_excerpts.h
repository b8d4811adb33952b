// Cuts the beginning of a clip, without re-encoding, into a file that is small enough to send with a
// question.
#pragma once

#include <QObject>
#include <QSet>

#include "jobs/engine_process.h"
#include "shell/tamber_model.h"

namespace velmora {

class SupportExcerpts : public QObject {
 public:
  explicit SupportExcerpts(TamberModel& model) : model_(model) {}

  // Returns at once. The excerpt goes into the "Support" folder of the current tab's Save-to folder.
  void make(const ClipItem& clip);

 private:
  QString freePath(const QString& folder, const QString& source) const;
  void finish(const QString& source, const QString& path, const EngineExit& exit);

  TamberModel& model_;
  QSet<QString> inProgress_;
};

}  // namespace velmora
