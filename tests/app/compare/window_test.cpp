// The real window and picture engines over hand-made snapshots: what happens when things go wrong or overlap.
#include <QSettings>

#include "app/compare/compare_driver.h"
#include "app/support/states.h"
#include "camera/clip.h"
#include "compare/compare_windows.h"
#include "shell/view_engine.h"
#include "support/files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using support::qpath;
using support::waitUntil;
using testing::Contains;
using testing::IsEmpty;
using testing::Not;

// With eight frames the window opens on frame 4, and the tests count from there: Left goes to 3,
// and labels, which count from one, say 5.
constexpr camera::Clip FOOTAGE{.width = 768, .height = 432, .frames = 8, .distinct_frames = 2};

// Writes real clips into a temporary folder and works a real window through CompareDriver. Members
// are destroyed from the last one up, so the driver goes before the windows it refers to, and the
// folder and the check for warnings outlast them. Tests change the model, the looks or the files
// from outside and then read what the window shows.
class CompareWindow : public testing::Test {
 protected:
  // A clip whose "compressed" file is a second recording at the lower bit rate.
  Clip finished(const QString& id, camera::Clip output = FOOTAGE) const {
    output.bit_rate = camera::BitRate::Normal;
    return support::clip(id, [&](ClipItem& clip) {
      clip.source = qpath(camera::write_clip(folder / (id.toStdString() + ".NEV"), FOOTAGE));
      clip.output = qpath(camera::write_clip(folder / "out" / (id.toStdString() + ".NEV"), output));
      clip.status = ClipStatus::Done;
      clip.frames = FOOTAGE.frames;
      clip.width = FOOTAGE.width;
      clip.height = FOOTAGE.height;
    });
  }

  const CompareDriver& open(const ClipList& clips) {
    // The model must hold the clips before one is shown by its id, and the driver needs the window
    // that `show` makes. The first clip is the one opened, so the list must not be empty.
    model.receive(support::stateWith(clips));
    windows.show(clips[0]->id);
    driver.emplace(*windows.window());
    driver->awaitPair();
    // Steps count from the player's picture.
    EXPECT_TRUE(waitUntil([&] { return !driver->now().playback.image.isNull(); }));
    return *driver;
  }

  // Opens a clip whose right picture is about a stop too bright, with picker 1 on the mountains.
  const CompareDriver& openForMatching() {
    const CompareDriver& ui = open({finished("A")});
    ui.click("link ISO");
    ui.drag(ui.pointIn("right ISO"), ui.pointIn("right ISO", {0.62, 0.5}));
    // With the pickers on, a click in the picture sets one; without them it recentres the view, as
    // the test of native pixels shows.
    ui.click("Colour pickers");
    ui.clickAt(ui.pointIn("leftPane > area", {0.5, 0.4}));
    ui.awaitPair();
    return ui;
  }

  support::FailOnWarning warnings;
  support::TempDir folder;
  QSettings settings{qpath(folder / "settings.ini"), QSettings::IniFormat};
  TamberModel model;
  support::SentActions sent{model};
  Looks looks{qpath(folder / "state"), settings};
  ViewEngine engine;
  CompareWindows windows{engine, model, looks, settings};
  std::optional<CompareDriver> driver;
};

TEST_F(CompareWindow, AFailedDecodeIsShownOverThePicturesWithoutTheOldFramesFigures) {
  const Clip clip = finished("A");
  const auto& ui = open({clip});
  ASSERT_TRUE(ui.shows("This frame: "));

  const std::string good = support::read_text(clip->output.toStdString());
  // The pictures on show have already been read, so spoiling the file changes nothing by itself.
  // The step asks for another frame and so brings out the failure.
  support::write_text(clip->output.toStdString(), "no movie");
  ui.press("Right");
  ASSERT_TRUE(ui.shows("Couldn’t read this frame. "));
  EXPECT_THAT(ui.texts().filter("smaller"), IsEmpty());
  ui.screenshot("compare-problem");

  support::write_text(clip->output.toStdString(), good);
  ui.press("Right");
  ASSERT_TRUE(ui.shows("This frame: "));
  EXPECT_THAT(ui.texts().filter("Couldn’t"), IsEmpty());

  // With the compressed file gone there is nothing left to compare, so the window offers to test
  // the frame instead.
  fs::remove(clip->output.toStdString());
  ui.click("Split");
  EXPECT_TRUE(ui.shows("Test this frame"));
}

