// Judging a clip in the compare window, with the real application and engine.
#include <fstream>
#include <iterator>

#include "app/compare/compare_driver.h"
#include "application/tamber_app.h"
#include "camera/clip.h"
#include "model/formats.h"
#include "support/process.h"

namespace velmora {
namespace {

using support::qpath;
using support::waitUntil;
using testing::Contains;

// The player opens in the middle: index 50 of 100, which the window shows as frame 51.
constexpr camera::Clip FOOTAGE{.width = 1280, .height = 720, .frames = 100, .distinct_frames = 3};

// The kernel lists only the children that the calling thread started, so call this on the thread
// that starts them. A list that cannot be opened gives an empty vector.
std::vector<int> childProcesses() {
  std::ifstream list("/proc/thread-self/children");
  return {std::istream_iterator<int>(list), {}};
}

// As an outside reader of the movie sees it.
qint64 storedBytes(const QString& movie, int frame) {
  support::Process probe({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries", "packet=size",
                          "-of", "csv=p=0", movie.toStdString()});
  // ffprobe prints one packet size per line, so the line's index is the frame's. An index past the
  // end gives 0.
  return QString::fromStdString(probe.finish().out).split('\n').value(frame).toLongLong();
}

// The steps below build on each other: each starts from the window as the step before left it, and
// `frame` and `studio` carry results forward.
class CompareJourney : public testing::Test {
 protected:
  void SetUp() override {
    camera::write_clip(folder / "card/A001.NEV", FOOTAGE);
    camera::Clip second = FOOTAGE;
    // Differs from the first clip in type, scene and length, so that switchClips can tell whether
    // the window really changed.
    second.type = camera::FileType::R3d;
    second.scene = {.light = camera::Light::Noon, .seed = 1};
    second.frames = 10;
    camera::write_clip(folder / "card/A002.R3D", second);
    std::filesystem::create_directory(folder / "out");

    app.model().send("destination", {{"path", qpath(folder / "out")}});
    app.model().send("add", {{"paths", QStringList{qpath(folder / "card")}}});
    main.click("A001.NEV > Test");
    // A fatal failure here also skips the test body, which would otherwise use an empty `ui`.
    ASSERT_NE(app.compareWindows().window(), nullptr);
    ui.emplace(*app.compareWindows().window());
  }

  Comparison now() const { return ui->now(); }
  Clip clip() { return app.model().state().items.at(0); }

  // How much brighter the right picture is under picker 1, in IRE.
  double brighter() const {
    const MatchReading reading = now().matchReading().value();
    return reading.rightIre - reading.leftIre;
  }

  void chooseAFrame() {
    EXPECT_EQ(ui->window().title(), "Compare — A001.NEV");
    // Labels count frames from 1, the playback state from 0.
    ASSERT_TRUE(ui->shows("frame 51 of 100 · 00:00:02:00"));
    ASSERT_TRUE(waitUntil([&] { return now().playback.frame == 50; }));
    ui->screenshot("compare-player");

    ui->press("Space");
    ASSERT_TRUE(waitUntil([&] { return now().playback.frame > 50; }));
    // Space toggles, so pressing it after playback has stopped by itself would start it again.
    if (now().playback.playing) ui->press("Space");
    EXPECT_FALSE(now().playback.playing);

    ui->drag(ui->pointIn("frames", {0.9, 0.5}), ui->pointIn("frames", {0.2, 0.5}));
    frame = now().playback.target;
    // A fifth of the way along 100 frames is about frame 20; the tolerance allows for rounding to
    // whole pixels.
    EXPECT_NEAR(frame, 20, 2);
    ASSERT_TRUE(waitUntil([&] { return now().playback.frame == frame; }));
    ui->press("Right");
    // Keeps `frame` in step with the window, since the later steps name and measure this frame.
    EXPECT_EQ(now().playback.target, ++frame);
  }

  void testIt() {
    ui->click("Test this frame");
    // With `frame` at 21 the label reads "frame 22".
    ASSERT_TRUE(ui->shows(QString("Test render · 1280 1280×720 · VL-MQ · frame %1 · ").arg(frame + 1)));
    studio = now().pictures.frameBytes.value();
    EXPECT_EQ(studio.a, storedBytes(clip()->source, frame));
    // The test render is a short movie of its own, in which the tested frame has index 2. The
    // source is read at the frame's own index.
    EXPECT_EQ(studio.b, storedBytes(clip()->test.output.value(), 2));
    EXPECT_LT(studio.b, studio.a);
    EXPECT_TRUE(ui->shows("This frame: " + size(studio.a) + " → " + size(studio.b)));
    ui->click("zoom Fit");
    ui->awaitPair();
    ui->screenshot("compare-side-by-side");
  }

