// Plays and scrubs one clip through the engine's player, as a flip-book that keeps to the clip's clock.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QTimer>
#include <map>
#include <memory>

#include "compare/engine/frame_cache.h"
#include "compare/engine/picture_engine.h"
#include "looks/adjustment.h"
#include "looks/lut_store.h"

namespace velmora {

class FramePlayer : public QObject {
  Q_OBJECT

 public:
  explicit FramePlayer(const LUTStore& luts, QString engine = engineURL());
  ~FramePlayer() override;

  const QImage& image() const { return image_; }
  // The frame in `image`, and the one that is wanted; both count from 0.
  int frame() const { return frame_; }
  int target() const { return target_; }
  bool playing() const { return ticker_.isActive(); }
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
  static constexpr double DEFAULT_FPS = 24;

  // A frame on its way: the engine is decoding it, or its picture is being read.
  struct Request {
    PictureFile file;
    int generation = 0;
    bool answered = false;
  };

  int clamp(double frame) const;
  int clock() const;
  int inFlight() const;

  void invalidate();
  void wantTarget();
  void keepEngineBusy();
  void serveTarget();
  void prefetch();
  void send(int frame);

  void receive(const QByteArray& line);
  void setCount(int frames);
  void readPicture(int frame, Request& request);
  void pictureRead(int frame, const QImage& picture, int generation);
  bool isDue(int frame, int generation) const;
  void display(int frame, const QImage& picture);
  void tick();
  void fail(const QString& problem);
  void stopEngine();

  const LUTStore& luts_;
  QString executable_;
  int width_ = 1280;
  CameraLog log_ = CameraLog::Log3G10;
  Adjustment adjustment_;
  Look look_ = Look::Rec709;
  int generation_ = 0;  // rises whenever the same frame would look different

  QImage image_;
  int frame_ = 0, target_ = 0, count_ = 0;
  double fps_ = DEFAULT_FPS;
  QString problem_;

  QTimer ticker_;  // runs while playing
  QElapsedTimer sincePlay_;
  int playFrom_ = 0;
  int playedUpTo_ = -1;  // the last frame shown since play(); playback never goes back

  QString folder_;
  std::unique_ptr<PictureEngine> engine_;
  // Requests wait for the engine's frame count: one past the end would be answered under another number.
  bool counted_ = false;
  std::map<int, Request> requests_;
  bool targetOwed_ = false;  // while paused: the target has yet to be asked for
  FrameCache cache_;         // of the current generation
};

}  // namespace velmora
