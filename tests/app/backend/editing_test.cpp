// The actions that edit clips, tabs, saved queues and settings.
#include <semaphore.h>

#include <csignal>

#include "backend_fixture.h"
#include "store/session_store.h"
#include "support/faults.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using support::Call;
using support::Effect;
using support::qpath;

// Where a scan waits, inside the read that a fault turns into SIGUSR1, until the test lets it go on.
sem_t scanGate;

// tabAt looks up a tab's id by its position at the moment of the call. Positions shift when an
// earlier tab closes, so each action needs its own fresh lookup.
class Editing : public BackendTest {
 protected:
  // "Batch 1, [Batch 2]", the brackets marking the current tab.
  QString tabs() const {
    QStringList names;
    for (const BatchTab& tab : state().tabs) {
      names << (tab.id == state().currentTab ? '[' + tab.name + ']' : tab.name);
    }
    return names.join(", ");
  }
  QVariantMap tabAt(int index) const { return {{"id", state().tabs.at(index).id}}; }
};

// The two setup actions do change the state. They come before the copy is taken and before the
// signal is connected, so whatever differs or is counted afterwards must come from a refused
// action.
TEST_F(Editing, ARefusedActionChangesAndPublishesNothing) {
  send("watch_add", {{"path", qpath(card)}});
  send("watch_preset", {{"destination", qpath(folder / "watched")}});
  // The expected sentences depend on the setup: card is a watch folder by now, so card/new is
  // refused for lying inside it, while gone/new is refused as unavailable. Each row has to fail on
  // its own, because no state is reset between them.
  const struct {
    QString action;
    QVariantMap payload;
    std::string sentence;
  } cases[] = {
      {"", {}, REFUSED},
      {"Start", {}, REFUSED},
      {"pause", {}, REFUSED},
      {"pause_after_current", {}, REFUSED},
      {"profile", {{"profile", "best"}}, REFUSED},
      {"resolution", {{"resolution", "hd"}}, REFUSED},
      {"format", {{"format", 1}}, REFUSED},
      {"fit", {{"fit", "custom"}, {"bytes", "750"}}, "Enter a size target in GB or TB"},
      {"destination", {{"path", qpath(card / "new")}}, "Choose an output folder outside your watch folders"},
      {"destination", {{"path", qpath(folder / "gone/new")}}, "That output folder is unavailable"},
      {"destination", {}, "That output folder is unavailable"},
      {"watch_add", {{"path", qpath(folder / "engine")}}, "Choose an input folder"},
      {"watch_add", {{"path", qpath(folder.path())}}, "Choose an input folder, not your output folder"},
      {"watch_preset", {{"profile", "original"}}, "Choose one of the four quality levels"},
      {"watch_preset", {{"profile", "max"}, {"format", "mov"}}, "That file type isn't available"},
      {"watch_preset", {{"destination", qpath(card)}}, "Choose a Save to folder outside your watch folders"},
  };
  int published = 0;
  QObject::connect(backend.get(), &Backend::changed, [&] { ++published; });
  const TamberState before = state();
  for (const auto& [action, payload, sentence] : cases) {
    EXPECT_EQ(refusal(action, payload), sentence) << action.toStdString();
  }

  TamberState after = state();
  after.preflight = before.preflight;  // others use the drive too
  EXPECT_EQ(after, before);
  EXPECT_EQ(published, 0);
  // A snapshot publishes without changing anything. The count going from 0 to 1 proves that the
  // connection works, so the zero before it was a real result.
  send("snapshot");
  EXPECT_EQ(published, 1);
}

TEST_F(Editing, ClipsReachTheTabThatAskedAndOnlyOnce) {
  film({"A.NEV", "B.R3D"});
  support::write_text(card / "broken.NEV", "not a movie");
  send("format", {{"format", "r3d"}});
  // The bare action returns while the scan is still to come, and the next line opens another tab.
  // The clips must therefore follow the tab that was current when they were asked for, not the one
  // that is current when they are found.
  send("add", {{"paths", QStringList{qpath(card)}}});
  send("tab_new");
  add(card / "A.NEV");
  // A.NEV also belongs to the first tab's scan, yet it is accepted here: duplicates are judged
  // within one tab. A single file was added, so this tab has no folders.
  EXPECT_EQ(statuses(), "ready*");
  EXPECT_FALSE(state().hasFolders);

  send("tab_select", tabAt(0));
  add(card);
  // The folder was scanned for this tab twice, and the two good files still appear once each. The
  // broken one gets no row; it shows up in the error alone.
  EXPECT_EQ(statuses(), "ready* ready*");
  EXPECT_EQ(clip(0).format, "r3d");
  EXPECT_TRUE(state().hasFolders);
  EXPECT_TRUE(state().error.startsWith("broken.NEV"));
  // Adding a clip that the tab already holds is not an error, and it clears the earlier message
  // about broken.NEV.
  add(card / "A.NEV");
  EXPECT_EQ(state().error, "");
}

