// Starting, closing, and being killed.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QSignalSpy>

#include <csignal>
#include <fstream>
#include <thread>

#include "backend_fixture.h"
#include "store/store.h"
#include "support/faults.h"
#include "support/process.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using support::Call;
using support::Effect;
using support::error_of;
using support::qpath;
using support::waitUntil;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// Most tests here either reopen the backend inside the test's own process or let a separate host
// process work on the same folders and kill that. The backend must be closed before a host starts,
// because one state folder admits one instance at a time.
class Recovery : public BackendTest {
 protected:
  support::Words hostCommand() const {
    return {support::built("batch_host"), folder / "state", folder / "engine", card, out};
  }

  // The real engine, for a job that does more than start it.
  static std::string engine() { return "'" + support::built("velmora-engine").string() + "'"; }

  // Each clip of the card was made once, under its own name, and the store knows it: added again in a new
  // tab, each is one that was compressed before.
  void expectEachMadeOnce(const Names& made) {
    EXPECT_THAT(outputs(), testing::ElementsAreArray(made));
    send("tab_new");
    add(card);
    // The statuses carry no star: clips that were compressed before are listed but not selected.
    EXPECT_EQ(statuses(), QStringList(qsizetype(made.size()), "previous").join(' '));
  }

  // The base class is constructed first, so its folder can be used here.
  fs::path database = folder / "state/session.sqlite";
};

// A zombie has ended too; whether anyone collects it is not up to us.
bool hasEnded(pid_t process) {
  // The state letter in the stat line follows the command name, which stands in brackets, so a
  // zombie reads \") Z\". If the process has been collected, the file can't be opened and the line
  // stays empty.
  std::string status;
  std::getline(std::ifstream("/proc/" + std::to_string(process) + "/stat"), status);
  return status.empty() || status.find(") Z") != std::string::npos;
}

TEST_F(Recovery, ASecondInstanceIsRefusedUntilTheFirstHasClosed) {
  // The second backend lives inside the lambda, so if it does open, it is destroyed again before
  // the next line.
  EXPECT_EQ(error_of([&] { Backend second(options); }), "Velmora is already open");
  backend->close();
  EXPECT_EQ(error_of([&] { Backend second(options); }), "no error");
}

TEST_F(Recovery, AStoreThatCannotBeOpenedIsLeftAsItIs) {
  backend->close();
  // These bytes are no SQLite database. The start must fail and leave them alone rather than put a
  // fresh store in their place, since a damaged session may still be worth something to its owner.
  const std::string garbage(5000, 'x');
  support::write_text(database, garbage);
  EXPECT_EQ(error_of([&] { reopen(); }), "Could not open the session database");
  EXPECT_EQ(support::read_text(database), garbage);
}

TEST_F(Recovery, AFailedSaveIsShownAndMadeGoodLater) {
  filmAndAdd({"A.NEV"});
  // The job is held so that the database can be locked while it runs; its result then has to be
  // saved against the lock.
  holdJobs();
  send("start");
  {
    SQLite::Database other(database, SQLite::OPEN_READWRITE);
    // BEGIN IMMEDIATE takes SQLite's write lock at once. The backend's saves fail until this
    // connection is destroyed at the end of the block, which rolls the transaction back.
    other.exec("BEGIN IMMEDIATE");
    releaseJobs();
    waitUntilIdle();
    EXPECT_EQ(statuses(), "done");
    EXPECT_TRUE(waitUntil([&] { return state().error.startsWith("Velmora couldn’t save the session"); }));
  }
  reopen();
  add(card);
  // That the clip is recognised after the restart proves that its record reached the disk once the
  // lock was gone.
  EXPECT_EQ(statuses(), "previous");
}

