// Batches from start to end, through the real engine.
#include <csignal>

#include "backend_fixture.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using support::qpath;
using support::waitUntil;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Batch = BackendTest;

TEST_F(Batch, MakesTheRightFilesAndKnowsThemAfterARestart) {
  film({"A.NEV", "Day1/B.R3D", "Day1/C.NEV"});
  const std::string original = support::read_text(card / "A.NEV");
  add(card);
  send("profile", {{"profile", "max"}, {"ids", QVariantList{clip(1).id}}});
  send("format", {{"format", "r3d"}, {"ids", QStringList{clip(2).id}}});
  runBatch();

  EXPECT_EQ(statuses(), "done done done");
  EXPECT_THAT(outputs(), ElementsAre("A_VL-MQ.NEV", "Day1/B_VL-XLQ.R3D", "Day1/C_VL-MQ.R3D"));
  EXPECT_EQ(clip(0).outputBytes, qint64(fs::file_size(out / "A_VL-MQ.NEV")));
  EXPECT_TRUE(QFile::exists(clip(0).report.value()));
  EXPECT_EQ(support::read_text(card / "A.NEV"), original);
  EXPECT_EQ(state().message, "“Batch 1” complete. Originals preserved. Every file was checked.");
  EXPECT_EQ(state().tabs[0].state, TabState::Done);

  reopen();
  fs::rename(card / "A.NEV", card / "A renamed.NEV");
  add(card);
  // A is known again under its new name. B and C are ready because they come in with the default
  // settings, while B was made with max and C as R3D. Once max is set for all, B matches its
  // earlier result and A no longer does.
  EXPECT_EQ(statuses(), "previous ready* ready*");
  send("profile", {{"profile", "max"}, {"all", true}});
  EXPECT_EQ(statuses(), "ready* previous ready*");

  send("deselect_all");
  send("select", {{"id", clip(1).id}, {"selected", true}});
  runBatch();
  EXPECT_EQ(clip(1).output, qpath(out / "Day1/B_VL-XLQ_02.R3D"));
}

TEST_F(Batch, ProxiesAreMadeOnceAndStayProxies) {
  film({"Day1/A.NEV"});
  add(card);
  send("proxy", {{"enabled", true}});
  runBatch();
  EXPECT_THAT(outputs(), ElementsAre("Day1/A_VL-MQ.NEV", "Day1/Proxy/A_Proxy.NEV"));

  send("profile", {{"profile", "original"}, {"all", true}});
  send("resolution", {{"resolution", "uhd"}});
  // The new profile and size make the clip due again but leave the proxy's row done, so the second
  // run adds one file and no second proxy.
  EXPECT_EQ(statuses(), "ready* done");
  runBatch();
  EXPECT_THAT(outputs(), ElementsAre("Day1/A_VL-FS.NEV", "Day1/A_VL-MQ.NEV", "Day1/Proxy/A_Proxy.NEV"));
}

TEST_F(Batch, ASizeTargetIsPlannedFromProbes) {
  allowProbes();
  filmAndAdd({"A.NEV"});
  send("compare", {{"id", clip(0).id}});
  ASSERT_TRUE(waitUntil([&] { return clip(3).probe.ratios && clip(3).thumb; }));
  EXPECT_TRUE(QFile::exists(*clip(3).thumb + ".small.jpg"));

  send("fit", {{"fit", "custom"}, {"bytes", 1}});
  EXPECT_THAT(state().message.toStdString(), HasSubstr("Even at VL-XLQ Max"));
  send("fit", {{"fit", "1t"}});
  runBatch();
  // All four versions end up with the same profile, so their names would collide and three of them
  // are numbered.
  EXPECT_THAT(outputs(), ElementsAre("Compare/A_VL-HQ.NEV", "Compare/A_VL-HQ_02.NEV",
                                     "Compare/A_VL-HQ_03.NEV", "Compare/A_VL-HQ_04.NEV"));
}