TEST_F(Editing, APathThatDoesNotExistIsNamedAsSuchAndTheOthersAreAdded) {
  film({"A.NEV"});
  fs::create_directory(folder / "links");
  // A link whose target is missing: the link itself exists as a directory entry, but following it
  // leads nowhere, so it must be reported like a missing file.
  fs::create_symlink(folder / "gone/A.NEV", folder / "links/nothere.NEV");
  const QString missing = ": This file or folder doesn’t exist. Check its name, or connect its drive.";
  const struct {
    QStringList paths;
    fs::path named;
    QString statuses;
  } cases[] = {
      {{qpath(folder / "nothere.NEV")}, folder / "nothere.NEV", ""},
      {{qpath(folder / "gone/nothere.NEV"), qpath(card / "A.NEV")}, folder / "gone/nothere.NEV", "ready*"},
      {{qpath(folder / "links/nothere.NEV")}, folder / "links/nothere.NEV", "ready*"},
  };
  // The cases share one tab and build on each other. The second adds A.NEV beside a missing path,
  // and the third still shows that clip because its own path adds nothing.
  for (const auto& [paths, named, clips] : cases) {
    send("add", {{"paths", paths}});
    ASSERT_TRUE(support::waitUntil([&] { return !state().scanning; }));
    // weakly_canonical resolves the leading part of the path that exists and keeps the rest as
    // written, so it can name a file that isn't there.
    EXPECT_EQ(state().error, qpath(fs::weakly_canonical(named)) + missing);
    EXPECT_EQ(statuses(), clips);
  }
}

TEST_F(Editing, TheScanFindsTheAddedFoldersAndTheirRootsAreRecordedOnceResolved) {
  film({"hold/A.NEV"});
  fs::create_directory(folder / "real");
  // The gate starts at zero, so the first wait blocks until the test posts.
  ASSERT_EQ(sem_init(&scanGate, 0, 0), 0);
  // A signal handler can't capture anything, which is why the gate lives at namespace scope. The
  // wait is repeated because sem_wait can also return early when another signal interrupts it.
  std::signal(SIGUSR1, [](int) {
    while (sem_wait(&scanGate) != 0) {
    }
  });
  {
    // The first scan is held in its first read of the clip, and the next additions wait behind it.
    const support::ArmedFault armed({card / "hold", Call::READ, 1, Effect::SIGNAL, SIGUSR1});
    send("add", {{"paths", QStringList{qpath(card / "hold")}}});
    ASSERT_TRUE(support::waitUntil([&] { return armed.tripped(); }));
    // Not there yet when it is added: only the scan can have seen it as a folder.
    send("add", {{"paths", QStringList{qpath(folder / "later"), qpath(card / "hold/A.NEV")}}});
    // The same folder is asked for twice while the scan is held, so that its root could be
    // recorded twice if the paths were not compared.
    send("add", {{"paths", QStringList{qpath(folder / "later")}}});
    // The folder comes into being as a link to another one, so the path that was added and the
    // path it resolves to differ.
    fs::create_directory_symlink(folder / "real", folder / "later");
    sem_post(&scanGate);
    ASSERT_TRUE(support::waitUntil([&] { return !state().scanning; }));
  }
  // A.NEV was reached through its folder and by its own path, and it is still one clip.
  EXPECT_EQ(statuses(), "ready*");
  EXPECT_TRUE(state().hasFolders);

  backend->close();
  const SessionStore stored(qpath(folder / "state/session.sqlite"));
  ASSERT_EQ(stored.saved().tabs.size(), 1);
  // Three folder requests leave two roots: later was asked for twice and is stored as real, the
  // folder it points to. The clip added by its own path contributes no root.
  EXPECT_EQ(stored.saved().tabs[0].roots,
            QStringList({qpath(fs::canonical(card / "hold")), qpath(fs::canonical(folder / "real"))}));
  // The semaphore may be destroyed only when nothing waits on it, which holds once the scan has
  // ended.
  sem_destroy(&scanGate);
}

TEST_F(Editing, GroupSelectionLeavesFinishedClipsAlone) {
  filmAndAdd({"A.NEV", "B.NEV", "C.NEV"});
  // With its source gone B fails, and the batch ends there with C still ready. That gives one
  // finished, one failed and one untouched clip to tell the group actions apart.
  fs::remove(card / "B.NEV");
  runBatch();
  send("deselect_all");
  send("select_retry");
  EXPECT_EQ(statuses(), "done failed* ready");
  // Selecting the pending clips adds to the selection: the failed clip stays selected, and the
  // finished one is still left out.
  send("select_pending");
  EXPECT_EQ(statuses(), "done failed* ready*");
  send("remove", {{"ids", QStringList{clip(1).id}}});
  EXPECT_EQ(statuses(), "done ready*");
}

TEST_F(Editing, ChoosingALevelTurnsTheSizeTargetOff) {
  filmAndAdd({"A.NEV"});
  send("fit", {{"fit", "1t"}});
  // The level goes to the tab's own setting and switches the size target off there. The clip keeps
  // the level that it had under the target.
  send("profile", {{"profile", "max"}});
  EXPECT_EQ(state().fit, "off");
  EXPECT_EQ(state().profile, "max");
  EXPECT_EQ(clip(0).profile, "fine") << "without \"all\" or \"ids\" no clip changes";
}