// A second start is told that its clips are taken only once the session on disk holds them; until then its
// claim stays, for the next start to add.
TEST_F(Recovery, HandedOverClipsAreReportedKeptOnlyOnceTheSavedSessionHoldsThem) {
  film({"A.NEV", "B.NEV"});
  const QSignalSpy kept(backend.get(), &Backend::kept);
  const auto handOver = [&](const char* clip, const QString& claim) {
    send("add", {{"paths", QStringList{qpath(card / clip)}}, {"claims", QStringList{claim}}});
    ASSERT_TRUE(waitUntil([&] { return !state().scanning; }));
  };
  {
    SQLite::Database other(database, SQLite::OPEN_READWRITE);
    other.exec("BEGIN IMMEDIATE");
    handOver("A.NEV", "a");
    EXPECT_EQ(statuses(), "ready*");
    // The clip is already in the tab, so its status alone doesn't show whether it would survive a
    // crash.
    EXPECT_EQ(kept.size(), 0);
  }
  handOver("B.NEV", "b");
  ASSERT_EQ(kept.size(), 1);
  // The signal names b alone: claim a, whose save failed, is not reported along with it.
  EXPECT_EQ(kept[0][0].toStringList(), QStringList{"b"});
  // The saved tabs are read through a connection of their own, so the check is against the disk
  // and not against the backend's memory.
  SQLite::Database saved(database, SQLite::OPEN_READONLY);
  SQLite::Statement tabs(saved, "SELECT value FROM kv WHERE key='tabs'");
  ASSERT_TRUE(tabs.executeStep());
  EXPECT_THAT(tabs.getColumn(0).getString(), HasSubstr((card / "B.NEV").string()));
}

// Until the store holds what came of a job, its note and its name stay, and each start settles it anew.
TEST_F(Recovery, AJobWhoseEndCouldNotBeSavedIsSettledFromItsNote) {
  filmAndAdd({"A.NEV", "B.NEV"});
  // With restore on, each reopen brings the tabs back, so the statuses can be compared across
  // starts.
  send("restore", {{"enabled", true}});
  holdJobs();
  send("start");
  ASSERT_EQ(clip(0).status, ClipStatus::Encoding);
  const fs::path note = folder / "state/running-job";
  // The output name stays reserved by an entry in this folder, which is why outputs() lists it
  // beside the finished file.
  const std::string marker = (RESERVATION_FOLDER + '/').toStdString();
  {
    SQLite::Database other(database, SQLite::OPEN_READWRITE);
    other.exec("BEGIN IMMEDIATE");
    releaseJobs();
    waitUntilIdle();
    EXPECT_EQ(statuses(), "done ready*") << "no job starts that would take the note's place";
    EXPECT_THAT(state().message.toStdString(), StartsWith("Stopped before the next clip"));
    EXPECT_TRUE(waitUntil([&] { return state().error.startsWith("Velmora couldn’t save the session"); }));
    // The first round looks at what the run left and then reopens under the lock. The second looks
    // at what that start left, so a start that can't save must not clear the note or the
    // reservation either.
    for (int start = 0; start < 2; ++start) {
      SCOPED_TRACE(start ? "after a start that could not save" : "after the run");
      EXPECT_TRUE(fs::exists(note));
      EXPECT_THAT(outputs(), ElementsAre(StartsWith(marker), "A_VL-MQ.NEV"));
      reopen();
      EXPECT_EQ(statuses(), "done ready*");
    }
  }
  // The lock is gone, so this start can write the result, and the note and the reservation are
  // given up.
  reopen();
  EXPECT_FALSE(fs::exists(note));
  EXPECT_THAT(outputs(), ElementsAre("A_VL-MQ.NEV"));
  runBatch();
  EXPECT_EQ(statuses(), "done done");
  expectEachMadeOnce({"A_VL-MQ.NEV", "B_VL-MQ.NEV"});
}