TEST_F(Batch, ASecondTabWaitsAndTheWindowStaysOnTheTabChosen) {
  filmAndAdd({"A.NEV", "B.NEV"});
  holdJobs();
  send("start");
  for (const char* action : {"start", "clear", "remove", "load", "deselect_all"}) {
    EXPECT_EQ(refusal(action), REFUSED);
  }
  EXPECT_EQ(refusal("tab_close", {{"id", state().currentTab}}), "Stop this batch before closing its tab.");

  send("tab_new");
  filmAndAdd({"C.NEV"});
  EXPECT_EQ(refusal("verification", {{"mode", "full"}}), REFUSED);
  send("start");
  const TamberState queued = state();
  EXPECT_EQ(queued.message, "“Batch 2” will start when “Batch 1” finishes.");
  EXPECT_EQ(queued.tabs[1].state, TabState::Waiting);
  EXPECT_TRUE(queued.engineBusy && !queued.running);
  // A and B of the held batch count along with the queued C: 2 + 1 = 3.
  EXPECT_EQ(queued.dock, (DockState{.left = 3}));

  // Collects the tab in view at each change, so a jump to another tab, however brief, would leave
  // a second id in the set.
  QSet<QString> shown;
  QObject::connect(backend.get(), &Backend::changed, [&] { shown << state().currentTab; });
  releaseJobs();
  waitUntilIdle();
  EXPECT_THAT(outputs(), ElementsAre("A_VL-MQ.NEV", "B_VL-MQ.NEV", "C_VL-MQ.NEV"));
  ASSERT_TRUE(waitUntil([&] { return !shown.isEmpty(); }));
  EXPECT_THAT(shown, ElementsAre(queued.currentTab));
}

TEST_F(Batch, ProgressGivesTheEstimates) {
  filmAndAdd({"A.NEV", "B.NEV"});
  beforeJobs(R"(echo '{"frames":3,"total":6,"elapsed_seconds":2,"output_bytes_so_far":77}'; exec sleep 600)");
  send("start");
  now += std::chrono::seconds(9);
  ASSERT_TRUE(waitUntil([&] { return clip(0).liveBytes == 77; }));
  // Half of A took the engine 2 seconds, so its other half needs 2 and B, just as long, needs 4: 6
  // in all. Elapsed comes from the test's clock, moved on by 9. Progress is half a clip out of
  // two, 0.25.
  EXPECT_EQ(state().eta, 6);
  EXPECT_EQ(state().elapsed, 9);
  EXPECT_EQ(state().tabs[0].progress, 0.25);
}

TEST_F(Batch, PausesResumesAndStopsAfterTheCurrentClip) {
  filmAndAdd({"A.NEV", "B.NEV"});
  holdJobs();
  send("start");
  send("pause");
  EXPECT_EQ(refusal("pause"), REFUSED);
  releaseJobs();
  // A job that was not paused would notice the release within about 20 ms and go on to its output.
  // After this wait there is still only the reservation.
  QTest::qWait(300);
  EXPECT_THAT(outputs(), ElementsAre(HasSubstr(".velmora-reservations/")));
  EXPECT_EQ(state().tabs[0].state, TabState::Paused);

  // Set while A is paused in the middle of its job: A still finishes on resume, and B is left for
  // the next start.
  send("pause_after_current", {{"enabled", true}});
  send("resume");
  waitUntilIdle();
  EXPECT_EQ(statuses(), "done ready*");
  EXPECT_EQ(refusal("resume"), REFUSED);
  runBatch();
  EXPECT_EQ(statuses(), "done done");
}

TEST_F(Batch, CancelReachesAPausedEngineAndEmptiesTheQueue) {
  filmAndAdd({"A.NEV", "B.NEV"});
  holdJobs();
  send("start");
  send("pause");
  send("compare", {{"id", clip(0).id}});
  send("start");
  // The jobs are still held, so only the cancel can end A's. It is sent from the comparison's tab
  // and drops that tab's queued batch as well as stopping the first tab's.
  send("cancel");
  waitUntilIdle();

  EXPECT_EQ(statuses(), "ready* ready* ready* ready*");
  send("tab_select", {{"id", state().tabs[0].id}});
  EXPECT_EQ(statuses(), "cancelled ready*");
  EXPECT_THAT(outputs(), IsEmpty());
}

