// Watch folders: from a file's arrival to the batch that starts by itself.
#include "backend_fixture.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using support::qpath;
using support::waitUntil;
using testing::ElementsAre;

class Watching : public BackendTest {
 protected:
  // Time in these tests passes through the fixture's clock and ticks made by hand, so waits of
  // several seconds cost nothing and the countdown can be checked to the half second.
  Watching() {
    send("watch_preset", {{"profile", "max"}, {"destination", qpath(out)}});
    send("watch_add", {{"path", qpath(card)}});
    send("watch", {{"enabled", true}});
  }

  void tickAfter(Clock::duration time) {
    now += time;
    backend->tick();
  }
  // Waits for the scan too.
  void scanAfter(Clock::duration time) {
    // The time of the last scan is empty before the first one. A scan runs on after its tick, and
    // a change of this value is the sign that it has finished.
    const std::optional<double> last = state().watchLastScan;
    QTest::qWait(2);  // so that the two scans differ in their time
    tickAfter(time);
    ASSERT_TRUE(waitUntil([&] { return state().watchLastScan != last; }));
  }
  // One scan is not enough, because the file might still be growing. The first finds it and lets
  // it settle; the second, 10 s later, takes it over.
  void arrive(const std::string& name) {
    film({name});
    scanAfter(5s);
    EXPECT_EQ(state().watchSettling, 1);
    scanAfter(10s);
  }
};

TEST_F(Watching, ASettledClipIsCompressedAfterTheCountdown) {
  arrive("A.NEV");
  EXPECT_EQ(state().tabs.at(1).name, "Watch folders");
  EXPECT_EQ(statuses(), "") << "the window stays on its tab";
  // The countdown lasts 5 s. After 4.5 s the remaining half is rounded up to 1 and nothing runs
  // yet; another 500 ms start the batch.
  tickAfter(4500ms);
  EXPECT_EQ(state().countdown, 1);
  EXPECT_FALSE(state().engineBusy);
  tickAfter(500ms);
  waitUntilIdle();
  EXPECT_THAT(outputs(), ElementsAre("A_VL-XLQ.NEV"));
}

TEST_F(Watching, ACancelledCountdownHoldsUntilWatchingIsArmedAgain) {
  arrive("A.NEV");
  send("cancel_countdown");
  // A newly arrived clip doesn't revive the cancelled countdown. Switching watching on again does,
  // even though it was never switched off.
  arrive("B.NEV");
  EXPECT_EQ(state().countdown, std::nullopt);
  send("watch", {{"enabled", true}});
  backend->tick();
  EXPECT_NE(state().countdown, std::nullopt);
}

TEST_F(Watching, AClipThatArrivesDuringAnotherBatchIsNotForgotten) {
  add(camera::write_clip(folder / "manual/M.NEV"));
  holdJobs();
  send("start");
  arrive("A.NEV");
  EXPECT_EQ(state().countdown, std::nullopt);
  releaseJobs();
  waitUntilIdle();
  // The first tick after the batch starts the countdown, and the second lets its 5 s run out. The
  // suffixes differ because A follows the watch preset and M the settings of its own tab.
  tickAfter(1s);
  tickAfter(5s);
  waitUntilIdle();
  EXPECT_THAT(outputs(), ElementsAre("A_VL-XLQ.NEV", "M_VL-MQ.NEV"));
}

TEST_F(Watching, ThePresetAndTheWatchTabFollowEachOther) {
  arrive("A.NEV");
  send("watch_preset", {{"profile", "fine"}});
  EXPECT_EQ(state().message, "Watch folders will use: VL-HQ Master, As shot, file type Keep.");
  send("tab_select", {{"id", state().tabs.at(1).id}});
  EXPECT_EQ(clip(0).profile, "fine");

  // This is the other direction: a format chosen in the watch tab goes into the preset, and it is
  // still there after the restart.
  send("format", {{"format", "r3d"}});
  std::filesystem::remove_all(card);
  reopen();
  EXPECT_EQ(state().watchPreset, (WatchPreset{"fine", "same", "r3d", qpath(out)}));
  EXPECT_EQ(state().watchUnavailable, 1);
  // Watching was on before, but with its folder gone it is off after the restart.
  EXPECT_FALSE(state().watchEnabled);
}

}  // namespace
}  // namespace velmora
