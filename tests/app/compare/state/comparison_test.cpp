// Which frames can be compared, and what the engine is asked for.
#include "fixture.h"

namespace velmora {
namespace {

// Sets up a comparison from the fixture, changes it and checks what it works out: the matching
// frame in a compressed file, the request for the engine, and where each picture lies on screen.
// These answers are computed from the current state, so a test can change a field and simply ask
// again. The geometry is also tested by itself, with sizes chosen to give round fractions.
TEST(Comparison, AFrameHasACounterpartOnlyInAFileMadeWithTheChosenSettings) {
  // Finishes the clip first, so that the extra change can override what finish() sets. The copy
  // capture keeps the change alive after this call has returned.
  const auto finishedAnd = [](Change more) { return [=](Comparison& now) { finish(now), more(now); }; };
  const struct {
    const char* what;
    Change change;
    QString expected;
  } cases[] = {
      {"the tested frame", [](auto&) {}, "Test render 2"},
      {"its neighbour", [](auto& now) { now.ui.comparedFrame = 51; }, ""},
      {"a running test", onClip([](auto& clip) { clip.test.state = TestState::Running; }), ""},
      {"a stale test", onClip([](auto& clip) { clip.test.key = "max"; }), ""},
      {"a deleted test", [](auto& now) { now.files.test = false; }, ""},
      {"another level", [](auto& now) { now.ui.test.level = "max"; }, ""},
      {"another file type", [](auto& now) { now.ui.test.format = "r3d"; }, ""},
      {"another size", [](auto& now) { now.ui.test.resolution = "uhd"; }, ""},
      {"the finished file", finish, "Compressed 50"},
      {"both", finishedAnd(onClip([](auto& clip) { clip.test = readyTest(50); })), "Test render 2"},
      {"finished at another level", finishedAnd([](auto& now) { now.ui.test.level = "max"; }), ""},
      {"finished and deleted", finishedAnd([](auto& now) { now.files.output = false; }), ""},
      {"only converted", finishedAnd(onClip([](auto& clip) { clip.profile = "original"; })), ""},
  };
  for (const auto& [what, change, expected] : cases) {
    // Each row starts from a new comparison, so the rows do not affect one another.
    const std::optional<Counterpart> found = comparison(change).counterpart();
    EXPECT_EQ(found ? found->label + ' ' + QString::number(found->frame) : "", expected) << what;
  }
}

TEST(Comparison, AnotherClipStartsAfreshWithTheSettingsOfItsTestRender) {
  Comparison now = comparison(onClip([](ClipItem& clip) {
    clip.test.profile = "max";
    clip.test.format = "nev";  // the queue's "same", spelled out
    clip.test.resolution = "uhd";
  }));
  now.ui.bypass = now.ui.denoise = true;
  now.ui.setLink(Link::Frame, false, {});

  now.ui = now.ui.switchedTo(*now.clip);
  // A format equal to the clip's own becomes nullopt, the same as no conversion; left as "nev" it
  // would not match the settings.
  EXPECT_EQ(now.ui.test, (TestSettings{"max", std::nullopt, "uhd"}));
  EXPECT_EQ(now.nextStep(), NextStep::CompareFrame);
  // Noise reduction carries over to the next clip, while the bypass, the unlinked controls and the
  // chosen frame belong to the old one.
  EXPECT_TRUE(now.ui.denoise);
  EXPECT_FALSE(now.ui.bypass || now.ui.right.anyUnlinked() || now.ui.comparedFrame);
}

TEST(Comparison, TheRequestCarriesOnlyTheRightPicturesOwnValuesAndNoneWhileAdjustmentsAreOff) {
  Comparison now = comparison();
  now.stored = {1, 10, -5};
  now.ui.screenScale = 2;
  now.ui.denoise = true;
  PreviewRequest expected{.original = "/card/A.NEV",
                          .frameA = 50,
                          .compressed = "/tests/A.NEV",
                          .frameB = 2,
                          .crop = {{0.5, 0.5}, 494.0 / 6048, 494.0 / 676},
                          .adjustment = {1, 10, -5},
                          .outWidth = 988,
                          .denoise = true};
  EXPECT_EQ(now.request(), expected);

  // An unlinked control starts from the value in force, so the right picture gets 1 stop and tint
  // -5. Temperature stays linked and adds nothing to the request.
  for (const Link link : {Link::Iso, Link::Tint, Link::Frame}) now.ui.setLink(link, false, now.adjustment());
  now.ui.framingOf(Side::Right).zoom = 2;
  expected.stopsB = 1;
  // Twice the zoom halves the width shown, from 494 to 247 columns, and leaves the shape alone.
  expected.tintB = -5;
  expected.cropB = {{0.5, 0.5}, 247.0 / 6048, 494.0 / 676};
  EXPECT_EQ(now.request(), expected);

  now.ui.bypass = true;
  expected.adjustment = {};
  // The right picture's own values are switched off too, but both crops stay, as framing is not an
  // adjustment.
  expected.stopsB = expected.tintB = 0;
  expected.denoise = false;
  EXPECT_EQ(now.request(), expected);
}

TEST(Comparison, AReferenceIsReadAtItsOffsetButNeverOutsideItsFrames) {
  Comparison now = comparison(referToB);
  // Counted from frame 50: 50 + 60 is held at the last frame, 99, and 50 - 120 at 0.
  for (const auto& [offset, frame] : {std::pair{5, 55}, {60, 99}, {-120, 0}}) {
    now.ui.refOffset = offset;
    EXPECT_EQ(now.request()->frameA, frame);
  }
  EXPECT_EQ(now.request()->original, "/card/B.R3D");
  EXPECT_EQ(now.request()->frameB, 2);
}

TEST(CompareGeometry, TheShownPartIsNeverLargerThanTheFrameNorOutsideIt) {
  const CompareGeometry split({1000, 700}, Layout::Split, {10000, 6760});
  // At zoom 1 the pane covers 1000 of 10000 columns, a tenth. At 0.01 it would cover ten times the
  // frame and is cut to the whole. A centre of 0.02 would begin at -0.03, so the window is pushed
  // back to 0.
  EXPECT_EQ(split.window({{0.9, 0.1}, 0.01}), QRectF(0, 0, 1, 1));
  EXPECT_EQ(split.window({{0.02, 0.5}, 1}), QRectF(0, 0.45, 0.1, 0.1));
  EXPECT_EQ(split.window({{0.99, 1}, 1}), QRectF(0.9, 0.9, 0.1, 0.1));

  // Empty sizes fall back to a pane of 200 by 140 and the whole frame, which avoids dividing by
  // zero.
  const CompareGeometry degenerate({0, 0}, Layout::SideBySide, {0, 0});
  EXPECT_EQ(degenerate.paneSize(), QSizeF(200, 140));
  EXPECT_EQ(degenerate.window({}), QRectF(0, 0, 1, 1));
}

TEST(Comparison, ThePointerFindsTheSameSpotOnAPictureDrawnAtItsNativePixels) {
  Comparison now = comparison();
  now.pictures.before = now.pictures.after = now.pictures.afterNative =
      QImage(494, 676, QImage::Format_RGB32);
  now.pictures.grids[1] = {3024, 1701};
  now.pictures.crops = {{494, 676}, {247, 338}};
  now.options.matchSize = false;

  const ShownPicture left = now.shown(Side::Left), right = now.shown(Side::Right);
  // The right file has half the pixels each way, so its 247 by 338 crop is centred in the pane:
  // (494 - 247) / 2 is 123.5 and (676 - 338) / 2 is 169. Its corner still means the same frame
  // point as the corner of the left picture.
  EXPECT_EQ(right.rect, QRectF(123.5, 169, 247, 338));
  EXPECT_EQ(right.framePoint(right.rect.topLeft()), left.framePoint({0, 0}));
  EXPECT_FALSE(right.covers({100, 300}));

  now.ui.layout = Layout::Split;
  EXPECT_EQ(now.shown(Side::Right).rect, now.shown(Side::Left).rect);
}

}  // namespace
}  // namespace velmora