// A start that could not save what became of the last job keeps its note, and no later job takes its place
// before the store has written it. Nor does a job start whose launch the store could not write.
TEST_F(Recovery, NoJobStartsUntilTheStoreHoldsWhatCameOfTheLastOneAndOfItsOwnLaunch) {
  filmAndAdd({"A.NEV", "B.NEV"});
  send("restore", {{"enabled", true}});
  holdJobs();
  send("start");
  const fs::path note = folder / "state/running-job";
  const std::string marker = (RESERVATION_FOLDER + '/').toStdString();
  {
    SQLite::Database other(database, SQLite::OPEN_READWRITE);
    other.exec("BEGIN IMMEDIATE");
    releaseJobs();
    waitUntilIdle();
    for (int start = 0; start < 2; ++start) {
      SCOPED_TRACE(start ? "after a start that could not save" : "after the run");
      reopen();
      EXPECT_EQ(statuses(), "done ready*");
      // Pressing start must do nothing yet: a new job would write its own note over the one that
      // still describes A.
      send("start");
      waitUntilIdle();
      EXPECT_EQ(statuses(), "done ready*");
      EXPECT_THAT(state().message.toStdString(), StartsWith("Stopped before the next clip"));
      EXPECT_TRUE(fs::exists(note));
      EXPECT_THAT(outputs(), ElementsAre(StartsWith(marker), "A_VL-MQ.NEV"));
    }
  }
  reopen();
  EXPECT_FALSE(fs::exists(note));
  EXPECT_THAT(outputs(), ElementsAre("A_VL-MQ.NEV"));
  {
    SQLite::Database other(database, SQLite::OPEN_READWRITE);
    other.exec("BEGIN IMMEDIATE");
    // The last job is settled now, so what fails here is saving the new launch itself. B must stay
    // ready, with neither a note nor a reserved name left behind.
    send("start");
    waitUntilIdle();
    EXPECT_EQ(statuses(), "done ready*") << "the launch could not be saved";
    EXPECT_THAT(state().message.toStdString(), StartsWith("Stopped before the next clip"));
    EXPECT_FALSE(fs::exists(note));
    EXPECT_THAT(outputs(), ElementsAre("A_VL-MQ.NEV"));
  }
  // The same backend goes on once the lock is released; no restart is needed to recover from the
  // refused launch.
  runBatch();
  EXPECT_EQ(statuses(), "done done");
  EXPECT_FALSE(fs::exists(note));
  EXPECT_THAT(outputs(), ElementsAre("A_VL-MQ.NEV", "B_VL-MQ.NEV"));
  reopen();
  EXPECT_EQ(statuses(), "done done");
}

TEST_F(Recovery, TheLastTabsAreKeptOrOfferedAsTheUserWishes) {
  filmAndAdd({"A.NEV"});
  send("restore", {{"enabled", true}});
  send("compare", {{"id", clip(0).id}});
  const TamberState before = state();
  reopen();
  EXPECT_EQ(state().tabs, before.tabs);
  EXPECT_EQ(state().currentTab, before.currentTab);

  // Without a payload the action turns restoring off.
  send("restore");
  reopen();
  EXPECT_EQ(state().tabs.size(), 1);
  EXPECT_EQ(statuses(), "");
  // One clip was added and compare made four more. They are no longer shown, but all five are
  // still offered as unfinished, and the settings, such as the destination, come back regardless.
  EXPECT_EQ(state().previousUnfinished, 5);
  EXPECT_EQ(state().destination, qpath(out));
}

TEST_F(Recovery, AnOlderVersionsStoreIsUnderstood) {
  backend->close();
  // The store is written directly, with values that the present settings don't accept and with the
  // clips under the queue key while the list of tabs is empty.
  Store(qpath(database))
      .save({{"tabs", "[]"},
             {"queue", R"([{"status":"verifying"}, {"status":"done"}])"},
             {"current_tab", "7"},
             {"destination", R"("/gone/long/ago")"},
             {"profile", R"("unheard-of")"},
             {"verify_mode", R"("none")"}},
            {});
  reopen();
  // A clip that was being verified when the store was written can't be taken for finished, so it
  // comes back interrupted and selected. The values that can't be used give way to defaults.
  EXPECT_EQ(statuses(), "interrupted* done");
  EXPECT_EQ(state().destination, defaultDestination());
  EXPECT_EQ(state().profile, "detail");
  EXPECT_EQ(state().verifyMode, "every");
}

