// The live figures of the running batch.
#pragma once

#include "queue/content/choice.h"

namespace velmora {

struct Readout {
  Q_GADGET

 public:
  FIELD(QString, value);
  FIELD(QString, note);
};

struct BatchCardContent {
  Q_GADGET

 public:
  FIELD(bool, shown);
  FIELD(QString, name);  // what a screen reader says of the card
  FIELD(QString, position);
  FIELD(double, fraction);  // of the batch's frames
  FIELD(QString, share);
  FIELD(velmora::Readout, speed);
  FIELD(velmora::Readout, timeLeft);
  FIELD(velmora::Readout, written);
};

BatchCardContent batchCard(const QueueFacts& facts);
// How far the shown tab's batch has come, if that can be told.
std::optional<double> batchFraction(const QueueFacts& facts);

}  // namespace velmora
