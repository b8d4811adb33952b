// Plays and scrubs one clip through the engine's player, as a flip-book that keeps to the clip's clock.
#pragma once

#include <QImage>
#include <QObject>

#include "looks/adjustment.h"
#include "looks/lut_store.h"

namespace velmora {

class FramePlayer : public QObject {
  Q_OBJECT

 public:
  explicit FramePlayer(const LUTStore& luts);

  const QImage& image() const { return image_; }
  // The frame in `image`, and the one that is wanted; both count from 0.
  int frame() const { return frame_; }
  int target() const { return target_; }
  bool playing() const { return playing_; }
  int count() const { return count_; }
  double fps() const { return fps_; }
  // Empty unless something has failed since the engine last delivered a picture.
  const QString& problem() const { return problem_; }

  // The width in pixels of the pictures to come.
  void setWidth(int width) { width_ = width; }
  // Holds until the engine names the clip's log.
  void setCameraLog(CameraLog log) { log_ = log; }
  // A real change of either redraws the frame.
  void setAdjustment(const Adjustment& adjustment);
  void setLook(Look look);

  // Does nothing while a clip is open.
  void open(const QString& path, int frames, double fps);
  void show(int frame);
  // Pauses, and moves from the frame on screen.
  void step(int offset);
  void play();
  void pause();
  // Ends the engine and removes its files, as destruction does.
  void close();

 signals:
  // Anything that the getters give.
  void changed();

 private:
  QImage image_;
  int frame_ = 0, target_ = 0, count_ = 0, width_ = 1280;
  bool playing_ = false;
  double fps_ = 24;
  QString problem_;
  CameraLog log_{};
};

}  // namespace velmora