TEST_F(Recovery, StoredClipsThatShareAnIdAreToldApart) {
  backend->close();
  // Both tabs hold the same two ids, so an id alone would not say which tab's clip is meant.
  const std::string items = R"("items":[{"id":"a"}, {"id":"b", "proxy_of":"a"}])";
  Store(qpath(database))
      .save({{"tabs", "[{" + items + "},{" + items + "}]"}, {"current_tab", "1"}, {"restore", "true"}}, {});
  reopen();
  EXPECT_EQ(clip(1).proxyOf, clip(0).id);
  send("select_pending");
  runBatch();
  // The stored clips name no source, so the first one fails and the batch ends there. The failure
  // has to show on this tab's clip and not on its twin.
  EXPECT_EQ(statuses(), "failed ready*");
}

TEST_F(Recovery, ClosingEndsEvenAnEngineThatWillNotStop) {
  filmAndAdd({"A.NEV", "B.NEV"});
  send("restore", {{"enabled", true}});
  hangNextJob();
  send("start");
  const pid_t job = hungJob();
  // The job hangs, so pausing can't take effect and closing has to end the engine itself.
  send("pause");
  reopen();
  EXPECT_TRUE(hasEnded(job));
  // After an orderly close the interrupted clip is not selected, unlike after a kill of the whole
  // application.
  EXPECT_EQ(statuses(), "interrupted ready*");
  EXPECT_THAT(outputs(), ElementsAre("A_VL-MQ.NEV.incomplete"));
}

TEST_F(Recovery, CopiesThatAKillCutShortAreMadeAgainWithoutCompressingAgain) {
  backend->close();
  film({"A.NEV"});
  const fs::path originals = out / "Original RAW";
  // The first write below the folder for the originals kills the host, so the clip is already
  // compressed but its copy has hardly begun.
  const support::Fault killDuringCopy = {originals, Call::WRITE, 1, Effect::SIGNAL, SIGKILL};
  support::Words command = hostCommand();
  command.emplace_back("backup_raw");
  support::Process host(command, support::fault_environment(killDuringCopy, folder / "tripped"));
  EXPECT_TRUE(waitUntil([&] { return fs::exists(folder / "tripped"); }));
  host.signal(SIGKILL);
  host.finish();

  reopen();
  EXPECT_EQ(statuses(), "done");
  EXPECT_THAT(state().error.toStdString(), HasSubstr("checked copies of “Batch 1”"));
  EXPECT_TRUE(state().copiesUnfinished);
  // The unfinished copy lies under a temporary name, so it can't be mistaken for the original.
  EXPECT_THAT(support::files_in(originals), ElementsAre(StartsWith("velmora-copy-")));
  runBatch();
  EXPECT_EQ(statuses(), "done");
  EXPECT_EQ(state().error, "");
  EXPECT_FALSE(state().copiesUnfinished);
  // Had the clip been compressed again, a second file would lie beside the first. The batch made
  // just the missing copy.
  EXPECT_THAT(outputs(), ElementsAre("A_VL-MQ.NEV", "Original RAW/A.NEV"));
}

TEST_F(Recovery, CopiesThatClosingCutShortAreToldAtTheNextStart) {
  filmAndAdd({"A.NEV"});
  send("backup_raw", {{"enabled", true}});
  // With no clip selected the batch consists of the copies alone, so closing cuts those short.
  send("deselect_all");
  send("start");
  reopen();
  EXPECT_EQ(statuses(), "ready");
  EXPECT_THAT(state().error.toStdString(), HasSubstr("checked copies of “Batch 1”"));
}

