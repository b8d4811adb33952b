// The checked copies after a batch: the originals into "Original RAW", and the added folders' other files.
#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>

#include "platform/worker.h"

namespace velmora {

struct CopyRequest {
  // A clip's file as it was when the clip was added.
  struct Original {
    QString source, subdir;
    qint64 bytes = 0, mtimeNs = 0;

    bool operator==(const Original&) const = default;
  };

  QString destination;
  // Every clip of the tab, whatever its status. A source may appear more than once.
  QList<Original> originals;
  // The tab's added folders. Any file in them that is not among `originals` is an "other file".
  QStringList roots;
  bool backupRaw = false, copyOthers = false;

  bool wanted() const { return backupRaw || copyOthers; }
  bool operator==(const CopyRequest&) const = default;
};

struct CopyReport {
  // Begins with "Copied ", and reads as complete only when `error` is empty.
  QString message;
  // Names the files that were not copied, through failure or cancellation.
  QString error;
};

// Does all the copies on the calling thread. One failure does not stop the others.
CopyReport copyBatch(const CopyRequest& request, const CancelFlag& cancelled);

// Runs copyBatch in the background, one request at a time. A card that it has copied whole is not missed once
// it has been taken out, so that card after card can be offloaded in one tab.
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
  QSet<QString> secured_;  // the originals of the requests that were met in full; the worker's own
  Worker worker_;
};

}  // namespace velmora
