// The preview daemon's client, against the real engine.
#include "compare/engine/compare_runner.h"

#include <QSettings>
#include <QSignalSpy>

#include "app/compare/engine/engine_clients.h"

namespace velmora {
namespace {

using namespace support;
using namespace testing;

// Drives one preview client through its public calls and checks what it leaves in its pictures,
// problem text and signals. Tests alter the shared request, hand it over and wait until the client
// is no longer busy, since answers come back from a separate engine process through the event
// loop. The client is shut down before the base class checks that no engine child and no temporary
// file remain.
class Runner : public EngineClient {
 protected:
  void TearDown() override {
    runner.shutdown();
    EngineClient::TearDown();
  }

  [[nodiscard]] bool settles() const {
    return waitUntil([&] { return !runner.busy(); });
  }

  // Asks for `request`, waits, and gives the problem.
  QString load() {
    runner.load(request);
    EXPECT_TRUE(settles());
    return runner.problem();
  }

  QSettings settings{qpath(folder / "settings.ini"), QSettings::IniFormat};
  CompareRunner runner{luts, settings};
  // A reference, so it follows the runner from pair to pair; a test that needs an earlier pair has
  // to copy it.
  const ComparePictures& pictures = runner.pictures();
  QSignalSpy shown{&runner, &CompareRunner::pairShown}, failed{&runner, &CompareRunner::failed};
  // Quotes, a backslash, a space and non-ASCII letters in the name have to survive the trip to the
  // engine.
  const QString clip = film("“é” \\ clip.NEV");
  PreviewRequest request{.original = clip, .compressed = clip, .outWidth = 128};
};

TEST_F(Runner, ShowsAPairWithTheEnginesMeasurements) {
  request.compressed = film("small.NEV", {.width = 128, .height = 72});
  request.stopsB = 2;
  request.outWidth = 256;
  ASSERT_EQ(load(), "");

  EXPECT_EQ(pictures.before.size(), QSize(256, 144));
  EXPECT_EQ(pictures.after.size(), QSize(256, 144));
  EXPECT_EQ(pictures.afterNative.size(), QSize(128, 72));
  // The compressed film is 128 pixels wide natively and is shown 256 wide, hence 0.5.
  EXPECT_EQ(pictures.pixelRatio(), 0.5);
  EXPECT_GT(pictures.frameBytes.value().a, 2 * pictures.frameBytes->b);
  EXPECT_THAT(pictures.areaStats, SizeIs(2));
  EXPECT_EQ(pictures.shownBStops, 2);
  EXPECT_GT(pictures.pixB.average({0.5, 0.5}, 20)->luma(),
            pictures.pixA.average({0.5, 0.5}, 20)->luma() + 0.1);
  EXPECT_THAT(files_in(temporaryRoot().toStdString()), IsEmpty());
}

TEST_F(Runner, ThePicturesFollowTheLookAndTheLUTButTheDifferenceDoesNot) {
  request.frameB = 3;
  runner.setLook(Look::Log);
  ASSERT_EQ(load(), "");
  const ComparePictures inLog = pictures;
  EXPECT_GT(inLog.diffStats.value().max, 0);
  EXPECT_EQ(CompareRunner(luts, settings).look(), Look::Log);

  runner.setLook(Look::Rec709);
  ASSERT_TRUE(shown.wait(60'000));
  // The new look is the LUT applied to the same log picture, so the copy taken before predicts it
  // exactly.
  EXPECT_TRUE(pictures.before == CubeLUT::builtIn(CameraLog::NLog).apply(inLog.before));

  installRedLUT();
  ASSERT_TRUE(shown.wait(60'000));
  EXPECT_EQ(pictures.pixB.at({0.5, 0.5}), (Rgb{1, 0, 0}));
  EXPECT_EQ(pictures.diffStats, inLog.diffStats);
}

TEST_F(Runner, OfABurstOnlyTheNewestIsShownAndAfterAResetNothing) {
  // This request would fail on its missing file; the count of 0 failures below shows that its
  // outcome is dropped.
  runner.load({.original = "missing.NEV", .compressed = clip});
  runner.load(request);
  runner.reset();
  EXPECT_FALSE(runner.busy());
  for (const double stops : {1, 2, 3}) {
    request.adjustment.stops = stops;
    runner.load(request);
  }
  ASSERT_TRUE(settles());
  EXPECT_EQ(pictures.shownBStops, 3);
  EXPECT_EQ(shown.count(), 1);
  EXPECT_EQ(failed.count(), 0);

  runner.load(request);  // still in the engine when the window closes
}

TEST_F(Runner, AFailureKeepsTheLastPairAndIsClearedByTheNext) {
  ASSERT_EQ(load(), "");
  request.compressed = qpath(folder / "missing \\ \"file\".NEV");
  EXPECT_THAT(load().toStdString(), MatchesRegex("Couldn’t read this frame\\. .+"));
  request.compressed = clip + "\t--out-a\t" + clip;
  EXPECT_THAT(load().toStdString(), HasSubstr("name can’t be used"));
  EXPECT_EQ(failed.count(), 2);
  EXPECT_FALSE(pictures.before.isNull());

  // A new look redraws the kept pair and emits pairShown, yet the problem stays until a request
  // succeeds.
  runner.setLook(Look::Log);
  ASSERT_TRUE(shown.wait(60'000));
  EXPECT_NE(runner.problem(), "");
  request.compressed = clip;
  EXPECT_EQ(load(), "");
}

TEST_F(Runner, ADeadEngineIsReportedOnlyWithARequestInItAndIsStartedAgain) {
  ASSERT_EQ(load(), "");
  // A stopped engine cannot answer, so the request is certain to be pending when the kill comes.
  // An idle engine that dies, as below, adds no failure: the count stays at 1.
  signalEngine(SIGSTOP);
  runner.load(request);
  signalEngine(SIGKILL);
  ASSERT_TRUE(settles());
  EXPECT_EQ(runner.problem(), "The preview engine stopped; try again.");

  ASSERT_EQ(load(), "");
  signalEngine(SIGKILL);
  ASSERT_TRUE(waitUntil([] { return engineChild() == 0; }));
  EXPECT_EQ(load(), "");
  EXPECT_EQ(failed.count(), 1);
}

TEST_F(Runner, SaysWhenTheEngineCannotStart) {
  CompareRunner withoutEngine(luts, settings, qpath(folder / "no-engine"));
  withoutEngine.load(request);
  // The failure to start is known when load() returns, so there is nothing to wait for.
  EXPECT_FALSE(withoutEngine.busy());
  EXPECT_EQ(withoutEngine.problem(), "The preview engine couldn’t start.");
}

}  // namespace
}  // namespace velmora
