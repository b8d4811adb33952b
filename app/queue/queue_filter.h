// Which clips the list shows. It never changes which are selected.
#pragma once

#include "model/clip_item.h"

namespace velmora {

enum class QueueFilter { All, Pending, Done, Attention };

bool passes(const ClipItem& clip, QueueFilter filter);

struct QueueViewState {
  QString query;
  QueueFilter filter = QueueFilter::All;

  // The clips that pass the filter and whose names contain the query.
  ClipList matching(const ClipList& clips) const;

  bool operator==(const QueueViewState&) const = default;
};

}  // namespace velmora
