// The block under the steps: where the batch stands, and the buttons that start, pause and stop it.
#pragma once

#include "queue/content/batch_card.h"
#include "queue/content/choice.h"

namespace velmora {

struct GoPanelContent {
  Q_GADGET

 public:
  FIELD(bool, noGpu);
  FIELD(QString, lowSpace);
  FIELD(QString, failure);
  FIELD(QString, message);  // while a batch runs, the headline carries it instead
  FIELD(QString, headline);
  FIELD(QString, detail);
  FIELD(velmora::BatchCardContent, card);  // takes the place of the detail
  FIELD(bool, offersReport);

  // The buttons of a running batch,
  FIELD(bool, running);
  FIELD(bool, paused);
  FIELD(QString, pauseLabel);  // of the button that pauses or resumes, with its tip and its action
  FIELD(QString, pauseTip);
  FIELD(QString, pauseAction);
  FIELD(QString, stopLabel);
  // else of one that waits for another tab,
  FIELD(QString, waitingNote);
  FIELD(QString, tabId);
  // else the start button.
  FIELD(QString, startLabel);
  FIELD(bool, canStart);
  FIELD(QString, startTip);
};

// `failure` is the view model's own, which outranks the back end's error and bars starting.
GoPanelContent goPanel(const QueueFacts& facts, const QString& failure = {});

}  // namespace velmora
