#include "model/clip_item.h"

namespace velmora {

std::optional<double> figureAt(const LevelFigures& figures, const QString& level) {
  if (!figures) return std::nullopt;
  const auto found = figures->constFind(level);
  return found == figures->cend() ? std::nullopt : std::optional(*found);
}

QString ClipItem::name() const { return source.sliced(source.lastIndexOf('/') + 1); }

QString statusName(ClipStatus status) {
  switch (status) {
    case ClipStatus::Ready: return "ready";
    case ClipStatus::Previous: return "previous";
    case ClipStatus::Encoding: return "encoding";
    case ClipStatus::Done: return "done";
    case ClipStatus::Failed: return "failed";
    case ClipStatus::Cancelled: return "cancelled";
    case ClipStatus::Interrupted: return "interrupted";
  }
  Q_UNREACHABLE();
}

}  // namespace velmora
