/*
 * Checks the questions the shell puts to the user and what each answer sets off. Prompts are
 * opened through the shell, answered by button label, and judged by the actions sent or the window
 * signals raised. The prompter shows one question at a time, so answers must follow the order in
 * which the questions were asked. Size parsing is tested apart, without a shell.
 */
#include "app/shell/fixture.h"

namespace velmora {
namespace {

using support::GB;
using support::MB;
using Prompts = support::ShellFixture;

TEST(SizeTarget, TheUnitIsTheFirstLetterAfterTheNumber) {
  // A bare number counts as GB, and a comma works as a decimal point. The comparison is exact, so
  // 4.1 has to be rounded: its double product with a billion lies just under 4100 MB and would
  // lose a byte if cut off. In 1e3 the first letter is e, which is no unit. 9300000 TB is 9.3e18
  // bytes, more than a qint64 holds.
  const std::pair<const char*, std::optional<qint64>> cases[] = {{"750 GB", 750 * GB},
                                                                 {" 1,5 TB ", 1500 * GB},
                                                                 {"2t", 2000 * GB},
                                                                 {"500 gigabytes", 500 * GB},
                                                                 {"1 terabyte", 1000 * GB},
                                                                 {"900 megabytes", 900 * MB},
                                                                 {"200", 200 * GB},
                                                                 {"4.1", 4100 * MB},
                                                                 {"", {}},
                                                                 {"lots", {}},
                                                                 {"0", {}},
                                                                 {"-5 GB", {}},
                                                                 {"1.2.3", {}},
                                                                 {"1e3", {}},
                                                                 {"5 kB", {}},
                                                                 {"9300000 TB", {}}};
  for (const auto& [text, bytes] : cases) EXPECT_EQ(parseSizeTarget(text), bytes) << text;
}

TEST_F(Prompts, QuestionsWaitTheirTurnAndOnlyAConfirmationSends) {
  shell.prompts.promptFitSize();
  shell.prompts.promptRenameTab("tab", "Batch 1");
  // A repeat of a question that is still open is dropped. After the first Fit and the rename, the
  // next answer therefore goes straight to Save.
  shell.prompts.promptFitSize();
  shell.prompts.promptSaveQueue();

  answer("Fit", "2 TB");
  EXPECT_EQ(shell.prompter.current().fieldText, "Batch 1");
  // Text typed before cancelling must not leak into an action, so Dawn is absent from the result.
  answer("Cancel", "Dawn");
  answer("Save", "Day 2");
  EXPECT_FALSE(shell.prompter.asking());
  EXPECT_EQ(sent.take(), "fit {'bytes':2000000000000,'fit':'custom'}; session_save {'name':'Day 2'}");
}

TEST_F(Prompts, StoppingCanWaitForTheClipOrBeTakenBack) {
  // The first value tells whether a stop after the current clip is already pending; it turns the
  // offered button into its opposite.
  const std::tuple<bool, const char*, const char*> cases[] = {
      {false, "Stop after this clip", "pause_after_current {'enabled':true}"},
      {true, "Keep going after this clip", "pause_after_current {'enabled':false}"},
      {false, "Stop now", "cancel"},
      {false, "Cancel", ""}};
  for (const auto& [pending, button, action] : cases) {
    shell.model.receive({.pauseAfterCurrent = pending});
    shell.prompts.stopPrompt();
    answer(button);
    EXPECT_EQ(sent.take(), action);
  }
}

TEST_F(Prompts, ClosingNeverEndsABatchUnaskedNorStrandsTheProcess) {
  struct Case {
    bool busy, watching, tray;
    QString button, outcome;
  };
  // A hidden window needs a tray to come back from, so watching without one leads to a question
  // and minimizing. A running batch without watching asks even when there is a tray.
  const Case cases[] = {{false, false, true, "", "quit"},
                        {false, true, true, "", "hide"},
                        {true, true, true, "", "hide"},
                        {false, true, false, "Keep watching", "minimize"},
                        {false, true, false, "Quit", "quit"},
                        {false, true, false, "Cancel", ""},
                        {true, false, true, "Keep compressing", ""},
                        {true, false, false, "Stop and quit", "cancel, quit"}};
  QStringList outcome;
  // Draining the sent actions inside the signal puts them in one list with the window signals, so
  // "cancel, quit" also proves that the batch is cancelled before the program quits.
  QObject::connect(&shell.model, &TamberModel::actionSent, [&] { outcome << sent.take(); });
  QObject::connect(&shell.delegate, &TamberDelegate::quit, [&] { outcome << "quit"; });
  QObject::connect(&shell.delegate, &TamberDelegate::hideWindow, [&] { outcome << "hide"; });
  QObject::connect(&shell.delegate, &TamberDelegate::minimizeWindow, [&] { outcome << "minimize"; });

  for (const Case& each : cases) {
    outcome.clear();
    // The shell asks for the tray through a callback that reads this flag, so it can change
    // between rows without building a new shell.
    hasTray = each.tray;
    shell.model.receive({.engineBusy = each.busy, .watchEnabled = each.watching});
    shell.delegate.requestClose();
    if (!each.button.isEmpty()) answer(each.button);
    EXPECT_FALSE(shell.prompter.asking());
    EXPECT_EQ(outcome.join(", "), each.outcome) << "case " << &each - cases;
  }
}

}  // namespace
}  // namespace velmora