TEST_F(CompareWindow, APlayerThatDiesIsNoLongerAwaited) {
  const auto& ui = open({finished("A"), support::clip("missing")});
  ui.click("tile missing");
  ASSERT_TRUE(ui.shows("Playback stopped."));
  EXPECT_THAT(ui.texts(), Not(Contains("Decoding the clip…")));
}

TEST_F(CompareWindow, AFilmStripTileTellsWhichClipAClickOpens) {
  const QString preview = qpath(folder / "B");
  QImage(320, 180, QImage::Format_RGB32).save(preview + ".small.jpg");
  const auto& ui = open({finished("A"), support::clip("B", [&](ClipItem& clip) {
                           clip.thumb = preview;
                           clip.profile = "max";
                         })});
  ui.hover("tile A");  // the pointer may be where tile B is already, from another window
  ui.hover("tile B");
  ASSERT_TRUE(ui.shows("B.NEV · VL-XLQ Max"));
  ui.screenshot("compare-strip-tip");
  EXPECT_THAT(ui.texts().filter("Click to enlarge"), IsEmpty());
}

TEST_F(CompareWindow, KeysGoToAnOpenMenuOrAFocusedControlBeforeTheWindow) {
  const auto& ui = open({finished("A")});
  ui.click("reference");
  ASSERT_TRUE(ui.shows("Its own original"));
  EXPECT_EQ(ui.find("divider"), nullptr) << "no other clip to set apart";
  ui.press("Esc");
  ui.click("Level picker");
  ui.press("Esc");
  // The menu has to be gone before the next key, or Left would go to it and not to the window,
  // where it steps from frame 4 to 3.
  ASSERT_TRUE(waitUntil([&] { return !ui.find("VL-XLQ Max"); }));
  ASSERT_TRUE(ui.window().isVisible());
  ui.press("Left");
  EXPECT_EQ(ui.now().playback.target, 3);

  // A focused link takes Space for itself: the right side gets its own tint, and playback does not
  // start.
  ui.item("link Tint").forceActiveFocus(Qt::TabFocusReason);
  ui.press("Space");
  EXPECT_TRUE(ui.now().ui.right.tint);
  EXPECT_FALSE(ui.now().playback.playing);
}

TEST_F(CompareWindow, MatchingTurnsAdjustmentsOn) {
  const auto& ui = openForMatching();
  ui.press("\\");
  ASSERT_TRUE(ui.shows("Adjustments off"));
  ui.click("Match exposure");
  ASSERT_TRUE(ui.shows(" against the left: "));
  EXPECT_THAT(ui.texts(), Contains("Adjustments on"));
  // Both files hold the same footage, so the exposures agree at 0 stops. The right side began
  // about one stop above that.
  EXPECT_NEAR(*ui.now().ui.right.stops, 0, 0.1);
}

