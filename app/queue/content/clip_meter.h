// The lower part of a clip's row: live progress while it is compressed, and the saving afterwards.
#pragma once

#include "queue/content/choice.h"

namespace velmora {

struct ProgressMeter {
  Q_GADGET

 public:
  FIELD(bool, shown);
  FIELD(double, fraction);
  FIELD(QString, percent);
  FIELD(QString, frame);
  FIELD(bool, paused);
  FIELD(QString, speed);
  FIELD(QString, elapsed);
  FIELD(QString, left);
  FIELD(QString, written);
  FIELD(QString, heading);
  FIELD(QString, activity);
};

struct ResultMeter {
  Q_GADGET

 public:
  FIELD(bool, shown);
  FIELD(double, ratio);
  FIELD(QString, sizes);
  FIELD(QString, change);
  FIELD(bool, grew);
  FIELD(QString, took);
  FIELD(bool, comparable);
};

// The frames a second at which the clip is being compressed, once that can be told.
std::optional<double> liveFPS(const ClipItem& clip);
// "48 fps".
QString fpsText(double fps);
// "1.9× real time".
QString realTimeText(double factor);

ProgressMeter progressMeter(const ClipItem& clip, bool paused);
ResultMeter resultMeter(const ClipItem& clip);

}  // namespace velmora
