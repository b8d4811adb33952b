// Step 4: where the files go and how they are checked; and the summary of steps 2 to 4 while they are locked.
#pragma once

#include "queue/content/choice.h"

namespace velmora {

struct DriveMeter {
  Q_GADGET

 public:
  // Shares of the drive.
  FIELD(double, used);
  FIELD(double, batch);
  FIELD(QString, batchText);
  FIELD(QString, spaceText);
  FIELD(bool, tooSmall);
};

struct SaveStepContent {
  Q_GADGET

 public:
  FIELD(QString, destination);
  FIELD(QString, folderName);
  FIELD(QString, problem);  // takes the meter's place
  FIELD(velmora::DriveMeter, meter);
  FIELD(QString, checksLabel);
  FIELD(QVariantList, checks);
  FIELD(bool, checksLocked);
};

struct LockedStepsContent {
  Q_GADGET

 public:
  FIELD(QString, quality);
  FIELD(QString, output);
  FIELD(QString, folderName);
};

SaveStepContent saveStep(const QueueFacts& facts);
LockedStepsContent lockedSteps(const TamberState& state);

}  // namespace velmora