TEST_F(CompareWindow, AMatchThatCannotGoOnIsAbandoned) {
  const auto& ui = openForMatching();
  CompareActions& actions = *ui.view().actions();
  // An abandoned match leaves neither a running search nor a note, whereas one that comes to its
  // end leaves its result as a note.
  const auto abandoned = [&] { return !ui.now().ui.match.running() && ui.now().ui.matchNote.isEmpty(); };

  actions.startMatch();
  ASSERT_FALSE(abandoned());
  actions.toggleBypass();
  EXPECT_TRUE(abandoned());

  // A second picker, so that one remains after the first is removed and the last match below still
  // has something to measure.
  ui.clickAt(ui.pointIn("leftPane > area", {0.2, 0.4}));
  actions.startMatch();
  ASSERT_FALSE(abandoned());
  actions.removePicker(0);
  EXPECT_TRUE(abandoned());

  // The pictures must be complete before the file is spoiled, so that the failure comes from the
  // step and not from an earlier load.
  ui.awaitPair();
  support::write_text(ui.now().clip->output.toStdString(), "no movie");
  actions.startMatch();
  ASSERT_FALSE(abandoned());
  actions.step(1);
  ASSERT_TRUE(ui.shows("Couldn’t read this frame. "));
  EXPECT_TRUE(abandoned());
}

TEST_F(CompareWindow, SettingsReachTheClipOnlyWhileItIsInTheCurrentTab) {
  const Clip clip = finished("A");
  const auto& ui = open({clip});
  ui.click("File type picker");
  ui.click("R3D NE (converted)");
  ui.click("Level picker");
  ui.screenshot("compare-level-menu");
  ui.click("VL-XLQ Max");
  ASSERT_TRUE(ui.shows("Use R3D NE · Max for this clip"));

  // An empty tab takes the clip away while the window still shows it. Both buttons must go dead,
  // then work again once the clip is back, with the menus' choices kept.
  model.receive(support::stateWith({}));
  EXPECT_TRUE(waitUntil([&] { return !ui.item("useForClip").isEnabled(); }));
  EXPECT_FALSE(ui.item("Test this frame").isEnabled());

  model.receive(support::stateWith({clip}));
  ui.click("Test this frame");
  ui.click("useForClip");
  // The test carries the full settings, but the queue is sent just the two that changed, since the
  // resolution is still “same”. Frame 4 is the one that the window opened on.
  EXPECT_EQ(sent.take(),
            "test_frame {'format':'r3d','frame':4,'id':'A','profile':'max','resolution':'same'}; "
            "format {'format':'r3d','ids':['A']}; profile {'ids':['A'],'profile':'max'}");
}

TEST_F(CompareWindow, AnotherClipOpensOnItsTestedFrameWhateverElseAsksForPictures) {
  Clip tested = finished("B");
  // The finished file doubles as the test render, so there are real frames to decode, and the
  // status goes back to Ready so that it is not taken for the finished clip.
  editClip(tested, [](ClipItem& clip) {
    clip.status = ClipStatus::Ready;
    clip.test = {.state = TestState::Ready, .frame = 6, .start = 4, .output = clip.output, .profile = "max"};
  });
  const auto& ui = open({finished("A"), tested});
  ui.click("link Framing");
  ui.click("reference");
  const auto top = [&](const QString& entry) { return ui.pointIn(entry, {0.5, 0}).y(); };
  EXPECT_LT(top("Its own original"), top("divider"));
  EXPECT_LT(top("divider"), top("B.NEV (N-RAW, as shot)"));
  ui.screenshot("compare-reference-menu");
  ui.click("B.NEV (N-RAW, as shot)");
  ui.click("Later frame of the reference");
  // A stands at frame 4, so one frame later on the reference is 5, which the label counts as 6.
  ASSERT_TRUE(ui.shows("B.NEV · frame 6"));

  // The layout changes without a wait for B, so a request for pictures runs into the opening. The
  // window must still land on the tested frame 6, labelled 7, and must not carry over the framing
  // that was unlinked for A.
  windows.show("B");
  ui.view().actions()->setLayout(Layout::Split);
  EXPECT_TRUE(ui.shows("Test render · 768 768×432 · VL-XLQ · frame 7"));
  EXPECT_EQ(windows.window()->title(), "Compare — B.NEV");
  EXPECT_THAT(ui.texts(), Not(Contains("Link all")));

  windows.show("gone");
  EXPECT_TRUE(ui.shows("This clip is no longer in the queue."));
  EXPECT_EQ(windows.window()->title(), "Compare — clip");
}

