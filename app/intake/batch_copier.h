// The checked copies after a batch: the originals into "Original RAW", and the added folders' other files.
#pragma once

#include <QObject>
#include <QStringList>

#include "platform/worker.h"

namespace velmora {

struct CopyRequest {
  // A clip's file as it was when the clip was added.
  struct Original {
    QString source, subdir;
    qint64 bytes = 0, mtimeNs = 0;
  };

  QString destination;
  // Every clip of the tab, whatever its status. A source may appear more than once.
  QList<Original> originals;
  // The tab's added folders. Any file in them that is not among `originals` is an "other file".
  QStringList roots;
  bool backupRaw = false, copyOthers = false;
};

struct CopyReport {
  // Begins with "Copied ", and reads as complete only when `error` is empty.
  QString message;
  // Names the files that were not copied, through failure or cancellation.
  QString error;
};

// Does all the copies on the calling thread. One failure does not stop the others.
CopyReport copyBatch(const CopyRequest& request, const CancelFlag& cancelled);

// Runs copyBatch in the background, one request at a time.
class BatchCopier : public QObject {
  Q_OBJECT

 public:
  void start(const CopyRequest& request);
  // The copies end within one block; finished() follows.
  void cancel() { worker_.cancel(); }
  // Cancels and waits. finished() is not sent.
  void close() { worker_.close(); }

 signals:
  void finished(const velmora::CopyReport& report);

 private:
  Worker worker_;
};

}  // namespace velmora
