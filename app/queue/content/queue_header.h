// Step 1: the summary of the queue, its menu and filters, and what an empty queue offers instead.
#pragma once

#include "queue/content/choice.h"
#include "queue/queue_filter.h"

namespace velmora {

struct FilterCapsule {
  Q_GADGET

 public:
  FIELD(int, filter);  // a QueueFilter
  FIELD(QString, text);
  FIELD(bool, current);
  FIELD(bool, alarming);
};

struct QueueHeaderContent {
  Q_GADGET

 public:
  FIELD(bool, empty);
  FIELD(QString, summary);
  FIELD(QVariantList, filters);  // of FilterCapsule
  FIELD(bool, filtering);
  FIELD(QString, testAllTarget);  // the clip on which "Test all" opens the compare window

  FIELD(QString, destination);
  FIELD(bool, hasReport);
  FIELD(QVariantList, savedQueues);  // the id is the name; the title adds the count
  FIELD(bool, hasLastQueue);
  // At most one of the two.
  FIELD(QString, resumeOffer);
  FIELD(QString, loadOffer);
};

QueueHeaderContent queueHeader(const QueueFacts& facts, const QueueViewState& view);

}  // namespace velmora
