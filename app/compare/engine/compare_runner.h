// The client of the engine's preview daemon: asks for pairs of pictures and styles them for the window.
#pragma once

#include <QObject>

#include "compare/engine/compare_pictures.h"
#include "compare/engine/preview_request.h"
#include "looks/lut_store.h"

class QSettings;

namespace velmora {

// One request is in the engine and at most one waits; only the newest is ever shown.
class CompareRunner : public QObject {
  Q_OBJECT

 public:
  CompareRunner(const LUTStore& luts, QSettings& settings);

  const ComparePictures& pictures() const { return pictures_; }
  // From `load` until its pair is shown or has failed.
  bool busy() const { return busy_; }
  // Why the last request failed; empty otherwise. The pictures of the pair before it stay.
  const QString& problem() const { return problem_; }

  Look look() const { return look_; }
  void setLook(Look look);
  // Holds until the engine names the log of a pair.
  void setCameraLog(CameraLog log) { cameraLog_ = log; }

  // Starts the engine when it is first needed.
  void load(const PreviewRequest& request);
  // Forgets the pair and whatever is on its way; the engine keeps running.
  void reset();
  // Also ends the engine and removes its files, as destruction does.
  void shutdown();

 signals:
  // Anything that the getters give.
  void changed();
  // After `changed`: there are new pictures and samples, from a new pair or a new look.
  void pairShown();
  // After `changed`: the newest request has failed.
  void failed();

 private:
  ComparePictures pictures_;
  bool busy_ = false;
  QString problem_;
  Look look_;
  CameraLog cameraLog_{};
};

}  // namespace velmora
