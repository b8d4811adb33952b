/*
 * Derives what frames the clip list: the batch tabs with their icons, the watch colour, the
 * progress line and the banners. windowFrame does the assembly; for each tab it calls tabPill,
 * which takes the looks from tabMark. The banners are decided independently, so several can be
 * filled at once, and an empty text means that a banner has nothing to say.
 */
#include "queue/content/window_frame.h"

#include "model/formats.h"
#include "queue/content/batch_card.h"
#include "shell/palette.h"
#include "shell/status_texts.h"

namespace velmora {
namespace {

struct TabMark {
  QString icon;
  QColor color;
  QString help;
};

// The switch has no default, so a compiler that warns of unhandled enumerators points here when a
// state is added. Idle breaks out and ends at the film icon.
TabMark tabMark(const BatchTab& tab) {
  switch (tab.state) {
    case TabState::Idle: break;
    case TabState::Running:
      return {"play-fill", PrintPalette::accent, "Compressing now, " + percentText(tab.progress)};
    case TabState::Paused: return {"pause-fill", PrintPalette::warning, "Paused"};
    case TabState::Waiting: return {"clock", PrintPalette::sky, "Starts when the running batch finishes"};
    case TabState::Done: return {"check-circle-fill", PrintPalette::mint, "All clips finished"};
    case TabState::Attention:
      return {"exclamation-triangle-fill", PrintPalette::warning, "Some clips need attention"};
  }
  return {"film", PrintPalette::faint, "Double-click or right-click to rename"};
}

// A tab can be closed when it is not the last one and neither holds the engine nor waits. Progress
// is passed on for a tab that holds the engine and is 0 otherwise, whatever value the tab still
// carries.
TabPillContent tabPill(const TamberState& state, const BatchTab& tab) {
  const TabMark mark = tabMark(tab);
  const bool waiting = tab.state == TabState::Waiting;
  return {.id = tab.id,
          .name = tab.name,
          .code = tab.code,
          .count = tab.count,
          .tip = mark.help,
          .icon = mark.icon,
          .color = mark.color,
          .progress = holdsEngine(tab) ? tab.progress : 0,
          .current = tab.id == state.currentTab,
          .waiting = waiting,
          .closable = state.tabs.size() > 1 && !holdsEngine(tab) && !waiting};
}

QColor watchColor(const TamberState& state) {
  // Tested first, so the warning shows even with watching switched off.
  if (state.watchUnavailable > 0) return PrintPalette::warning;
  return state.watchEnabled ? PrintPalette::blue : PrintPalette::faint;
}

QString recoveredBanner(const TamberState& state) {
  const auto toFinish = [](const Clip& clip) {
    return clip->selected && clip->status == ClipStatus::Interrupted;
  };
  // Needs a recovered session, an idle engine and at least one interrupted clip that is still
  // selected. Deselecting the last such clip clears the banner, whose text says that the clips are
  // selected.
  if (state.recovered < 1 || state.engineBusy || std::ranges::none_of(state.items, toFinish)) return {};
  return QString(
             "Velmora closed during your last batch. Finished files are safe; the unfinished %1 selected and "
             "ready to finish.")
      .arg(state.recovered == 1 ? "clip is" : "clips are");
}

}  // namespace

WindowFrameContent windowFrame(const QueueFacts& facts) {
  const TamberState& state = facts.state;
  // No known fraction counts as 0. The spoken percentage is cut down, so 0.999 reads as 99
  // percent.
  const double fraction = batchFraction(facts).value_or(0);
  WindowFrameContent frame{
      .title = applicationTitle(state),
      .running = facts.running,
      .fraction = fraction,
      .progressName = QString("Batch %1 percent").arg(int(fraction * 100)),
      .tabs = listOf(state.tabs, [&](const BatchTab& tab) { return tabPill(state, tab); }),
      .watchSummary = watchSummary(state),
      .watchColor = watchColor(state),
      .recoveredBanner = recoveredBanner(state),
      .scanningBanner =
          state.scanning ? "Reading clip details and checking for earlier exports…" : QString()};
  if (facts.engineBusyElsewhere()) {
    frame.busyBanner =
        "Compressing “" + state.runningTabName + "” in another tab. You can set up this batch meanwhile.";
  }
  if (state.countdown) {
    frame.countdownBanner = QString("New footage found. Compression starts in %1 s.").arg(*state.countdown);
  }
  return frame;
}

}  // namespace velmora
