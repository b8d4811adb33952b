/*
 * Decides what the start panel says and which of its buttons apply. goPanel() first fills in what
 * holds in any state, then takes one of three paths: a running batch, an idle queue with nothing
 * selected, or a selection ready to start. Each path yields a Summary, whose headline and detail
 * are copied in at the end. The estimate is made only for a selection, and the same one feeds both
 * the summary and the warning about space.
 */
#include "queue/content/go_panel.h"

#include "model/formats.h"

namespace velmora {
namespace {

constexpr qint64 DRIVE_MARGIN = 2'000'000'000;  // bytes that a batch must leave free

struct Summary {
  QString headline, detail;
};

Summary runningSummary(const TamberState& state) {
  const QString left = state.eta ? "about " + clockText(*state.eta) + " left" : "estimating time left";
  return {state.message.isEmpty() ? "Compressing" : state.message,
          clockText(state.elapsed) + " elapsed, " + left + ". " + size(state.outputBytes) + " written."};
}

Summary selectionSummary(const ClipList& selected, const Estimate& estimate) {
  const qint64 total = totalOf(selected, &ClipItem::bytes);
  // A basis below 1 means that no finished clip backs the estimate, so the text names the quick
  // test instead.
  const QString basis = estimate.basis < 1 ? "estimated from a quick test of each clip"
                                           : "based on " + counted(estimate.basis, "finished clip");
  // The saving stops at zero: when the estimate exceeds the source, the sizes show the growth but
  // no negative saving appears.
  return {size(total) + " → " + size(estimate.bytes), counted(selected.size(), "clip") + " · saves about " +
                                                          size(std::max<qint64>(0, total - estimate.bytes)) +
                                                          " · " + basis};
}

ClipList withOutput(const ClipList& clips) {
  return clipsWhere(clips, [](const ClipItem& clip) { return clip.outputBytes > 0; });
}

Summary idleSummary(const TamberState& state, const ClipList& done) {
  // Finished clips without output bytes are left out of both totals; otherwise their whole source
  // size would count as saved. The detail line still counts them.
  const ClipList measured = withOutput(done);
  const qint64 saved = totalOf(measured, &ClipItem::bytes) - totalOf(measured, &ClipItem::outputBytes);
  const QString ready = state.items.isEmpty() ? "Ready when you are" : "Ready";
  return {saved > 0 ? size(saved) + " saved" : ready,
          done.isEmpty() ? "Add clips, pick a quality, then compress."
                         : counted(done.size(), "clip") + " finished in this session."};
}

QString lowSpaceWarning(const Preflight& drive, const Estimate& estimate) {
  // An estimate of 10 GB needs 12 GB: a drive with 11 GB free brings the warning, one with exactly
  // 12 GB does not. Unknown free space gives no warning.
  const qint64 need = estimate.bytes + DRIVE_MARGIN;
  if (!drive.freeBytes || *drive.freeBytes >= need) return {};
  return "This batch needs about " + size(need) + " but the Save to drive has " + size(*drive.freeBytes) +
         " free. Use Fit to… → free space, pick a smaller level, or save to another drive.";
}

QString waitingNote(const TamberState& state) {
  const BatchTab* tab = findById(state.tabs, state.currentTab);
  // The current tab may not be found in the list, hence the null check before its state is read.
  return tab && tab->state == TabState::Waiting ? "Starts after “" + state.runningTabName + "”" : QString();
}

QString startLabel(const QueueFacts& facts) {
  // Without selected work there may still be checked copies to finish, and goPanel() allows
  // starting in just that case.
  if (facts.selectedWork.isEmpty()) {
    return facts.state.copiesUnfinished ? "Finish the checked copies" : "Select clips to compress";
  }
  const QString clips = counted(facts.selectedWork.size(), "clip");
  return facts.engineBusyElsewhere() ? "Queue " + clips + " next" : "Compress " + clips;
}

}  // namespace

GoPanelContent goPanel(const QueueFacts& facts, const QString& failure) {
  const TamberState& state = facts.state;
  // The caller's failure hides the back end's error. Only the failure bars starting further down;
  // an error in the state is shown but leaves the button alone.
  GoPanelContent panel{
      .noGpu = state.gpuReady == false,
      .failure = failure.isEmpty() ? state.error : failure,
      .card = batchCard(facts),
      .running = facts.running,
      .paused = state.paused,
      .pauseLabel = state.paused ? "Resume" : "Pause",
      .pauseTip = state.paused ? "" : "Pauses instantly. Resume continues from the same frame.",
      .pauseAction = state.paused ? "resume" : "pause",
      .stopLabel = state.pauseAfterCurrent ? "Stopping after this clip" : "Stop",
      .tabId = state.currentTab};
  // Serves as the default for a running batch; both idle branches below replace it.
  Summary summary = runningSummary(state);
  if (!facts.running) {
    const ClipList done = clipsWith(state.items, ClipStatus::Done);
    // Conditions common to both idle branches. The preflight problem that bars starting also
    // becomes the button's tip, so the user can see why it is disabled.
    const bool startable = !state.scanning && failure.isEmpty() && facts.preflightProblem().isEmpty();
    if (facts.selectedWork.isEmpty()) {
      summary = idleSummary(state, done);
      panel.canStart = startable && state.copiesUnfinished;
    } else {
      const Estimate estimate = facts.sizes.estimate(facts.selectedWork);
      summary = selectionSummary(facts.selectedWork, estimate);
      // Only a warning: low space has no effect on canStart.
      panel.lowSpace = lowSpaceWarning(state.preflight, estimate);
      panel.canStart = startable;
    }
    panel.message = state.message;
    // Clips that finished without any output bytes are not enough for a report.
    panel.offersReport = !withOutput(done).isEmpty();
    panel.waitingNote = waitingNote(state);
    panel.startTip = facts.preflightProblem();
    panel.startLabel = startLabel(facts);
  }
  panel.headline = summary.headline;
  panel.detail = summary.detail;
  return panel;
}

}  // namespace velmora