TEST_F(Recovery, AKilledApplicationTakesItsEngineAlongAndSetsThePartialFileAside) {
  backend->close();
  film({"A.NEV"});
  hangNextJob();
  support::Process host(hostCommand());
  const pid_t job = hungJob();
  ::kill(job, SIGSTOP);
  // The engine was stopped just before, and a stopped process doesn't act on an ordinary request
  // to end. SIGKILL is what still works on it, so it can't be left to notice the loss of its
  // parent by itself.
  host.signal(SIGKILL);
  host.finish();
  EXPECT_TRUE(waitUntil([&] { return hasEnded(job); }));

  reopen();
  EXPECT_EQ(statuses(), "interrupted*");
  EXPECT_EQ(state().recovered, 1);
  EXPECT_FALSE(fs::exists(out / "A_VL-MQ.NEV"));
  runBatch();
  // The partial file was set aside under the first name with .incomplete added, and the new run
  // takes the next number instead of that name.
  EXPECT_EQ(clip(0).output, qpath(out / "A_VL-MQ_02.NEV"));
  EXPECT_EQ(support::read_text(out / "A_VL-MQ.NEV.incomplete"), "partial\n");
  EXPECT_THAT(outputs(), ElementsAre("A_VL-MQ.NEV.incomplete", "A_VL-MQ_02.NEV")) << "no marker is left";
}

TEST_F(Recovery, AClipThatTheEngineFinishedBeforeTheApplicationWasKilledIsDone) {
  backend->close();
  film({"A.NEV", "B.NEV", "C.NEV"});
  // The application never hears that the engine has ended.
  beforeJobs("case $2 in */B.NEV) " + engine() + R"( "$@"; touch finished; exec sleep 600 ;; esac)");
  support::Process host(hostCommand());
  // For B the hook runs the real engine and then sleeps in its place. Once this file exists the
  // movie is complete, but the host still sees a running job.
  ASSERT_TRUE(waitUntil([&] { return fs::exists(folder / "finished"); }));
  host.signal(SIGKILL);
  host.finish();
  // Without the hook the remaining jobs go straight to the engine.
  fs::remove(folder / "before-jobs");

  reopen();
  EXPECT_EQ(statuses(), "done done ready*");
  // The killed application never learned the size, so the next start must have taken it from the
  // file.
  EXPECT_EQ(clip(1).outputBytes, qint64(fs::file_size(out / "B_VL-MQ.NEV")));
  EXPECT_EQ(state().message,
            "Your last batch was interrupted. Finished clips are kept; press Compress to finish the rest.");
  runBatch();
  EXPECT_EQ(statuses(), "done done done");
  expectEachMadeOnce({"A_VL-MQ.NEV", "B_VL-MQ.NEV", "C_VL-MQ.NEV"});
}

TEST_F(Recovery, AClipWhoseEngineHadFinishedWhenItWasStoppedIsDone) {
  // Closing must wait long enough for the job to exit by itself; if it were killed first, the
  // engine's status would be lost. The reopen puts the longer wait into effect.
  options.quitPatience = std::chrono::seconds(20);
  reopen();
  filmAndAdd({"A.NEV", "B.NEV"});
  send("restore", {{"enabled", true}});
  // The engine finishes, and only then is the job told to stop: it exits with the engine's status.
  beforeJobs(engine() + R"( "$@"; status=$?
trap 'kill $!; exit $status' INT TERM
touch finished
sleep 600 & wait)");
  const auto startAndFinish = [&] {
    send("start");
    // The script sets its trap before it creates the file, so a signal sent from here on is
    // caught. It sleeps in the background because a shell runs a trap only after a foreground
    // command has ended.
    ASSERT_TRUE(waitUntil([&] { return fs::exists(folder / "finished"); }));
    // The file is removed so that the next round waits for its own job and not for the trace of
    // this one.
    fs::remove(folder / "finished");
  };

  startAndFinish();
  send("cancel");
  waitUntilIdle();
  EXPECT_EQ(statuses(), "done ready*");
  EXPECT_EQ(state().tabs[0].state, TabState::Idle) << "the cancel still ends the batch";

  startAndFinish();
  // The first round ended the job by cancelling, this one by closing; B must count as done in both
  // the saved session and the store.
  reopen();
  EXPECT_EQ(statuses(), "done done");
  expectEachMadeOnce({"A_VL-MQ.NEV", "B_VL-MQ.NEV"});
}

