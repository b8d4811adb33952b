// The thumbnails and their controls in a real window, driven by mouse and keyboard.
#include <QPainter>
#include <QSettings>

#include "app/support/dialogs.h"
#include "app/support/pictures.h"
#include "app/support/window.h"
#include "looks/looks.h"
#include "shell/view_engine.h"

namespace velmora {
namespace {

using namespace support;
using namespace testing;

// Clips "a" and "b" share one preview, so a difference between them comes from their looks or
// adjustments. The base of "none" leads to no picture. The tests find items by objectName, or by
// their text.
constexpr auto GALLERY = R"(
  import QtQuick
  import Velmora.Looks
  import Velmora.Shell

  Window {
      id: window
      required property Looks looks
      required property string base
      width: 900; height: 620; color: PrintPalette.paper

      Column {
          x: 20; y: 20; spacing: 16
          Row {
              spacing: 12
              ClipThumb { objectName: "a"; looks: window.looks; base: window.base; log: "nlog"; source: "/a" }
              ClipLookBadge { objectName: "badge"; looks: window.looks; source: "/a" }
          }
          ClipThumb { objectName: "b"; looks: window.looks; base: window.base; log: "nlog"; source: "/b" }
          ClipThumb { objectName: "none"; looks: window.looks; base: "/no/such/preview"; source: "/c" }
          ViewingLUTSettings { width: 560; looks: window.looks }
      }
  })";

constexpr QColor LOG_GREY{93, 93, 93};  // 18 % in N-Log

// A small preview only, grey in the middle and coloured at the sides.
QString writePreview(const std::filesystem::path& base) {
  // The bars take 80 pixels on either side, which leaves x from 80 to 239 grey, around the middle
  // at 160. Both edges fall on JPEG block borders (80 = 5×16, 240 = 15×16), so the bars do not
  // bleed into the grey, which the tests compare exactly.
  QImage picture = flatPicture(LOG_GREY, {320, 180});
  QPainter painter(&picture);
  painter.fillRect(0, 0, 80, 180, QColor(120, 100, 88));
  painter.fillRect(240, 0, 80, 180, QColor(85, 100, 125));
  picture.save(qpath(base) + ".small.jpg", "JPEG", 100);
  return qpath(base);
}

class LookViews : public Test {
 protected:
  // The drawing is in device pixels, the point in the window's own.
  QColor colourOf(const QString& name) const {
    const QImage drawing = user.draw();
    // A window 900 wide drawn 1800 wide gives a factor of 2: the point (100, 50) is read at (200,
    // 100).
    return drawing.pixelColor(user.pointIn(name) * (drawing.width() / double(window->width())));
  }

  // Waits, as a thumbnail may take a moment to show a change. The colour must match exactly.
  [[nodiscard]] bool turns(const QString& name, QColor colour) const {
    return waitUntil([&] { return colourOf(name) == colour; });
  }

  // The colour to expect, worked out with the application's own functions: the adjustment is made
  // on the log picture, and the LUT comes after it. The tests thus check that the views apply the
  // right look, not the colour arithmetic itself.
  QColor inRec709(const Adjustment& adjustment = {}) const {
    const QImage logPicture = exposed(flatPicture(LOG_GREY), CameraLog::NLog, adjustment);
    return CubeLUT::builtIn(CameraLog::NLog).apply(logPicture).pixelColor(0, 0);
  }

  // Clicks the button and answers its file dialog; an empty path cancels.
  void choose(const QString& button, const QString& path) const {
    user.click(button);
    if (path.isEmpty()) return support::openFileDialog().reject();
    support::chooseInDialog(path);
  }

