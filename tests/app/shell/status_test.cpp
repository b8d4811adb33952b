/*
 * Checks what the shell reports about its work outside the main window: formatted sizes and times,
 * the notification at the end of a batch, the tray menu and the trace file. The tests feed states
 * to the model and read what the listeners make of them. Notifications depend on the sequence of
 * states, while the tray follows the latest one.
 */
#include <QSignalSpy>

#include "app/shell/fixture.h"
#include "model/formats.h"
#include "shell/tray.h"
#include "shell/window_trace.h"

namespace velmora {
namespace {

using support::GB;
using Status = support::ShellFixture;

TEST(Formats, SizesAndDurationsReadAsInAFileManager) {
  // Units step by 1000 and are chosen after rounding: 999'600 bytes would read as 1000 KB and so
  // become 1 MB. MB keeps one decimal and GB two, without trailing zeros.
  const std::pair<qint64, const char*> sizes[] = {
      {0, "Zero KB"},        {1, "1 byte"},         {999, "999 bytes"},    {1'499, "1 KB"},
      {999'600, "1 MB"},     {1'540'000, "1.5 MB"}, {999'960'000, "1 GB"}, {2'254'000'000, "2.25 GB"},
      {1500 * GB, "1.5 TB"}, {INT64_MAX, "9.22 EB"}};
  for (const auto& [bytes, text] : sizes) EXPECT_EQ(size(bytes), text);

  // Negative and NaN times read as zero. Seconds are cut off, since rounding 3599.9 would show a
  // full hour.
  const std::pair<double, const char*> times[] = {
      {-3, "0:00"}, {NAN, "0:00"}, {3599.9, "59:59"}, {3725, "1:02:05"}};
  for (const auto& [seconds, text] : times) EXPECT_EQ(clockText(seconds), text);
}

TEST_F(Status, TheNotificationCountsTheTabWhoseBatchEnded) {
  const QSignalSpy posted(&shell.notifier, &FinishNotifier::notification);
  const auto runHiddenTab = [&](int done) {
    // Done comes twice because the state can be received again without a change; only the step
    // into Done may notify. The shown tab stays Done throughout, and its 7 clips and 70 GB must
    // not appear in the text.
    for (const TabState phase : {TabState::Running, TabState::Paused, TabState::Done, TabState::Done}) {
      shell.model.receive(
          {.tabs = {{.id = "shown", .state = TabState::Done, .done = 7, .savedBytes = 70 * GB},
                    {.id = "hidden", .state = phase, .done = done, .savedBytes = 4 * GB}},
           .currentTab = "shown"});
    }
  };
  runHiddenTab(2);
  shell.notifier.setNotifyOnFinish(true);
  // A batch that ends with no finished clip posts nothing, even with notifications on.
  runHiddenTab(0);
  EXPECT_TRUE(posted.isEmpty());

  runHiddenTab(2);
  ASSERT_EQ(posted.size(), 1);
  EXPECT_EQ(posted[0][1].toString(), "2 clips done, 4 GB saved.");
}

TEST_F(Status, TheTrayOffersWhatCanBeDoneToTheBatchOfAnyTab) {
  const Tray tray(shell.model);
  const auto pressAllOffered = [&] {
    for (QAction* action : tray.menu().actions()) {
      if (action->isVisible() && action->isEnabled()) action->trigger();
    }
    return sent.take();
  };
  const auto status = [&] { return tray.menu().actions().first()->text(); };
  EXPECT_EQ(pressAllOffered(), "");

  shell.model.receive({.watchEnabled = true, .watches = {"/in"}});
  EXPECT_EQ(status(), "Watching 1 folder");
  EXPECT_EQ(pressAllOffered(), "watch {'enabled':false}");

  shell.model.receive(
      {.tabs = {{.state = TabState::Running}}, .engineBusy = true, .dock = DockState{0.429, 3}});
  // The share is cut off, not rounded: 0.429 reads 42%, so the tray does not run ahead of the
  // work.
  EXPECT_EQ(status(), "42% · 3 clips left");
  EXPECT_EQ(pressAllOffered(), "pause");

  shell.model.receive({.tabs = {{.state = TabState::Paused}}, .engineBusy = true});
  EXPECT_EQ(pressAllOffered(), "resume");
}

TEST_F(Status, TheTraceIsWrittenOnlyBesideItsMarker) {
  support::write_text(folder / "unmarked/QA/other", "");
  support::write_text(folder / "marked/QA/enable-window-trace", "");
  shell.model.receive({.message = "Resumed."});
  const WindowTrace unmarked(shell.model, support::qpath(folder / "unmarked"));
  const WindowTrace marked(shell.model, support::qpath(folder / "marked"));

  const auto trace = folder / "marked/QA/window-live-state.json";
  // The unmarked trace was created first, so waiting for the marked file also gives it time to
  // write by mistake. The message arrived before either trace existed, so the current state must
  // be written without waiting for a change.
  ASSERT_TRUE(support::waitUntil([&] { return exists(trace); }));
  EXPECT_THAT(support::read_text(trace), testing::HasSubstr("Resumed."));
  EXPECT_THAT(support::files_in(folder / "unmarked"), testing::ElementsAre("QA/other"));
}

}  // namespace
}  // namespace velmora