TEST_F(Editing, Tabs) {
  for (int i = 0; i < 3; ++i) send("tab_new");
  // Four tabs are open now, with Batch 4 current. Closing position 1 takes away Batch 2 and leaves
  // the current tab alone.
  send("tab_close", tabAt(1));
  EXPECT_EQ(tabs(), "Batch 1, Batch 3, [Batch 4]");
  // The new tab goes to the end but takes the lowest free number, 2. Position 1 is then Batch 3
  // and position 2 is Batch 4, so the next two actions select the former and close the latter.
  send("tab_new");
  send("tab_select", tabAt(1));
  send("tab_close", tabAt(2));
  EXPECT_EQ(tabs(), "Batch 1, [Batch 3], Batch 2");

  // One visible letter made of two code units. A limit counted in code units would keep 20 of
  // these letters; counted in letters it keeps 40, and no accent is cut from its letter.
  const QString accented = "e\u0301";
  send("tab_rename", {{"id", state().currentTab}, {"name", " \t" + accented.repeated(41)}});
  // A name of nothing but spaces is ignored, so the tab keeps the name from the line above.
  send("tab_rename", {{"id", state().currentTab}, {"name", "  "}});
  EXPECT_EQ(state().tabs[1].name, accented.repeated(40));

  // The third close takes the last tab, and a fresh Batch 1 appears in its place: there is a
  // current tab even then.
  for (int i = 0; i < 3; ++i) send("tab_close", tabAt(0));
  EXPECT_EQ(tabs(), "[Batch 1]");
}

TEST_F(Editing, AQueueLoadedTwiceGivesEachTabItsOwnClips) {
  filmAndAdd({"A.NEV"});
  send("proxy", {{"enabled", true}});
  runBatch();
  // The name is trimmed when it is saved, so the queue is found below without the spaces.
  send("session_save", {{"name", " Shoot "}});
  send("tab_new");
  send("session_load", {{"name", "Shoot"}});
  // The copies get new ids on loading, and the link from the proxy to its parent has to be
  // translated along with them.
  EXPECT_EQ(clip(1).proxyOf, clip(0).id);

  send("profile", {{"profile", "max"}, {"all", true}});
  runBatch();
  EXPECT_EQ(statuses(), "done done");
  send("tab_select", tabAt(0));
  // The second tab's run wrote other files. Had the two tabs shared ids, its result would have
  // replaced this clip's output too.
  EXPECT_EQ(clip(0).output, qpath(out / "A_VL-MQ.NEV"));

  const QString cleared = clip(0).id;
  send("clear");
  send("load");
  EXPECT_EQ(statuses(), "done done");
  EXPECT_NE(clip(0).id, cleared);
}

TEST_F(Editing, SavedQueuesOutliveARestartUpToTheirLimit) {
  filmAndAdd({"A.NEV"});
  // This makes 51 saves, from 0 to 50. The first 50 fit, and the last one is refused.
  for (int i = 0; i <= 50; ++i) send("session_save", {{"name", QString::number(i)}});
  EXPECT_EQ(state().error, "Saved queue limit reached (50). Remove one before saving another.");
  // Saving under an existing name replaces that queue, so it works at the limit. It also moves the
  // queue to the front, which the check after the restart relies on.
  send("session_save", {{"name", "7"}});
  send("session_remove", {{"name", "0"}});

  fs::remove(card / "A.NEV");
  reopen();
  ASSERT_EQ(state().sessions.size(), 49);
  EXPECT_EQ(state().sessions[0].name, "7");
  send("session_load", {{"name", "7"}});
  // The clip comes back although its source is gone, but it is not selected, so a batch would not
  // run into it unasked.
  EXPECT_EQ(statuses(), "ready");
  EXPECT_EQ(state().message, "Loaded “7”. Select clips to continue. 1 source(s) are offline.");
}

TEST_F(Editing, SettingsOutliveARestartAndReachTheEngine) {
  send("profile", {{"profile", "small"}});
  send("verification", {{"mode", "full"}});
  send("keep_names", {{"enabled", true}});
  // With both naming options changed, Day1/A.NEV must come out as plain A.NEV: no Day1 folder,
  // because folders are not kept, and no suffix, because names are.
  for (const char* option : {"keep_folders", "detail_guard"}) send(option, {{"enabled", false}});
  reopen();

  film({"Day1/A.NEV"});
  add(card);
  beforeJobs(R"(echo "$@" > arguments)");
  runBatch();
  EXPECT_THAT(outputs(), testing::ElementsAre("A.NEV"));
  // The hook wrote down the arguments that the engine was called with. Full verification, the
  // small level and the guard switched off must all show there, after a restart in between.
  EXPECT_THAT(support::read_text(folder / "arguments"),
              testing::ContainsRegex("--verify-mode full .* --camera-level compact --no-fidelity-guard"));
}

}  // namespace
}  // namespace velmora
