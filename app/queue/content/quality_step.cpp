/*
 * Shows what the planned clips would become at each quality level, and adds the notice, size
 * target and guard texts around those rows. qualityStep() totals the source size once and hands it
 * to levelRow() for each level, which sets it against the expected size. Without clips to measure,
 * a row falls back on typical figures or on the level's own description. The notice looks at the
 * level each clip is queued at, not at the one selected for the step.
 */
#include "queue/content/quality_step.h"

#include "model/formats.h"

namespace velmora {
namespace {

void addGuardNote(LevelRow& row, int kept, qsizetype clips) {
  if (kept < 1) return;
  const bool one = kept == 1;
  // "all" is kept for several clips: 3 of 3 reads "all kept finer", 2 of 5 "2 kept finer", and 1
  // of 1 stays "1 kept finer".
  row.footnote = (!one && kept == clips ? "all" : QString::number(kept)) + " kept finer";
  row.footnoteTip = QString(
                        "Detail guard: at %1's usual size, %2 would streak skin or fine texture, so %3 more "
                        "detail. The size shown includes it.")
                        .arg(row.title, one ? "this clip" : "these clips", one ? "it keeps" : "they keep");
}

LevelRow levelRow(const QueueFacts& facts, const QualityChoice& level, qint64 input) {
  // Splits the subtitle at its first sentence end: "Small files. Good for sharing." gives the lead
  // "Small files" and the detail "Good for sharing". With a single sentence both come from the
  // whole text.
  const QString lead = level.subtitle.section(". ", 0, 0);
  QString detail = level.subtitle.contains(". ") ? level.subtitle.section(". ", 1) : level.subtitle;
  if (detail.endsWith('.')) detail.chop(1);
  LevelRow row{.id = level.id,
               .code = level.code,
               .title = level.title,
               .label = levelLabel(level),
               .detail = detail,
               .tip = input > 0 ? "What the clips in step 1 become at " + levelLabel(level) : level.subtitle,
               .selected = level.id == facts.state.profile};

  qint64 expected = 0;
  // Every planned clip is estimated at this row's level, whatever level it is queued at, so that
  // the rows can be compared.
  for (const Clip& clip : facts.planClips) expected += facts.sizes.expected(*clip, level.id).bytes;
  const double fourKTypical = FOURK_TYPICAL.value(level.id);
  // Real clips come first: 1200 MB expected to become 400 MB reads "3.0× smaller". The test for a
  // positive size also protects the division.
  if (input > 0 && expected > 0) {
    row.size = size(expected);
    row.remark = QString::asprintf("%.1f× smaller", double(input) / expected);
    addGuardNote(row, facts.sizes.guardKept(facts.planClips, level.id), facts.planClips.size());
  } else if (facts.state.resolution == FOURK_RESOLUTION && fourKTypical > 0) {
    // The typical figure is a share of the source, so its inverse is shown: 0.25 gives "about 4.0×
    // smaller". A level missing from the table yields 0 and falls through to the lead.
    row.remark = QString::asprintf("about %.1f× smaller", 1 / fourKTypical);
    row.footnote = "6K → 4K";
  } else {
    row.remark = lead;
  }
  return row;
}

NormalSourceNotice normalSourceNotice(const QueueFacts& facts) {
  QStringList ids;
  for (const Clip& clip : facts.planClips) {
    if (recordedAtNormal(*clip) && isHeavyLevel(clip->profile)) ids << clip->id;
  }
  // The notice stays away during a run, even if clips match.
  if (ids.isEmpty() || facts.running) return {};

  const bool one = ids.size() == 1;
  const QString them = one ? "it" : "them", these = one ? "this clip" : "these clips";
  const QString advice =
      facts.state.detailGuard
          ? QString(
                "Edit and Max would look muddy, so the Detail guard keeps extra detail and %1. Studio is the "
                "smallest clean size for %2.")
                .arg(one ? "it barely shrinks" : "they barely shrink", these)
          : QString(
                "With the Detail guard off, Edit and Max will look muddy on %1: skin and fine texture smear. "
                "Use Studio for %2.")
                .arg(them, these);
  // The ids name exactly the clips counted in the title and on the button, so all three must come
  // from the same list.
  return {.title = counted(ids.size(), "clip") + (one ? " was" : " were") + " recorded at N-RAW Normal",
          .body = "The camera already compressed " + them + " to half of High. " + advice,
          .button = "Use Studio for " + (one ? these : "these " + counted(ids.size(), "clip")),
          .ids = ids};
}

QString fitLabel(const TamberState& state) {
  if (state.fit == FIT_OFF) return "Fit batch to a size…";
  if (state.fit == FIT_CUSTOM) return "Fitting to " + size(state.fitBytes);
  if (state.fit == FIT_FREE_SPACE) return "Fitting to free space";
  // The two special targets are handled above; any other is looked up by id, and its title stays
  // empty if it isn't in the list.
  const FitChoice* target = findById(state.fitTargets, state.fit);
  return "Fitting to " + (target ? target->title : QString());
}

}  // namespace

QualityStepContent qualityStep(const QueueFacts& facts) {
  const TamberState& state = facts.state;
  const qint64 input = totalOf(facts.planClips, &ClipItem::bytes);
  // The lambda may hold references to locals because listOf() calls it for every level before it
  // returns.
  return {.level = state.profile,
          .fileTypeOnly = state.profile == ORIGINAL_LEVEL,
          .levels = listOf(state.profiles,
                           [&](const QualityChoice& level) { return levelRow(facts, level, input); }),
          .notice = normalSourceNotice(facts),
          .fitLabel = fitLabel(state),
          .fitTargets = choicesOf(state.fitTargets),
          .detailGuard = state.detailGuard,
          .guardNote = state.detailGuard
                           ? "On: protects skin and fine texture from streaking. Some clips come out "
                             "larger than the level's size."
                           : "Off: every clip lands on its level's size. Heavier levels can streak "
                             "skin on demanding footage."};
}

}  // namespace velmora