TEST_F(Batch, StaysBusyUntilACancelledJobHasEnded) {
  filmAndAdd({"A.NEV"});
  hangNextJob();
  send("start");
  const pid_t job = hungJob();
  send("cancel");
  EXPECT_TRUE(state().engineBusy);
  EXPECT_EQ(refusal("pause"), REFUSED);

  send("tab_new");
  filmAndAdd({"B.NEV"});
  send("start");
  // B's start was accepted but has to queue, since the cancelled job ignores the request to end
  // and still occupies the engine.
  EXPECT_EQ(statuses(), "ready*");
  ::kill(job, SIGKILL);
  waitUntilIdle();
  EXPECT_EQ(statuses(), "done");
  EXPECT_THAT(outputs(), ElementsAre("A_VL-MQ.NEV.incomplete", "B_VL-MQ.NEV"));
}

TEST_F(Batch, AFailedJobFailsOnlyItsClipAndIsNotRemembered) {
  filmAndAdd({"A.NEV", "B.NEV", "C.NEV", "D.NEV"});
  // A reports an error and writes nothing, B is killed after writing part of its output, and C's
  // engine gets a limit of 2 frames, which leaves a file that fails the checks. The set works on
  // the engine's arguments because the script sources these lines.
  beforeJobs(R"(case $2 in
    */A.NEV) echo 'Input/output error (os error 5)' >&2; exit 1 ;;
    */B.NEV) echo partial > "$3"; kill -9 $$ ;;
    */C.NEV) set -- "$@" --max-frames 2 ;;
  esac)");
  runBatch();

  EXPECT_EQ(statuses(), "failed failed failed done");
  EXPECT_THAT(clip(0).note.toStdString(), HasSubstr("A drive was disconnected"));
  EXPECT_EQ(state().error, "Output integrity checks failed");
  EXPECT_EQ(state().tabs[0].state, TabState::Attention);
  EXPECT_THAT(outputs(), ElementsAre("B_VL-MQ.NEV.incomplete", "C_VL-MQ.NEV", "D_VL-MQ.NEV"));
  EXPECT_THAT(support::read_text(folder / "state/logs/velmora.log"),
              HasSubstr(clip(0).id.toStdString() + "\nInput/output error"));

  send("profile", {{"profile", "detail"}, {"all", true}});
  // Setting the profile has each clip looked up again among the earlier results, and only D is
  // found there.
  EXPECT_EQ(statuses(), "ready* ready* ready* previous");
}

TEST_F(Batch, AClipThatCannotStartStopsEverything) {
  filmAndAdd({"A.NEV", "B.NEV", "C.NEV"});
  // One nanosecond is enough for B to differ from the file that was added.
  fs::last_write_time(card / "B.NEV", fs::last_write_time(card / "B.NEV") + std::chrono::nanoseconds(1));
  holdJobs();
  send("start");
  send("compare", {{"id", clip(0).id}});
  send("start");
  send("tab_select", {{"id", state().tabs[0].id}});
  releaseJobs();
  waitUntilIdle();
  // C is not tried after B has failed, and the comparison queued in the other tab goes back to
  // idle.
  EXPECT_EQ(statuses(), "done failed ready*");
  EXPECT_THAT(state().error.toStdString(), HasSubstr("Source changed or is offline"));
  EXPECT_EQ(state().tabs[1].state, TabState::Idle);

  fs::remove(folder / "engine");
  send("start");
  EXPECT_EQ(statuses(), "done failed failed");
  EXPECT_FALSE(state().engineBusy || state().preflight.engineReady);
  EXPECT_THAT(outputs(), ElementsAre("A_VL-MQ.NEV"));
}

TEST_F(Batch, EachTabIsToldOnlyWhatIsTrueOfItNow) {
  filmAndAdd({"A.NEV", "B.NEV"});
  fs::last_write_time(card / "B.NEV", fs::last_write_time(card / "B.NEV") + std::chrono::nanoseconds(1));
  runBatch();
  const QString first = state().currentTab;
  EXPECT_EQ(statuses(), "done failed");
  EXPECT_EQ(state().message, "") << "A.NEV is no longer compressing, and B.NEV never started";
  EXPECT_THAT(state().error.toStdString(), HasSubstr("Source changed or is offline"));

  send("tab_new");
  EXPECT_EQ(state().error, "");
  filmAndAdd({"C.NEV"});
  EXPECT_EQ(state().message, "Added 1 clip.");
  const QString second = state().currentTab;
  holdJobs();
  send("start");
  send("tab_select", {{"id", first}});
  releaseJobs();
  waitUntilIdle();
  // The batch that ended belongs to the other tab, so this one says nothing of it. The message is
  // there once that tab is chosen.
  EXPECT_EQ(state().message, "");
  send("tab_select", {{"id", second}});
  EXPECT_EQ(state().message, "“Batch 2” complete. Originals preserved. Every file was checked.");
}

