/*
 * Builds the header and the notes at the foot, with wording from CompareTexts and the choices for
 * the next test from TestChoices. A picker shows two things that may differ: its badge and title
 * give the choice for the test, while queued and the marked row give what the clip has in the
 * queue. addRow does the marking by comparing ids, so each picker must set queued before it adds
 * its rows.
 */
#include "compare/panels/header_panel.h"

#include "compare/state/compare_texts.h"
#include "model/job_rules.h"
#include "shell/palette.h"

namespace velmora {
namespace {

void addRow(TestPicker& picker, const QString& id, const QString& title,
            const char* mark = " · in the queue") {
  picker.rows << MenuRow{id, id == picker.queued ? title + mark : title};
}

// Lit while its choice makes the output differ from the source.
TestPicker changePicker(const QString& badge, const QString& title, bool changes) {
  // Filled by position, so the order must follow the fields of TestPicker.
  return {badge, title, changes ? PrintPalette::accent : PrintPalette::ink, changes};
}

TestPicker resolutionPicker(const Comparison& now) {
  const QString shot = sizeName(now.clip->width);
  // Any choice but SAME is badged "4K", and the size as shot moves into the title.
  TestPicker picker = now.choices().resolution() == SAME ? changePicker(shot, "As shot", false)
                                                         : changePicker("4K", "4K from " + shot, true);
  picker.queued = now.clip->resolution;
  for (const ResolutionChoice& row : now.menus.resolutions) {
    // The row for SAME names the clip's own size in place of the catalogue's title.
    addRow(picker, row.id, row.id == SAME ? shot + " as shot" : row.title);
  }
  return picker;
}

TestPicker formatPicker(const Comparison& now) {
  const QString format = now.choices().format();
  const bool converts = now.choices().converts();
  // The badge looks like a file extension: a format of "nev" reads ".NEV".
  TestPicker picker =
      changePicker('.' + format.toUpper(), formatTitle(format) + (converts ? " (converted)" : ""), converts);
  picker.queued = TestChoices::queueFormat(*now.clip);
  for (const QString& row : {FORMAT_NEV, FORMAT_R3D}) {
    // Each row is measured against the source's format, not against the current choice, so these
    // labels stay the same when the choice changes.
    addRow(picker, row, formatTitle(row) + (row == sourceFormat(*now.clip) ? " (as shot)" : " (converted)"));
  }
  return picker;
}

TestPicker levelPicker(const Comparison& now) {
  const TestChoices choices = now.choices();
  // Without a chosen level the picker shows a dash and an invitation to choose. It is lit even
  // then, unlike the other two pickers.
  const QualityChoice level =
      choices.levelChoice().value_or(QualityChoice{.code = "–", .title = "Choose a level"});
  TestPicker picker{level.code, level.title, PrintPalette::level(choices.level()), true};
  picker.queued = now.clip->profile;
  for (const QualityChoice& row : choices.levelsFor()) {
    addRow(picker, row.id, row.code + ' ' + row.title, " (in the queue)");
  }
  return picker;
}

}  // namespace

HeaderPanel HeaderPanel::of(const Comparison& now) {
  const CompareTexts texts(now);
  const TestChoices choices = now.choices();
  // The button for using the level is primary once testFor finds a test for the chosen frame. It
  // is disabled while the clip encodes or when it is not queued, and the tip explains only the
  // second case.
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
  // All three are strings filled by position, so a swapped pair would still compile.
  return {texts.statsLine(), texts.footnote(), texts.formatNote()};
}

}  // namespace velmora
