/*
 * Drives the file commands of the shell through their dialogs and background work. Choices are
 * checked by the actions they send, while excerpts and reports are checked by the messages, errors
 * and files they leave in a scratch folder. The spies watch the model that the base fixture has
 * already built, so they catch reports from the first command on.
 */
#include <QSignalSpy>

#include "app/shell/fixture.h"
#include "app/support/dialogs.h"
#include "camera/clip.h"

namespace velmora {
namespace {

using support::qpath;
using testing::ElementsAre;

class Files : public support::ShellFixture {
 protected:
  void queue(const std::filesystem::path& source) {
    TamberState state =
        support::stateWith({support::clip("a", [&](ClipItem& clip) { clip.source = qpath(source); })});
    state.destination = qpath(folder / "out");
    shell.model.receive(state);
  }

  // With the scratch folder as "~".
  QString actions() { return sent.take().replace(qpath(folder.path()), "~"); }

  support::FileManager fileManager;
  QSignalSpy messages{&shell.model, &TamberModel::messageSent}, errors{&shell.model, &TamberModel::errorSent};
};

TEST_F(Files, EachDialogSendsItsChoiceAndCancelSendsNothing) {
  support::write_text(folder / "day/A.NEV", "");
  // Offloading a card sends three actions for one choice, and the text compared fixes their order:
  // both copy options are switched on before the paths are added.
  const std::tuple<void (FileActions::*)(), const char*, const char*> cases[] = {
      {&FileActions::chooseFiles, "day/A.NEV", "add {'paths':['~/day/A.NEV']}"},
      {&FileActions::chooseFolders, "day", "add {'paths':['~/day']}"},
      {&FileActions::chooseOutput, "day", "destination {'path':'~/day'}"},
      {&FileActions::chooseWatch, "day", "watch_add {'path':'~/day'}"},
      {&FileActions::chooseWatchOutput, "day", "watch_preset {'destination':'~/day'}"},
      {&FileActions::offloadCard, "day",
       "backup_raw {'enabled':true}; copy_others {'enabled':true}; add {'paths':['~/day']}"}};
  for (const auto& [open, path, expected] : cases) {
    (shell.files.*open)();
    // The command has returned with its dialog still open, which lets the test dismiss it from
    // outside. The same command is then opened again for a real choice.
    support::openFileDialog().reject();
    EXPECT_EQ(actions(), "");
    (shell.files.*open)();
    support::chooseInDialog(qpath(folder / path));
    EXPECT_EQ(actions(), expected);
  }
}

TEST_F(Files, SupportExcerptsNeverTakeAUsedName) {
  queue(camera::write_clip(folder / "A.001.nev"));
  support::write_text(folder / "out/Support/A.001_support_excerpt.NEV", "older");
  shell.files.makeExcerpt("a");
  // Asked for before the first excerpt has been waited for, so the two requests must settle on
  // different names, _2 and _3, beside the older file.
  shell.files.makeExcerpt("a");
  EXPECT_EQ(messages[0][0].toString(), "Making a support excerpt of A.001.nev…");

  // Two requests make four reports. Errors count too, so a failure ends the wait and shows up in
  // the next check instead of as a timeout.
  ASSERT_TRUE(support::waitUntil([&] { return messages.size() + errors.size() == 4; }));
  EXPECT_TRUE(errors.isEmpty());
  EXPECT_THAT(
      support::files_in(folder / "out/Support"),
      ElementsAre("A.001_support_excerpt.NEV", "A.001_support_excerpt_2.NEV", "A.001_support_excerpt_3.NEV"));
  EXPECT_EQ(support::read_text(folder / "out/Support/A.001_support_excerpt.NEV"), "older");
}

TEST_F(Files, AnExcerptOrReportThatFailsSaysSo) {
  support::write_text(folder / "A.NEV", "no movie");
  queue(folder / "A.NEV");
  shell.files.makeExcerpt("a");
  shell.files.saveProofReport("a");
  support::chooseInDialog(qpath(folder / "proof.txt"));

  ASSERT_TRUE(support::waitUntil([&] { return errors.size() == 2; }));
  // The source is alone in the folder: neither a partial excerpt nor the chosen proof.txt is left
  // behind after the failures.
  EXPECT_THAT(support::files_in(folder.path()), ElementsAre("A.NEV"));
  EXPECT_TRUE(fileManager.opened.isEmpty());
}

}  // namespace
}  // namespace velmora
