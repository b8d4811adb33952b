// The colour pickers' gesture, and the search behind Match exposure.
#include <cmath>

#include "fixture.h"

namespace velmora {
namespace {

using Outcome = ColourPickers::Outcome;
using testing::EndsWith;
using testing::StartsWith;

// Plays whole gestures over two pictures of 400 x 200 points. The right one shows a quarter of the
// frame, so the same spot means different pins: x = 100 is 0.25 on the left but 0.5 + 0.25 × 0.5 =
// 0.625 on the right.
class PickerGesture : public testing::Test {
 protected:
  Outcome drag(QPointF from, QPointF to, std::optional<Side> side = Side::Left, bool alt = false) {
    pickers.pinGesture({DragPhase::Began, from, alt, side}, pictures);
    pickers.pinGesture({DragPhase::Moved, (from + to) / 2, alt, side}, pictures);
    return pickers.pinGesture({DragPhase::Ended, to, alt, side}, pictures);
  }
  Outcome click(QPointF at) { return drag(at, at); }

  // The left picture shows the whole frame and the right one its lower right quarter.
  Sides<ShownPicture> pictures{{{0, 0, 400, 200}, {0, 0, 1, 1}}, {{0, 0, 400, 200}, {0.5, 0.5, 0.5, 0.5}}};
  ColourPickers pickers;
};

TEST_F(PickerGesture, OnlyAClickOnThePictureAddsAPickerAndOnlyThree) {
  // Six points of travel make this a drag, and y = 201 is just below the picture, so neither adds
  // a picker.
  EXPECT_EQ(drag({100, 100}, {106, 100}), Outcome::Nothing);
  EXPECT_EQ(click({100, 201}), Outcome::Nothing);
  EXPECT_EQ(click({100, 100}), Outcome::Added);
  EXPECT_EQ(pickers.pin(Side::Left, 0), QPointF(0.25, 0.5));
  EXPECT_EQ(pickers.pin(Side::Right, 0), QPointF(0.625, 0.75));

  EXPECT_EQ(click({118, 100}), Outcome::Added);  // just out of the first one's reach
  EXPECT_EQ(click({300, 100}), Outcome::Added);
  EXPECT_EQ(click({300, 20}), Outcome::TooMany);
  EXPECT_EQ(pickers.count(), 3);
}

TEST_F(PickerGesture, ADragMovesOneSidesPointAndStopsAtTheEdge) {
  click({100, 100});
  // The point is grabbed 10 points off and then sits under the pointer. The move to x = 300 gives
  // 0.5 + 0.75 × 0.5 = 0.875; the release at 490 is beyond the picture's 400 and leaves it there.
  drag({110, 100}, {490, 100}, Side::Right);
  EXPECT_EQ(pickers.pin(Side::Left, 0), QPointF(0.25, 0.5));
  EXPECT_EQ(pickers.pin(Side::Right, 0), QPointF(0.875, 0.75));

  // In the split the left of two equally near points is taken.
  click({40, 40});
  drag({40, 40}, {80, 40}, std::nullopt);
  EXPECT_EQ(pickers.pin(Side::Left, 1), QPointF(0.2, 0.2));
  EXPECT_EQ(pickers.pin(Side::Right, 1), QPointF(0.55, 0.6));
}

TEST_F(PickerGesture, AClickWithAltRemovesAPickerAndTheRestMoveUp) {
  click({100, 100});
  click({200, 100});
  EXPECT_EQ(drag({103, 100}, {103, 100}, Side::Right, true), Outcome::RemovedFirst);
  ASSERT_EQ(pickers.count(), 1);
  EXPECT_EQ(pickers.pin(Side::Left, 0), QPointF(0.5, 0.5));
}

struct Search {
  QList<double> asked;
  std::string note;
};

// Runs a match against a right picture that reads `ire(stops)`.
Search search(MatchReading reading, const std::function<double(double)>& ire) {
  ExposureMatch match;
  Search result;
  for (match.startMatch(); match.running();) {
    reading.rightIre = ire(reading.rightStops);
    const ExposureMatch::Step step = match.matchStep(reading);
    result.note = step.note.toStdString();
    // The step that ends the match adds nothing to `asked`; until then its stops are what the next
    // round measures at.
    if (match.running()) result.asked << (reading.rightStops = *step.stops);
  }
  return result;
}

TEST(ExposureMatch, EstimatesThenRefinesAndReportsAgainstTheLeftPicture) {
  // At 0 stops the right reads 20, and the first guess of 2.4 overshoots to 44. These readings
  // give 10 IRE per stop, so the next guess is 2.4 - 4 / 10 = 2.0.
  const Search rec709 = search({.leftIre = 40}, [](double stops) { return 20 + 10 * stops; });
  EXPECT_EQ(rec709.asked, (QList{2.4, 2.0}));
  EXPECT_EQ(rec709.note,
            "Right picture +2.00 stops against the left: picker 1 reads 40.0 IRE left, 40.0 IRE right.");

  // The right starts at 44.5 + 9 × 1.5 = 58 IRE and reaches 40 two stops lower. The note counts
  // from the left's 0.5 stops: -0.5 - 0.5 = -1.00.
  const Search log = search({.leftIre = 40, .leftStops = 0.5, .rightStops = 1.5, .look = Look::Log},
                            [](double stops) { return 44.5 + 9 * stops; });
  EXPECT_EQ(log.asked, QList{-0.5});
  EXPECT_THAT(log.note, StartsWith("Right picture −1.00 stop against"));
}

TEST(ExposureMatch, AlwaysEnds) {
  const Search equal = search({.leftIre = 40}, [](double) { return 40; });
  EXPECT_THAT(equal.asked, testing::IsEmpty());
  EXPECT_THAT(equal.note, StartsWith("Right picture +0.00 stops"));

  const Search tooDark = search({.leftIre = 90}, [](double stops) { return 10 + stops; });
  EXPECT_EQ(tooDark.asked, QList{4.0});
  EXPECT_THAT(tooDark.note, EndsWith(" (as close as the ISO range allows)"));

  // A reading that does not move gives no slope to follow: each further guess adds 0.25, and the
  // match ends after the fifth.
  const Search flat = search({.leftIre = 40}, [](double) { return 20; });
  EXPECT_EQ(flat.asked, (QList{2.4, 2.65, 2.9, 3.15, 3.4}));

  EXPECT_THAT(search({.leftIre = 99}, [](double) { return 50; }).note,
              StartsWith("Picker 1 is on black or clipped"));
  EXPECT_THAT(search({.leftIre = 50}, [](double) { return 1; }).note,
              StartsWith("Picker 1 is on black or clipped"));
}

}  // namespace
}  // namespace velmora
