// The client of the engine's preview daemon: asks for pairs of pictures and styles them for the window.
#pragma once

#include <QObject>

#include "compare/engine/compare_pictures.h"
#include "compare/engine/preview_daemon.h"
#include "looks/background.h"
#include "looks/lut_store.h"

class QSettings;

namespace velmora {

// However fast requests come, only the newest is shown. The pictures follow the look and the installed LUTs.
class CompareRunner : public QObject {
  Q_OBJECT

 public:
  CompareRunner(const LUTStore& luts, QSettings& settings, const QString& engine = engineURL());

  const ComparePictures& pictures() const { return pictures_; }
  // From `load` until its pair is shown or has failed.
  bool busy() const { return stage_ != Stage::Idle; }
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
  // Of the newest request.
  enum class Stage { Idle, Decoding, Styling };

  void accept(const DecodedPair& pair);
  void restyle();
  void publish(const ComparePictures& pictures);
  void fail(const QString& problem);

  const LUTStore& luts_;
  QSettings& settings_;
  Look look_;
  CameraLog cameraLog_ = CameraLog::Log3G10;

  PreviewDaemon daemon_;
  std::optional<DecodedPair> pair_;  // the last one that arrived
  LatestJob<ComparePictures> restyles_;

  ComparePictures pictures_;
  Stage stage_ = Stage::Idle;
  QString problem_;
};

}  // namespace velmora