  void lookCloser() {
    ui->click("Split");
    ui->drag(ui->pointIn("split"), ui->pointIn("split", {0.4, 0.5}));
    ui->awaitPair();
    // The divider must follow the pointer: in a split 1000 wide it has to end between 390 and 410.
    EXPECT_NEAR(ui->item("divider").x() / ui->item("split").width(), 0.4, 0.01);
    ui->screenshot("compare-split");

    ui->click("Difference");
    ASSERT_TRUE(ui->shows("99% of pixels within"));
    ui->awaitPair();
    // A mean of zero would say that both sides show the same picture, a large one that they show
    // different frames.
    EXPECT_GT(now().pictures.diffStats.value().mean, 0);
    EXPECT_LT(now().pictures.diffStats.value().mean, 3);
    ui->screenshot("compare-difference");

    ui->click("Side by side");
    ui->click("zoom 100%");
    ui->awaitPair();
    // At 100% a picture pixel fills a screen pixel, so the crop is as wide as the pane, give or
    // take 4.
    EXPECT_NEAR(now().pictures.crops.at(0).width(), ui->item("leftPane").width(), 4);
  }

  void readTheScopes() {
    ui->click("zoom Fit");
    ui->click("Scopes");
    ASSERT_TRUE(ui->shows("where they agree"));
    for (const ScopeKind kind : SCOPE_KINDS) {
      ui->click("scopeKind");
      ui->click(rawValue(kind));
      ui->awaitPair();
      // Rendered here from the pair now on show, which awaitPair has let settle, and compared with
      // what the window made of it.
      const QImage expected = Scopes::render(kind, now().pictures.pixA, now().pictures.pixB);
      // The scope may arrive later than the pictures, hence the wait.
      EXPECT_TRUE(waitUntil([&] { return now().scope == expected; })) << rawValue(kind).toStdString();
      // Spaces become hyphens, so a kind named "A B" is saved as "compare-scope-a-b".
      ui->screenshot("compare-scope-" + rawValue(kind).toLower().replace(' ', '-'));
    }
    ui->click("Show the scope over the whole picture, with adjustable opacity");
    ui->screenshot("compare-scope-full");
    ui->click("Close the scopes");
  }

  void matchExposure() {
    // Unlinks the sides, so that the drag brightens the right picture alone.
    ui->click("link ISO");
    ui->drag(ui->pointIn("right ISO"), ui->pointIn("right ISO", {0.61, 0.5}));
    EXPECT_NEAR(now().ui.right.stops.value(), 1, 0.1);
    ui->press("Ctrl+Shift+P");
    ui->awaitPair();
    // Both sides are measured on a chart patch, found by its place in the picture. The position
    // goes from picture to pane to window, so it holds at any zoom or window size.
    const camera::Patch& skin = camera::chart_patches().at(0);
    const QPointF spot =
        ui->item("leftPane > area").mapToScene(now().shown(Side::Left).location({skin.x, skin.y}));
    ui->clickAt(spot.toPoint());
    ui->awaitPair();
    // Makes sure that there is a difference for the match to remove.
    EXPECT_GT(brighter(), 5);

    ui->click("Match exposure");
    ASSERT_TRUE(ui->shows(" against the left: "));
    // The left side was never changed, so a right match has to take back the whole stop: the
    // reading and the slider both return to about zero.
    EXPECT_NEAR(brighter(), 0, 0.5);
    EXPECT_NEAR(now().ui.right.stops.value(), 0, 0.1);
    ui->screenshot("compare-options");
    ui->click("Clear");
    // Links the sides again for the steps that follow.
    ui->click("Link all");
  }