TEST_F(CompareWindow, ATestRenderForAnotherFrameDoesNotPullTheWindowIntoComparing) {
  Clip clip = finished("A");
  const auto& ui = open({clip});
  // The window now stands at frame 4 in the Choose stage, while the render that arrives below is
  // for frame 1.
  ui.click("Back to playback");
  editClip(clip, [](ClipItem& item) {
    item.test = {.state = TestState::Ready, .frame = 1, .output = item.output};
  });
  model.receive(support::stateWith({clip}));
  ui.draw();
  EXPECT_EQ(ui.now().ui.stage, Stage::Choose);
}

TEST_F(CompareWindow, AtNativePixelsThePointerMeansTheSpotThatIsDrawnUnderIt) {
  // The output is half as wide as the original, so at native pixels it spans 0.25 to 0.75 of its
  // pane. A pointer at 0.3 is at (0.3 - 0.25) / 0.5 = 0.1 of the picture, and one at 0.1 is on no
  // picture at all.
  const auto& ui = open({finished("A", {.width = 384, .height = 216, .frames = 8, .distinct_frames = 2})});
  ui.click("zoom 400%");
  ui.click("Native pixels");
  ui.awaitPair();
  ui.screenshot("compare-native-pixels");

  // The right picture fills the middle half of its pane.
  const QRectF window = ui.now().shown(Side::Right).window;
  const QPoint nearLeftEdge = ui.pointIn("rightPane > area", {0.3, 0.5});
  QTest::mouseMove(windows.window(), nearLeftEdge);
  EXPECT_NEAR(ui.now().ui.probe.value().x(), 0.1, 0.02);
  ui.clickAt(nearLeftEdge);
  EXPECT_NEAR(toPicture(ui.now().ui.framing.center, window).x(), 0.1, 0.02);

  QTest::mouseMove(windows.window(), ui.pointIn("rightPane > area", {0.1, 0.5}));
  EXPECT_EQ(ui.now().ui.probe, std::nullopt);
}

TEST_F(CompareWindow, LooksAndAdjustmentsAreSharedAndScopeSettingsOutlastTheWindow) {
  const Clip first = finished("A"), second = finished("B");
  const auto& ui = open({first, second});
  ui.click("Log");
  EXPECT_EQ(looks.overrides.look(first->source), Look::Log);
  EXPECT_EQ(looks.overrides.look(second->source), Look::Rec709);
  // A change made outside the window must reach it too. It also puts the first clip back, so that
  // the next Log starts from Rec.709 for both.
  looks.overrides.setAll(Look::Rec709);
  ASSERT_TRUE(ui.shows("The RAW data through"));
  ui.click("This clip");
  ui.click("All clips");
  ui.click("Log");
  EXPECT_EQ(looks.overrides.look(second->source), Look::Log);

  looks.adjust.set(first->source, {1, 10, 0});
  ui.click("Same for all clips");
  EXPECT_EQ(looks.adjust.values(second->source), (Adjustment{1, 10, 0}));

  ui.press("Ctrl+Shift+S");
  ui.click("scopeKind");
  ui.click("Histogram");
  ui.drag(ui.pointIn("Size of the scope.", {0.3, 0.5}), ui.pointIn("Size of the scope.", {-1, 0.5}));
  ui.press("X");
  windows.close();
  // This window is new but shares the settings and looks of the closed one. `open` also builds a
  // new driver, through which the checks below read it.
  open({first});
  EXPECT_TRUE(driver->shows("Left · original"));
  EXPECT_THAT(driver->texts("scopePanel"), Contains("Histogram"));
  EXPECT_EQ(driver->item("scope").width(), 228);
}

}  // namespace
}  // namespace velmora
