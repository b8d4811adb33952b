/*
 * Words the application's progress and watch folders as short lines; the title builds on the
 * progress line.
 */
#include "shell/status_texts.h"

#include "model/formats.h"

namespace velmora {

QString progressSummary(const TamberState& state) {
  // The engine can be busy without a dock, and there is then no fraction or count to show.
  if (!state.dock) return state.engineBusy ? "Working" : "";
  const DockState& dock = *state.dock;
  return (dock.paused ? "Paused at " : "") + percentText(dock.fraction) + " · " + counted(dock.left, "clip") +
         " left";
}

QString applicationTitle(const TamberState& state) {
  const QString progress = progressSummary(state);
  return progress.isEmpty() ? "Velmora" : progress + " — Velmora";
}

QString watchSummary(const TamberState& state) {
  // Offline folders come first, so they are reported even while watching is on.
  if (state.watchUnavailable == 1) return "Watch folder offline";
  if (state.watchUnavailable > 1) return counted(state.watchUnavailable, "watch folder") + " offline";
  if (state.watchEnabled) return "Watching " + counted(state.watches.size(), "folder");
  // Watching is off here, so folders in the list mean that it is paused.
  return state.watches.isEmpty() ? "No watch folders" : "Watching paused";
}

}  // namespace velmora
