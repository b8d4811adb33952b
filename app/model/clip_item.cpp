/*
 * Looks up a probe figure by level and cuts the file name from a source path.
 */
#include "model/clip_item.h"

namespace velmora {

std::optional<double> figureAt(const LevelFigures& figures, const QString& level) {
  if (!figures) return std::nullopt;
  const auto found = figures->constFind(level);
  return found == figures->cend() ? std::nullopt : std::optional(*found);
}

// Without a slash lastIndexOf gives -1, so the whole source is the name.
QString ClipItem::name() const { return source.sliced(source.lastIndexOf('/') + 1); }

}  // namespace velmora