TEST_F(Batch, CopiesFollowEvenAfterAnEarlierCancelAndWithNothingToCompress) {
  film({"Day1/A.NEV"});
  support::write_text(card / "notes.txt", "take 1");
  add(card);
  send("backup_raw", {{"enabled", true}});
  send("copy_others", {{"enabled", true}});
  send("deselect_all");
  // Nothing is running yet, and a cancel that lingered would suppress the copies of the next
  // start.
  send("cancel");
  runBatch();
  EXPECT_THAT(outputs(), ElementsAre("Original RAW/Day1/A.NEV", "notes.txt"));
  EXPECT_TRUE(state().message.startsWith("Copied "));
  EXPECT_EQ(state().error, "");
}

TEST_F(Batch, AFailedCopyIsNamedUntilItHasBeenMade) {
  filmAndAdd({"A.NEV"});
  // A file with this name keeps the backup folder from being made, so A's copy fails.
  support::write_text(out / "Original RAW", "a file in the folder's place");
  send("backup_raw", {{"enabled", true}});
  holdJobs();
  send("start");
  send("tab_new");
  filmAndAdd({"B.NEV"});
  send("start");
  releaseJobs();
  waitUntilIdle();
  EXPECT_EQ(statuses(), "done");
  // The second tab's batch went well, yet the failed copy from the first is still named here, and
  // again after a restart.
  EXPECT_THAT(state().error.toStdString(), HasSubstr("A.NEV"));

  reopen();
  EXPECT_THAT(state().error.toStdString(), HasSubstr("checked copies of “Batch 1”"));

  fs::remove(out / "Original RAW");
  send("tab_select", {{"id", state().tabs[0].id}});
  runBatch();
  EXPECT_EQ(state().error, "");
  EXPECT_TRUE(fs::exists(out / "Original RAW/A.NEV"));
}

TEST_F(Batch, CardAfterCardInOneTabIsCopiedOrMissed) {
  send("backup_raw", {{"enabled", true}});
  send("copy_others", {{"enabled", true}});
  const auto insertCard = [&](const Names& names) {
    fs::remove_all(card);
    film(names);
    add(card);
    send("deselect_all");
  };
  // Each card has new content under old names, so the second A.NEV is copied as A_02.NEV and not
  // taken for the first.
  for (const Names& names : {Names{"A.NEV", "B.NEV"}, {"A.NEV"}}) {
    insertCard(names);
    runBatch();
    EXPECT_EQ(state().error, "");
  }
  insertCard({"A.NEV"});  // and take it out too early
  insertCard({"A.NEV"});
  // The A.NEV that was added but not copied is gone, replaced by another of the same name. The run
  // reports the lost one and still copies its replacement, the third A.NEV to be copied, as
  // A_03.NEV.
  runBatch();
  EXPECT_THAT(state().error.toStdString(), HasSubstr("source. A.NEV: The file has changed"));
  EXPECT_THAT(support::files_in(out / "Original RAW"), ElementsAre("A.NEV", "A_02.NEV", "A_03.NEV", "B.NEV"));
}

TEST_F(Batch, WhatIsAskedForDuringTheCopiesIsCopiedToo) {
  filmAndAdd({"A.NEV"});
  support::write_text(folder / "recorder/take.wav", "sound");
  send("backup_raw", {{"enabled", true}});
  send("deselect_all");
  // With no clip selected the start has only copies to make, so the two requests that follow
  // arrive while the batch is already under way.
  send("start");
  send("copy_others", {{"enabled", true}});
  add(folder / "recorder");
  waitUntilIdle();
  EXPECT_THAT(outputs(), ElementsAre("Original RAW/A.NEV", "take.wav"));
}

}  // namespace
}  // namespace velmora
