#include "compare/panels/header_panel.h"

#include "compare/state/compare_texts.h"
#include "model/job_rules.h"
#include "shell/palette.h"

namespace velmora {
namespace {

MenuRow menuRow(const QString& id, const QString& title, const QString& queued,
                const char* mark = " · in the queue") {
  return {id, id == queued ? title + mark : title, id == queued};
}

// Lit while its choice makes the output differ from the source.
TestPicker changePicker(const QString& badge, const QString& title, bool changes) {
  return {badge, title, changes ? PrintPalette::accent : PrintPalette::ink, changes};
}

TestPicker resolutionPicker(const Comparison& now) {
  const QString shot = sizeName(now.clip->width);
  TestPicker picker = now.choices().resolution() == SAME ? changePicker(shot, "As shot", false)
                                                         : changePicker("4K", "4K from " + shot, true);
  for (const ResolutionChoice& row : now.menus.resolutions) {
    picker.rows << menuRow(row.id, row.id == SAME ? shot + " as shot" : row.title, now.clip->resolution);
  }
  return picker;
}

TestPicker formatPicker(const Comparison& now) {
  const QString format = now.choices().format();
  const bool converts = now.choices().converts();
  TestPicker picker =
      changePicker('.' + format.toUpper(), formatTitle(format) + (converts ? " (converted)" : ""), converts);
  for (const QString& row : {FORMAT_NEV, FORMAT_R3D}) {
    const QString title = formatTitle(row) + (row == sourceFormat(*now.clip) ? " (as shot)" : " (converted)");
    picker.rows << menuRow(row, title, TestChoices::queueFormat(*now.clip));
  }
  return picker;
}

TestPicker levelPicker(const Comparison& now) {
  const TestChoices choices = now.choices();
  const QualityChoice level =
      choices.levelChoice().value_or(QualityChoice{.code = "–", .title = "Choose a level"});
  TestPicker picker{level.code, level.title, PrintPalette::level(choices.level()), true};
  for (const QualityChoice& row : choices.levelsFor()) {
    picker.rows << menuRow(row.id, row.code + ' ' + row.title, now.clip->profile, " (in the queue)");
  }
  return picker;
}

}  // namespace

HeaderPanel HeaderPanel::of(const Comparison& now) {
  const CompareTexts texts(now);
  const TestChoices choices = now.choices();
  return {
      .hasClip = now.hasClip(),
      .windowTitle = "Compare — " + (now.hasClip() ? now.clip->name() : "clip"),
      .title = texts.title(),
      .details = texts.details(),
      .sizeLine = texts.sizeLine(),
      .levelColour = PrintPalette::level(choices.level()),
      .canResize = choices.canResize(),
      .resolution = resolutionPicker(now),
      .format = formatPicker(now),
      .level = levelPicker(now),
      .useLabel = texts.useLabel(),
      .useTip = now.queued ? "Sets this level for " + now.clip->name() + " in the queue." : NOT_IN_THIS_TAB,
      .usePrimary = choices.testFor(now.chosenFrame()),
      .useEnabled = now.queued && now.clip->status != ClipStatus::Encoding};
}

NotesPanel NotesPanel::of(const Comparison& now) {
  const CompareTexts texts(now);
  return {texts.statsLine(), texts.footnote(), texts.formatNote()};
}

}  // namespace velmora
