// What the controls offer in each state.
#include <QSignalSpy>

#include "compare/panels/control_panels.h"
#include "compare/panels/film_strip.h"
#include "compare/panels/readout_panels.h"
#include "state/fixture.h"

namespace velmora {
namespace {

// Builds a comparison or a list of clips, changes it and reads the texts and flags that the panels
// derive from it. The transport and readout panels are made anew from the state by of(), so they
// keep nothing between two checks. The film strip is a model that lives on and is updated with the
// next state, so there the signals matter as well as the contents.
TEST(TransportPanel, OffersTheMostPressingNextStep) {
  Comparison now = comparison([](Comparison& start) { start.ui.stage = Stage::Choose; });
  // Each step adds a condition that outranks those before it.
  const std::pair<Change, QString> steps[] = {
      {[](auto& next) { next.playback.target = 51; }, "Test this frame"},
      {[](auto& next) { next.playback.target = 50; }, "Compare this frame"},
      {[](auto& next) { next.ui.stage = Stage::Compare; }, "Back to playback"},
      {onClip([](auto& clip) { clip.test.state = TestState::Queued; }), "Waiting to test frame 51…"},
      {onClip([](auto& clip) { clip.test.state = TestState::Running; }), "Testing frame 51…"},
      {onClip([](auto& clip) { clip.profile = "original"; }),
       "Original quality isn’t compressed. Pick a level to test."}};
  for (const auto& [change, expected] : steps) {
    // The changes pile up on one state, so the order of the table is part of the test.
    change(now);
    const TransportPanel panel = TransportPanel::of(now);
    // Joining both texts also catches one left over beside the expected one. Frames count from 0
    // inside and from 1 in the texts, so target 50 reads as frame 51.
    EXPECT_EQ(panel.note + panel.stageLabel, expected);
  }
}

TEST(ReadoutPanel, AColourPickerSaysWhichSideIsOffScreen) {
  Comparison now = comparison();
  QImage grey(64, 36, QImage::Format_RGB32);
  grey.fill(QColor(128, 128, 128));
  now.pictures.pixA = ScopePixels(grey);  // the right picture has not come yet
  const Sides<ShownPicture> shown{{{0, 0, 400, 200}, {0, 0, 1, 1}}, {{0, 0, 400, 200}, {0, 0, 1, 1}}};
  // A press and a release at the same point pin a picker there; (200, 100) is the middle of the
  // 400 by 200 picture.
  for (const DragPhase phase : {DragPhase::Began, DragPhase::Ended}) {
    now.ui.pickers.pinGesture({phase, {200, 100}, false, Side::Left}, shown);
  }

  const Reading picker = ReadoutPanel::of(now).pickers.value(0);
  EXPECT_THAT(picker.left.toStdString(), testing::StartsWith("R 128 G 128 B 128"));
  EXPECT_FALSE(picker.leftAbsent);
  EXPECT_EQ(picker.right, "off screen");
  EXPECT_TRUE(picker.rightAbsent);
  // A difference needs both sides, so it stays empty while one is absent.
  EXPECT_EQ(picker.difference, "");
  EXPECT_EQ(picker.removeTip, "Remove picker 1");
}

TEST(FilmStrip, LeavesOutProxiesAndRedrawsOnlyTheClipThatChanged) {
  const Clip proxy = support::clip("P", [](ClipItem& clip) { clip.proxyOf = "A"; });
  TamberState state = support::stateWith({support::clip("A"), proxy, support::clip("B")});
  FilmStrip strip;
  strip.update(state, "B");
  EXPECT_EQ(strip.rowCount(), 2);
  // Rows count without the proxy: B is item 2 of the state but row 1 of the strip.
  EXPECT_EQ(strip.property("currentRow"), 1);
  EXPECT_EQ(strip.summary(), "2 clips · click one to switch");
  EXPECT_EQ(strip.progress(), "");
  EXPECT_EQ(referenceMenu(comparison(), state.items).size(), 2);  // its own original, and B

  // Created after the first update, so the spies count only what the second one causes.
  const QSignalSpy redrawn(&strip, &FilmStrip::dataChanged), rebuilt(&strip, &FilmStrip::modelReset);
  editClip(state.items[2], [](ClipItem& clip) {
    clip.test.state = TestState::Queued;
    clip.format = FORMAT_R3D;
  });
  strip.update(state, "B");
  // Two fields of one clip changed, which still makes a single redraw and no rebuilding of the
  // model.
  EXPECT_EQ(redrawn.size(), 1);
  EXPECT_EQ(rebuilt.size(), 0);
  EXPECT_EQ(strip.property("testing"), 1);
  EXPECT_EQ(strip.progress(), "Testing, 1 to go");
  const auto tile = strip.data(strip.index(1), Qt::UserRole).value<StripTile>();
  EXPECT_EQ(tile.format + tile.conversion + ' ' + tile.badgeIcon, "NEV→R3D clock");
}

}  // namespace
}  // namespace velmora