  void tryAnotherLevel() {
    ui->click("Level picker");
    ui->click("VL-XLQ Max");
    ui->click("Test this frame");
    ASSERT_TRUE(ui->shows("Test render · 1280 1280×720 · VL-XLQ"));
    ui->awaitPair();
    // `studio` still holds the sizes from the first test at VL-MQ, and this level must make the
    // same frame smaller.
    EXPECT_LT(now().pictures.frameBytes.value().b, studio.b);
    EXPECT_EQ(clip()->profile, "detail");
    ui->click("Use Max for this clip");
    EXPECT_TRUE(ui->shows("in the queue at VL-XLQ Max · not compressed yet"));
  }

  void compareTheFinishedFile() {
    app.model().send("start");
    // Waits for the engine to be idle too, so that the second clip is also finished before
    // switchClips looks at it.
    ASSERT_TRUE(waitUntil([&] { return clip()->previous() && !app.model().state().engineBusy; }));
    ui->press("Right");
    // The key moved one frame on without `frame` being updated: from index 21 to 22, shown as 23.
    ASSERT_TRUE(ui->shows(QString("Compressed · 1280 1280×720 · VL-XLQ · frame %1 · ").arg(frame + 2)));
    const auto onDisk = qint64(std::filesystem::file_size(clip()->output.toStdString()));
    EXPECT_TRUE(ui->shows("whole clip: " + size(clip()->bytes) + " → " + size(onDisk)));
  }

  void switchClips() {
    ui->click("tile A002");
    // The middle of 10 frames is index 5, shown as 6. The level is still VL-MQ, since Max was
    // chosen for the first clip alone.
    ASSERT_TRUE(ui->shows("Compressed · 1280 1280×720 · VL-MQ · frame 6 · "));
    EXPECT_THAT(ui->texts("leftPane"), Contains("R3D NE (.R3D) · camera original"));
    ui->window().resize(ui->window().minimumSize());
    ui->awaitPair();
    ui->screenshot("compare-smallest");
  }

  // Members are destroyed from the last to the first: the drivers go before the app, the app
  // before the folder that holds its state, and `warnings` outlasts them all.
  support::FailOnWarning warnings;
  support::TempDir folder;
  // No volumes are reported, so drives attached to the machine play no part.
  TamberApp app{{.volumes = [] { return QStringList(); }}, {.stateDir = qpath(folder / "state")}};
  support::WindowDriver main{app.window()};
  // Empty until SetUp has opened the compare window.
  std::optional<CompareDriver> ui;
  int frame = 0;
  FrameBytes studio;
};

TEST_F(CompareJourney, AClipIsTestedJudgedCompressedAndLeavesNothingBehind) {
  // An ASSERT inside a step only leaves that step; this wrapper ends the test, so later steps
  // don't run from a broken state.
  ASSERT_NO_FATAL_FAILURE(chooseAFrame());
  ASSERT_NO_FATAL_FAILURE(testIt());
  ASSERT_NO_FATAL_FAILURE(lookCloser());
  ASSERT_NO_FATAL_FAILURE(readTheScopes());
  ASSERT_NO_FATAL_FAILURE(matchExposure());
  ASSERT_NO_FATAL_FAILURE(tryAnotherLevel());
  ASSERT_NO_FATAL_FAILURE(compareTheFinishedFile());
  ASSERT_NO_FATAL_FAILURE(switchClips());

  // Proves that there are children to lose, without which the empty list after Esc would say
  // nothing.
  EXPECT_GE(childProcesses().size(), 2);
  ui->press("Esc");
  EXPECT_TRUE(waitUntil([&] { return !app.compareWindows().window() && childProcesses().empty(); }));
  // Picture files written while comparing must be gone as well.
  for (const std::string& name : support::files_in(temporaryRoot().toStdString())) {
    EXPECT_FALSE(name.ends_with(".bmp")) << name;
  }
}

TEST_F(CompareJourney, AClipSetToChangeOnlyItsFileTypeSaysSo) {
  ui->click("File type picker");
  ui->click("R3D NE (converted)");
  ui->click("Level picker");
  ui->click("VL-FS File type only");
  ui->click("Use R3D NE · File type only for this clip");
  ASSERT_TRUE(ui->shows("A001.NEV · in the queue at VL-FS File type only · not compressed yet"));
  // The choice must reach the clip in the model, not just the text in the window.
  EXPECT_EQ(clip()->profile, ORIGINAL_LEVEL);
  ui->screenshot("compare-file-type-only");
}

}  // namespace
}  // namespace velmora
