// Scrubbing and playback, against the real engine.
#include "compare/engine/frame_player.h"

#include "app/compare/engine/engine_clients.h"
#include "camera/film.h"

namespace velmora {
namespace {

using namespace support;
using namespace testing;

// Scrubs, plays and breaks a player that fetches its frames from an engine process. The fixture
// records the sequence of frames that appear, and the tests compare it with what they asked for,
// so dropped, late or repeated frames show up. Requests are answered later, through the event
// loop, so a test waits for a frame or a problem before it looks. The player is closed before the
// base class checks that the engine has gone.
constexpr int FRAMES = 20, LAST = FRAMES - 1;

class Player : public EngineClient {
 protected:
  Player() {
    player.setWidth(96);
    QObject::connect(&player, &FramePlayer::changed, [this] {
      // The signal also comes without a new frame, so a frame equal to the last one noted is not
      // noted again.
      if (!player.image().isNull() && (shown.empty() || shown.back() != player.frame()))
        shown.push_back(player.frame());
    });
  }

  void TearDown() override {
    player.close();
    EngineClient::TearDown();
  }

  [[nodiscard]] bool reaches(int frame) const {
    return waitUntil(
        [&] { return !player.playing() && !player.image().isNull() && player.frame() == frame; });
  }

  [[nodiscard]] bool openAt(int frame, double fps = 25) {
    player.open(clip, FRAMES, fps);
    player.show(frame);
    return reaches(frame);
  }

  QString problem() const {
    // On a timeout this records a failure and still returns, with an empty text.
    EXPECT_TRUE(waitUntil([&] { return !player.problem().isEmpty(); }));
    return player.problem();
  }

  const QString clip = film("clip.NEV", {.frames = FRAMES, .distinct_frames = 3});
  FramePlayer player{luts};
  std::vector<int> shown;
};

TEST_F(Player, FastScrubbingShowsTheNewestFrameAndDropsTheRest) {
  ASSERT_TRUE(openAt(0));
  EXPECT_EQ(player.image().width(), 96);
  for (int frame = 1; frame <= 12; ++frame) player.show(frame);
  ASSERT_TRUE(reaches(12));
  // Presses made before the next picture has come do not add up: from 12, three of them give 13,
  // not 15.
  for (int press = 0; press < 3; ++press) player.step(+1);
  ASSERT_TRUE(reaches(13));

  // Below the first frame the request is held at 0.
  player.show(-5);  // cached, so there at once
  EXPECT_THAT(shown, ElementsAre(0, 12, 13, 0));
}

TEST_F(Player, TakesTheFrameCountFromTheEngine) {
  // The count of 500 is wrong on purpose: 400 is accepted at first, then pulled back to 19 once
  // the real count of 20 is known.
  player.open(clip, 500, 0);
  player.show(400);
  ASSERT_TRUE(reaches(LAST));
  EXPECT_EQ(player.count(), FRAMES);
  EXPECT_EQ(player.fps(), 24);
}

TEST_F(Player, PlaysForwardsToTheLastFrameAndThenAgainFromTheStart) {
  ASSERT_TRUE(openAt(10));
  player.play();
  ASSERT_TRUE(reaches(LAST));
  // Frames may be skipped to keep time, but playback must not step back.
  EXPECT_TRUE(std::ranges::is_sorted(shown));

  // A slow clock, which cannot reach the end before the engine has delivered.
  player.close();
  ASSERT_TRUE(openAt(LAST, 1.01));
  player.play();
  ASSERT_TRUE(waitUntil([&] { return player.frame() < LAST; }));
  EXPECT_TRUE(player.playing());
  player.pause();
  EXPECT_EQ(player.target(), player.frame());
}

TEST_F(Player, RedrawsTheFrameForTheLatestAdjustmentAndForANewLUT) {
  player.setLook(Look::Log);
  ASSERT_TRUE(openAt(4));
  const QImage asShot = player.image();
  // If the picture for -2 stops were shown on the way, the wait below would end on it and the
  // brightness check would fail.
  player.setAdjustment({.stops = -2});
  player.setAdjustment({.stops = 2});
  ASSERT_TRUE(waitUntil([&] { return player.image() != asShot; }));
  EXPECT_GT(player.image().pixelColor(48, 27).value(), asShot.pixelColor(48, 27).value());

  player.setAdjustment({});
  player.setLook(Look::Rec709);
  EXPECT_TRUE(waitUntil([&] { return player.image() == CubeLUT::builtIn(CameraLog::NLog).apply(asShot); }));
  installRedLUT();
  EXPECT_TRUE(waitUntil([&] { return player.image().pixelColor(0, 0) == Qt::red; }));
}

TEST_F(Player, NamesAFrameThatCannotBeDecodedAndGoesOn) {
  const camera::Clip damaged{.frames = 2};
  const vl::Bytes good =
      camera::film_codestream(damaged.scene, damaged.sensor(), damaged.width, damaged.height, 0, 20'000);
  // The first frame is a real codestream and the second is 4000 equal bytes, so only index 1
  // fails. The message counts from 1 and calls it frame 2.
  player.open(qpath(camera::write_clip(folder / "damaged.NEV", damaged, {good, vl::Bytes(4000, 0x55)})), 2,
              25);
  player.show(1);
  EXPECT_THAT(problem().toStdString(), MatchesRegex("Couldn’t decode frame 2: .+"));
  player.show(0);
  ASSERT_TRUE(reaches(0));
  EXPECT_EQ(player.problem(), "");
}

TEST_F(Player, StopsWhenItsEngineDiesWithRequestsInFlight) {
  ASSERT_TRUE(openAt(0, 1.01));
  // Stopping the engine first keeps the requests of play() unanswered until the kill.
  signalEngine(SIGSTOP);
  player.play();
  signalEngine(SIGKILL);
  EXPECT_EQ(problem(), "Playback stopped.");
  EXPECT_FALSE(player.playing());
  EXPECT_TRUE(openAt(7));
}

TEST_F(Player, SaysWhenThereIsNoClipOrNoEngine) {
  player.open(qpath(folder / "missing.NEV"), FRAMES, 25);
  player.show(0);
  EXPECT_EQ(problem(), "Playback stopped.");

  FramePlayer withoutEngine(luts, qpath(folder / "no-engine"));
  withoutEngine.open(clip, FRAMES, 25);
  EXPECT_THAT(withoutEngine.problem().toStdString(), StartsWith("Playback couldn’t start: "));
}

TEST_F(Player, NothingArrivesFromAClipThatWasClosed) {
  player.open(film("other.NEV"), 6, 25);
  player.show(5);
  player.close();
  // A late frame 5 of the closed clip would appear in the list ahead of 2.
  ASSERT_TRUE(openAt(2));
  EXPECT_THAT(shown, ElementsAre(2));
}

TEST(FrameCache, WhenFullKeepsOnlyTheFramesAroundTheShownOne) {
  FrameCache cache;
  // The last argument is the shown frame. With 20 shown, frames up to 15 are gone, while 16 and
  // the newest, 33, are still there.
  for (int frame = 0; frame < 34; ++frame) cache.insert(frame, flatPicture(Qt::red), 20);
  EXPECT_EQ(cache.lastUpTo(15), std::nullopt);
  EXPECT_EQ(cache.lastUpTo(16), 16);
  EXPECT_EQ(cache.lastUpTo(99), 33);
}

}  // namespace
}  // namespace velmora
