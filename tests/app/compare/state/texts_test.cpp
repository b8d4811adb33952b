// The compare window's wording, wherever it depends on the state.
#include "compare/state/compare_texts.h"
#include "fixture.h"

namespace velmora {
namespace {

using support::MB;
using Text = QString (CompareTexts::*)() const;

struct Case {
  Change change;
  QString expected;
};

const Change AS_IT_IS = [](Comparison&) {};

// Each case starts from a fresh fixture, so changes do not add up from one row to the next.
void expectTexts(Text text, std::initializer_list<Case> cases) {
  for (const auto& [change, expected] : cases)
    EXPECT_EQ((CompareTexts(comparison(change)).*text)(), expected);
}

Change frameBytes(qint64 a, qint64 b) {
  return [=](Comparison& now) { now.pictures.frameBytes = {a, b}; };
}

Change picking(TestSettings settings) {
  return [=](Comparison& now) { now.ui.test = settings; };
}

TEST(CompareTexts, ALargerFrameIsNeverCalledSmaller) {
  const QString label = "Test render · 6K 6048×3402 · VL-MQ · frame 51";
  // The factor is the larger size over the smaller: 10 / 4 = 2.5, and 5 / 4 = 1.25, shown as 1.3.
  // A size of 0 leaves nothing to divide, so no factor is given. Frame 50 counts from zero and
  // reads 51.
  expectTexts(&CompareTexts::compareLabel, {{AS_IT_IS, label + " · 4 MB (2.5× smaller)"},
                                            {frameBytes(4 * MB, 5 * MB), label + " · 5 MB (1.3× larger)"},
                                            {frameBytes(0, 5 * MB), label + " · 5 MB"},
                                            {frameBytes(4 * MB, 0), label}});

  // `finish` sets the output to 5 GB, so a source of 4 GB makes the whole clip grow by a quarter,
  // just as the frame does.
  const auto grown = [](Comparison& now) {
    finish(now);
    editClip(now.clip, [](ClipItem& clip) { clip.bytes = 4 * support::GB; });
    now.pictures.frameBytes = {4 * MB, 5 * MB};
  };
  expectTexts(&CompareTexts::sizeLine,
              {{grown, "This frame: 4 MB → 5 MB, 25% larger · whole clip: 4 GB → 5 GB, 25% larger"}});
}

TEST(CompareTexts, TheSizeLineGivesTrueSizesForAFinishedFileAndAnEstimateOtherwise) {
  const QString frame = "This frame: 10 MB → 4 MB, 60% smaller (2.5×) · ";
  // The estimate scales the clip by the frame's ratio: 10 GB × 4 / 10 = 4 GB. The finished file's
  // 5 GB count only until the menus ask for another level. Against another clip just the frames
  // are compared, and without the left frame's size or in the Choose stage the line is empty.
  expectTexts(&CompareTexts::sizeLine, {{AS_IT_IS, frame + "whole clip at this rate: 10 GB → about 4 GB"},
                                        {finish, frame + "whole clip: 10 GB → 5 GB, 50% smaller"},
                                        {[](auto& now) { finish(now), now.ui.test.level = "max"; },
                                         frame + "whole clip at this rate: 10 GB → about 4 GB"},
                                        {[](auto& now) { referToB(now), now.ui.test.format = "r3d"; },
                                         "B.R3D frame: 10 MB · A.NEV as R3D NE: 4 MB (60% smaller (2.5×))"},
                                        {frameBytes(0, MB), ""},
                                        {[](auto& now) { now.ui.stage = Stage::Choose; }, ""}});
}

TEST(CompareTexts, TheStatisticsNameBothSides) {
  const auto oddReference = [](Comparison& now) {
    finish(now);
    // The name holds “%2”, which QString::arg would take for a place marker if the name were
    // filled in before another argument.
    now.reference = support::clip("100%2");
    now.pictures.areaStats = {{1.234, 0}, {0.01, 3}};
  };
  // 0.004% would round to 0.00, so it is worded to stay apart from none. Noise falls from 20 to
  // 18, which is -2 / 20 = -10%; from 0 there is no ratio to give.
  expectTexts(&CompareTexts::statsLine,
              {{AS_IT_IS,
                "In this area · clipped: original none, this test render under 0.01% · "
                "noise: original 20.0, this test render 18.0 (-10%)"},
               {oddReference,
                "In this area · clipped: 100%2.NEV 1.23%, this compressed 0.01% · "
                "noise: 100%2.NEV 0.0, this compressed 3.0"}});
}

TEST(CompareTexts, TheUseButtonNamesWhatDiffersFromTheQueue) {
  const auto backToAsShot = [](Comparison& now) {
    editClip(now.clip, [](ClipItem& clip) { clip.resolution = "uhd"; });
    now.ui.test.resolution = "same";
  };
  // What counts is the difference from the clip's own settings in the queue. “original” needs a
  // new file type beside it to be offered at all, and “balanced” differs but brings no name into
  // the label, which then says “it”.
  expectTexts(&CompareTexts::useLabel,
              {{AS_IT_IS, ""},
               {picking({"max", "r3d", "uhd"}), "Use 4K · R3D NE · Max for this clip"},
               {picking({"original", "r3d"}), "Use R3D NE · File type only for this clip"},
               {picking({"original"}), ""},
               {picking({"balanced"}), "Use it for this clip"},
               {backToAsShot, "Use as shot for this clip"}});
}

TEST(CompareTexts, TheDetailsNameTheLevelInTheQueueWhateverTheMenusOffer) {
  const auto at = [](const char* level) { return onClip([=](ClipItem& clip) { clip.profile = level; }); };
  expectTexts(&CompareTexts::details,
              {{AS_IT_IS, "A.NEV · in the queue at VL-MQ Studio · not compressed yet"},
               {finish, "A.NEV · in the queue at VL-MQ Studio · 10 GB → 5 GB"},
               {at("original"), "A.NEV · in the queue at VL-FS File type only · not compressed yet"},
               {at("gone"), "A.NEV · in the queue · not compressed yet"}});
}

TEST(CompareTexts, TheRightSideSaysWhatWasDoneToIt) {
  for (const auto& [settings, word] : std::initializer_list<std::pair<TestSettings, QString>>{
           {{}, "compressed VL-MQ"},
           {{"max", "r3d", "uhd"}, "converted + VL-XLQ · 4K"},
           {{"original", "r3d"}, "converted"}}) {
    EXPECT_EQ(CompareTexts(comparison(picking(settings))).rightKind().word, word);
  }
}

TEST(CompareTexts, TheFootnoteExplainsTheMostUnusualThingInForce) {
  // One comparison goes through the whole loop and keeps each change, unlike the rows of
  // expectTexts. A new step must therefore be put in by rank.
  Comparison now = comparison();
  now.pictures.grids[1] = {4032, 2268};
  now.options.matchSize = false;
  // Each step adds a condition that outranks those before it.
  const std::pair<Change, const char*> steps[] = {
      {AS_IT_IS, "^The RAW data through Velmora’s built-in .* Native pixels: "},
      {[](auto& next) { next.ownLUT = true; }, "^The RAW data through your Rec.709 LUT"},
      {[](auto& next) { next.look = Look::Log; }, "^The RAW data in the camera’s log"},
      {[](auto& next) { next.ui.right = {.stops = 0, .tint = 0}; },
       "^Unlinked: .* ISO, tint, so .* The log picture is"},
      {[](auto& next) { next.ui.denoise = true; }, "^The RAW data, denoised .* Denoise: .* Judge "},
      {[](auto& next) { next.ui.layout = Layout::Difference; },
       "^What compression .* Denoise: .* is scaled up "},
      {[](auto& next) { next.ui.bypass = true; }, "^Adjustments off: .* back on.$"},
      {[](auto& next) { next.ui.stage = Stage::Choose; }, "^Play or scrub .* then test it: "},
      {finish, "then compare it. Space"}};
  // A right side value of 0 still counts as unlinked, because it is set. `finish` comes last while
  // the stage is still Choose, and turns “then test it” into “then compare it”.
  for (const auto& [change, pattern] : steps) {
    change(now);
    EXPECT_THAT(CompareTexts(now).footnote().toStdString(), testing::ContainsRegex(pattern));
  }
}

TEST(CompareTexts, AMissingDifferenceIsNotPassedOffAsIdentical) {
  const QImage picture(4, 4, QImage::Format_RGB32);
  // With no left picture there is nothing to report yet. The message needs a left picture that has
  // no difference image to go with it.
  expectTexts(&CompareTexts::noDifference,
              {{AS_IT_IS, ""},
               {[&](auto& now) { now.pictures.before = now.pictures.diffImage = picture; }, ""},
               {[&](auto& now) { now.pictures.before = picture; },
                "The two pictures differ in shape, so no difference can be shown."}});
}

TEST(CompareTexts, TimecodeCountsWholeFramesAtTheRoundedRate) {
  EXPECT_EQ(timecode(1499, 25), "00:00:59:24");
  EXPECT_EQ(timecode(90000, 25), "01:00:00:00");
  // 23.976 counts as 24, and 1000 - 41 × 24 leaves 16 frames. A rate of 0 counts as 1, so 125
  // frames become 125 seconds instead of a division by zero.
  EXPECT_EQ(timecode(1000, 23.976), "00:00:41:16");
  EXPECT_EQ(timecode(125, 0), "00:02:05:00");
}

}  // namespace
}  // namespace velmora
