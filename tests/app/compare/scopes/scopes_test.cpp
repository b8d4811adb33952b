// The scopes: where known colours land on the canvas and on the graticule.
#include <QPainter>
#include <set>

#include "app/support/pictures.h"
#include "app/support/window.h"
#include "compare/scopes/scope_model.h"
#include "shell/view_engine.h"

namespace velmora {
namespace {

using namespace support;
using namespace testing;

// Feeds pictures of known colours to the scopes and checks which pixels light up. Flat pictures
// and upright bars become ScopePixels, Scopes::render turns one or two of them into a trace, and
// the tests read its rows, heights or colours. The later tests cover reading single points, the
// model that renders in the background, and the view that lays a trace over its graticule.
ScopePixels flat(QColor colour) { return ScopePixels(flatPicture(colour, {1024, 576})); }

// Upright bars of equal width.
ScopePixels bars(const std::vector<QColor>& colours) {
  constexpr int BAR_WIDTH = 128;
  QImage picture(BAR_WIDTH * int(colours.size()), 250, QImage::Format_RGB32);
  QPainter painter(&picture);
  // The counter moves on inside the call, once for each bar.
  for (int bar = 0; const QColor& colour : colours)
    painter.fillRect(BAR_WIDTH * bar++, 0, BAR_WIDTH, 250, colour);
  // Ends the painting before the picture is read.
  painter.end();
  return ScopePixels(picture);
}

std::set<int> litRows(const QImage& trace, int column) {
  std::set<int> rows;
  for (int row = 0; row < trace.height(); ++row) {
    if (qAlpha(trace.pixel(column, row)) > 0) rows.insert(row);
  }
  return rows;
}

TEST(Scopes, WaveformsPutEachLevelOnItsRow) {
  // Four bars of 128 pixels make 512 columns. A level lands on row 255 minus its code, so red at
  // 200 is on row 55. The luma of the first bar is 0.2126 × 200 + 0.7152 × 100 + 0.0722 × 50,
  // about 118, which gives row 137. The parade sets red, green and blue side by side, 256 columns
  // each.
  const ScopePixels picture = bars({QColor(200, 100, 50), Qt::white, Qt::black, QColor(128, 128, 128)});
  const struct {
    ScopeKind kind;
    int column;
    std::set<int> rows;
  } cases[] = {
      {ScopeKind::Waveform, 0, {137}},
      {ScopeKind::Waveform, 200, {0}},
      {ScopeKind::Waveform, 300, {255}},
      {ScopeKind::Waveform, 511, {127}},
      {ScopeKind::RgbWaveform, 0, {55, 155, 205}},
      {ScopeKind::Parade, 0, {55}},
      {ScopeKind::Parade, 256, {155}},
      {ScopeKind::Parade, 512, {205}},
      {ScopeKind::Parade, 767, {127}},
  };
  for (const auto& [kind, column, rows] : cases) {
    EXPECT_EQ(litRows(Scopes::render(kind, picture, {}), column), rows) << int(kind) << " at " << column;
  }
}

TEST(Scopes, ASmoothRampLeavesNoGaps) {
  // Each level occurs in just one pixel, so a level lost to rounding or sampling would leave a
  // dark row.
  QImage ramp(1, 256, QImage::Format_RGB32);
  for (int grey = 0; grey < 256; ++grey) ramp.setPixel(0, grey, qRgb(grey, grey, grey));
  for (const ScopeKind kind : {ScopeKind::Waveform, ScopeKind::Parade}) {
    EXPECT_THAT(litRows(Scopes::render(kind, ScopePixels(ramp), {}), 0), SizeIs(256));
  }
}

TEST(Scopes, TheVectorscopeHoldsTheMostSaturatedColours) {
  const QImage trace =
      Scopes::render(ScopeKind::Vectorscope, bars({Qt::red, Qt::blue, Qt::yellow, Qt::cyan}), {});
  // Red, at column 100, reaches row 8 near the top; cyan, its complement, lies opposite at column
  // 155. Column 128 is for colours without a blue difference, and none of the four bars has one
  // there.
  EXPECT_THAT(litRows(trace, 100), ElementsAre(8));
  EXPECT_THAT(litRows(trace, 155), ElementsAre(AnyOf(247, 248)));
  EXPECT_THAT(litRows(trace, 128), IsEmpty());
}

TEST(Scopes, ClippedEndsDoNotFlattenTheHistogram) {
  const QColor dark(64, 64, 64), light(192, 192, 192);
  const QImage trace =
      Scopes::render(ScopeKind::Histogram, bars({Qt::black, Qt::black, Qt::black, dark, dark, light}), {});
  // Each level is two columns wide. The tallest level between the ends, 64 with two bars, sets the
  // full height of 200, and black with three bars is cut off there. Level 192 has half as many
  // pixels as 64 and gets 101 rows; an empty level keeps one.
  const std::pair<int, int> heights[] = {{0, 200}, {64, 200}, {100, 1}, {192, 101}, {255, 1}};
  for (const auto& [code, height] : heights) EXPECT_THAT(litRows(trace, 2 * code), SizeIs(height)) << code;
}

TEST(Scopes, TwoPicturesShowInTheirOwnColoursAndAddUp) {
  const auto lumaAt = [](const ScopePixels& a, const ScopePixels& b, int row) {
    return Scopes::render(ScopeKind::Waveform, a, b).pixel(9, row);
  };
  const ScopePixels white = flat(Qt::white), black = flat(Qt::black);
  EXPECT_EQ(lumaAt(white, black, 0), qRgb(76, 158, 255));
  EXPECT_EQ(lumaAt(white, black, 255), qRgb(255, 142, 40));
  // Where both traces meet, their colours are added and capped at 255: 76 + 255, 158 + 142 and 255
  // + 40 all reach it.
  EXPECT_EQ(lumaAt(white, white, 0), qRgb(255, 255, 255));
  // A picture without a partner gets a third colour, even when it is the second argument.
  EXPECT_EQ(lumaAt({}, white, 0), qRgb(183, 255, 198));
  EXPECT_TRUE(Scopes::render(ScopeKind::Waveform, {}, {}).isNull());
}

TEST(ScopePixels, ReadAPointOrTheSquareAroundIt) {
  QImage picture = flatPicture(Qt::black, {10, 10});
  picture.setPixel(9, 9, qRgb(255, 0, 51));
  const ScopePixels pixels(picture);
  // A point outside is moved to the nearest edge: 1.5 reads column 9 and -1 reads column 0.
  EXPECT_EQ(pixels.at({1.5, 0.95}), (Rgb{1, 0, 0.2}));
  EXPECT_EQ(pixels.at({-1, 0.95}), Rgb{});
  // A reach of 3 around pixel (9, 9) is cut to the 4 by 4 pixels inside the picture, one of them
  // lit, hence the sixteenth. Unlike at(), average() gives nothing for a point outside.
  EXPECT_EQ(pixels.average({1, 1}, 3), (Rgb{1.0 / 16, 0, 0.2 / 16}));
  EXPECT_EQ(pixels.average({1.01, 0.5}, 3), std::nullopt);
  EXPECT_EQ(ScopePixels().at({0, 0}), std::nullopt);
}

TEST(ScopeModel, RendersTheFirstAndTheNewestOfABurst) {
  ScopeModel model;
  std::vector<QSize> shown;
  QObject::connect(&model, &ScopeModel::changed, [&] {
    if (!model.image().isNull()) shown.push_back(model.image().size());
  });
  // The first update starts at once and the ones in between are replaced while it runs; the sizes
  // tell which kinds were rendered.
  for (const ScopeKind kind : SCOPE_KINDS) model.update(kind, flat(Qt::red), flat(Qt::blue));
  ASSERT_TRUE(waitUntil([&] { return shown.size() == 2; }));
  EXPECT_THAT(shown, ElementsAre(Scopes::size(SCOPE_KINDS.front()), Scopes::size(SCOPE_KINDS.back())));
  EXPECT_TRUE(model.overlay());

  model.updatePlayer(ScopeKind::Parade, {});
  EXPECT_FALSE(model.overlay());
  // The old trace stays up although the player has no picture to give.
  EXPECT_FALSE(model.image().isNull());
}

constexpr auto SCOPE_WINDOW = R"(
  import QtQuick
  import Velmora.Scopes