  // The order of these members counts. The window is built from the engine, the looks and a
  // preview in the folder, and holds a plain pointer to the looks, so it has to be destroyed
  // before them. The warnings come first and so outlive the rest.
  FailOnWarning warnings;
  support::TempDir folder;
  QSettings settings{qpath(folder / "settings.ini"), QSettings::IniFormat};
  Looks looks{qpath(folder / "state"), settings};
  ViewEngine engine;
  std::unique_ptr<QQuickWindow> window = windowFrom(
      engine, GALLERY, {{"looks", QVariant::fromValue(&looks)}, {"base", writePreview(folder / "clip")}});
  WindowDriver user{*window};
};

TEST_F(LookViews, TheBadgeSwitchesOneClipAndItsMenuAllOfThem) {
  ASSERT_TRUE(turns("a", inRec709()));
  user.click("badge");
  EXPECT_TRUE(turns("a", LOG_GREY));
  EXPECT_TRUE(turns("b", inRec709()));
  EXPECT_THAT(user.texts("badge"), ElementsAre("LOG"));

  // The left button switches the clip, the right one opens the menu. "Same as all clips" is
  // offered while the clip differs and is missing once it does not.
  user.click("badge", Qt::RightButton);
  user.screenshot("looks-badge-menu");
  user.click("Same as all clips");
  EXPECT_TRUE(turns("a", inRec709()));

  user.click("badge", Qt::RightButton);
  EXPECT_THAT(user.texts(), Not(Contains("Same as all clips")));
  user.click("Log for all clips");
  EXPECT_TRUE(turns("b", LOG_GREY));
}

TEST_F(LookViews, TheEnlargedPreviewAdjustsItsClipAlone) {
  user.click("a > enlarge");
  EXPECT_TRUE(user.shows("Rec.709 (built-in conversion from Nikon N-Log)."));
  // The next test reaches 3 stops at the right end, so with zero in the middle 0.65 comes to about
  // 0.9, and the slider settles on 1.
  user.drag(user.pointIn("exposure"), user.pointIn("exposure", {0.65, 0.5}));
  user.drag(user.pointIn("temp"), user.pointIn("temp", {0, 0.5}));
  // The key goes to whatever has the focus; one press moves the tint by 5.
  user.item("tint").forceActiveFocus();
  user.press("Right");

  const Adjustment adjustment{.stops = 1, .temp = -100, .tint = 5};
  ASSERT_EQ(looks.adjust.values("/a"), adjustment);
  EXPECT_THAT(user.texts(), IsSupersetOf({"+1.0 stop · ISO ×2", "-100 cooler", "+5 magenta"}));
  EXPECT_EQ(user.item("tint").property("label"), "Tint, +5 magenta");
  EXPECT_TRUE(turns("enlargedPreview", inRec709(adjustment)));
  EXPECT_TRUE(turns("a", inRec709(adjustment)));
  EXPECT_TRUE(turns("b", inRec709()));
  user.screenshot("looks-enlarged");

  // Exposure and balance go back separately. The second button clears temp and tint together,
  // after which the clip no longer counts as adjusted.
  user.click("Back to as shot");
  user.click("Back to the neutral balance");
  EXPECT_FALSE(looks.adjust.adjusted("/a"));
  EXPECT_EQ(user.item("exposure").property("value"), 0);
  user.click("Log");
  EXPECT_TRUE(user.shows("Nikon N-Log, as recorded"));
  user.press("Escape");
  EXPECT_TRUE(waitUntil([&] { return !user.find("enlargedPreview"); }));
}

TEST_F(LookViews, OnlyOnePreviewIsEnlargedAndNoneWithoutAPicture) {
  user.click("a > enlarge");
  // The focus is left inside the first preview, so opening the second has to work from there too.
  // The drag that follows must reach the slider of "b".
  user.item("enlargedPreview > exposure").forceActiveFocus();
  user.click("b > enlarge");
  user.drag(user.pointIn("exposure"), user.pointIn("exposure", {1, 0.5}));
  EXPECT_EQ(user.texts().count("This clip"), 1);
  EXPECT_EQ(looks.adjust.values("/b").stops, 3);

  // Without a picture there is nothing to enlarge, yet the click still closes the preview that is
  // open.
  user.click("none");
  EXPECT_TRUE(waitUntil([&] { return !user.find("enlargedPreview"); }));
  user.hover("b");
  EXPECT_TRUE(
      user.shows("Rec.709 (built-in conversion from Nikon N-Log). Add the official LUT in Settings for "
                 "the exact camera look. Click to enlarge."));
  user.hover("none");
  EXPECT_TRUE(user.shows("No camera preview in this file"));
}

TEST_F(LookViews, ABadLUTGivesItsMessageAndAGoodOneChangesTheThumbnails) {
  const QString refusal = "That file isn’t a 3D .cube LUT Velmora can read.";
  // The name is the right one, so the refusal is about the content. Cancelling the next dialog
  // leaves that message standing; the good LUT after it clears it.
  choose("lut NRAW > Choose…", writeCube(folder / NIKON_LUT_NAME, "not a LUT"));
  choose("lut NRAW > Choose…", "");
  EXPECT_TRUE(user.shows(refusal));
  EXPECT_TRUE(turns("a", inRec709()));
  user.screenshot("looks-bad-lut");

  choose("lut NRAW > Choose…", writeCube(folder / NIKON_LUT_NAME, flatCube("1 0 0")));
  EXPECT_TRUE(turns("a", Qt::red));
  EXPECT_THAT(user.texts(), AllOf(Contains(NIKON_LUT_NAME), Not(Contains(refusal))));
  // The button has this text once a LUT is installed. The file name stays the same, so the
  // thumbnails must notice the new content, going from red to blue.
  choose("Replace…", writeCube(folder / NIKON_LUT_NAME, flatCube("0 0 1")));
  EXPECT_TRUE(turns("a", Qt::blue));
  user.screenshot("looks-lut-installed");

  user.click("Remove");
  EXPECT_TRUE(turns("a", inRec709()));
}

}  // namespace
}  // namespace velmora