TEST_F(Recovery, AJobThatFinishedAsItWasStoppedKeepsItsNoteWhileTheStoreCannotSave) {
  options.quitPatience = std::chrono::seconds(20);
  reopen();
  filmAndAdd({"A.NEV"});
  send("restore", {{"enabled", true}});
  beforeJobs(engine() + R"( "$@"; status=$?
trap 'kill $!; exit $status' INT TERM
touch finished
sleep 600 & wait)");
  send("start");
  ASSERT_TRUE(waitUntil([&] { return fs::exists(folder / "finished"); }));
  {
    SQLite::Database other(database, SQLite::OPEN_READWRITE);
    other.exec("BEGIN IMMEDIATE");
    // The job ends with success while closing, but the result can't be written, so the note is the
    // one record of it that the next start can use.
    backend->close();
    EXPECT_TRUE(fs::exists(folder / "state/running-job"));
  }
  reopen();
  EXPECT_EQ(statuses(), "done");
  EXPECT_FALSE(fs::exists(folder / "state/running-job"));
  EXPECT_THAT(outputs(), ElementsAre("A_VL-MQ.NEV"));
}

// The promises hold wherever the kill lands, so the delays only spread it over the batch.
TEST_F(Recovery, AKillAtAnyPointLosesNothingAndLeavesNoPartialFileAsFinished) {
  film({"A.NEV", "B.NEV"}, {.frames = 100, .distinct_frames = 2});
  add(card);
  runBatch();
  // The results of an undisturbed run serve as the measure for every later one, found by the first
  // letter of the file name.
  const std::map<char, std::string> whole = {{'A', support::read_text(out / "A_VL-MQ.NEV")},
                                             {'B', support::read_text(out / "B_VL-MQ.NEV")}};

  for (const auto& [finished, delay] :
       {std::pair{0, 0}, {0, 40}, {0, 120}, {1, 0}, {1, 20}, {1, 80}, {2, 0}}) {
    SCOPED_TRACE(testing::Message() << delay << " ms after " << finished << " clips");
    backend->close();
    fs::remove_all(folder / "state");
    fs::remove_all(out);
    support::Process host(hostCommand());
    // This reads one line more than the number of clips to be finished. For {1, 20} it reads two
    // lines, waits 20 ms and kills, and then at least one clip must count as done.
    for (int line = 0; line <= finished; ++line) ASSERT_TRUE(host.read_line());
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    host.signal(SIGKILL);
    host.finish();

    reopen();
    // Depending on where the kill fell, the clips are either back already or have to be loaded
    // from the last session.
    if (state().items.isEmpty()) send("load");
    ASSERT_EQ(state().items.size(), 2);
    // Another clip may finish between the line that was read and the kill, so the count can be
    // higher.
    EXPECT_GE(state().tabs[0].done, finished);
    send("select_pending");
    runBatch();
    EXPECT_EQ(statuses(), "done done");
    for (const std::string& name : outputs()) {
      // A name that ends in .NEV claims to be a whole movie and must match byte for byte, also
      // when it carries a number such as _02. Files set aside as .incomplete are passed over.
      EXPECT_TRUE(!name.ends_with(".NEV") || support::read_text(out / name) == whole.at(name[0])) << name;
    }
  }
}

}  // namespace
}  // namespace velmora
