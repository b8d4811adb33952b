// The connection to the engine's preview daemon, which keeps its decoded frames between requests.
#pragma once

#include <QObject>
#include <memory>
#include <optional>

#include "compare/engine/compare_look.h"
#include "compare/engine/picture_engine.h"
#include "compare/engine/preview_request.h"

namespace velmora {

// One request is in the engine and at most one waits. Only the newest request is answered, by exactly one
// of the two signals.
class PreviewDaemon : public QObject {
  Q_OBJECT

 public:
  explicit PreviewDaemon(QString executable);

  // Starts the engine if it is not running.
  void load(const PreviewRequest& request);
  // No request made so far will be answered.
  void cancel();
  // Also ends the engine and removes its pictures.
  void stop();

 signals:
  void decoded(const velmora::DecodedPair& pair);
  void failed(const QString& problem);

 private:
  struct Job {
    int id = 0;
    double bStops = 0;
    PictureFile outA, outB;
    std::vector<PreviewAnswer> sides;  // as they arrive
  };

  void sendQueued();
  void startEngine();
  void receive(const QByteArray& line);
  void readPictures(const Job& job);
  void engineEnded();
  // Gives up the request in flight: reports `problem` if it was still wanted, else goes on to the next.
  void abandon(const QString& problem);

  QString executable_;
  QString tag_ = newFileTag();
  int generation_ = 0;  // the id of the only request that is still wanted
  std::optional<PreviewRequest> queued_;
  std::optional<Job> inFlight_;
  std::unique_ptr<PictureEngine> engine_;  // last, so that it ends before its files are removed
};

}  // namespace velmora