  Window {
      property alias kind: scope.kind
      property alias image: scope.image
      width: 640; height: 401
      ScopeView { id: scope; anchors.fill: parent }
  })";

TEST(ScopeView, ColourBarsLandOnTheirMarksInAWideView) {
  constexpr int ON = 191;  // 75 %
  const ScopePixels colourBars =
      bars({QColor(128, 128, 128), QColor(ON, ON, 0), QColor(0, ON, ON), QColor(0, ON, 0), QColor(ON, 0, ON),
            QColor(ON, 0, 0), QColor(0, 0, ON), Qt::black});
  const struct {
    ScopeKind kind;
    QPoint mark;
  } cases[] = {
      {ScopeKind::Waveform, {60, 200}},      // grey on the 50 line
      {ScopeKind::RgbWaveform, {120, 100}},  // yellow at 75
      {ScopeKind::Parade, {440, 200}},       // grey on the 50 line of the blue third
      {ScopeKind::Vectorscope, {288, 60}},   // red in its target
      {ScopeKind::Histogram, {479, 200}},    // the bars on the 75 % line
  };
  const FailOnWarning warnings;
  ViewEngine engine;
  const auto window = windowFrom(engine, SCOPE_WINDOW, {});
  const WindowDriver user(*window);
  for (const auto& [kind, mark] : cases) {
    const auto brightness = [&](const QImage& trace) {
      window->setProperty("image", trace);
      return user.draw().pixelColor(mark).value();
    };
    window->setProperty("kind", rawValue(kind));
    // Measured without a trace first, so that a bright graticule line at the mark cannot pass for
    // the trace.
    const int graticuleAlone = brightness({});
    EXPECT_GT(brightness(Scopes::render(kind, colourBars, {})), graticuleAlone + 30) << int(kind);
    user.screenshot("scope-" + rawValue(kind));
  }
}

}  // namespace
}  // namespace velmora
