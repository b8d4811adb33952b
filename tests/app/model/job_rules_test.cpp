/*
 * Checks the rules that turn a clip's codec, size and chosen output into a history key, a profile
 * revision, a size label and an expected size ratio. They are plain functions of a ClipItem, so
 * the tests alter one and compare exact results.
 */
#include "model/job_rules.h"

#include "app/support/qt.h"

namespace velmora {
namespace {

ClipItem sixK(const QString& profile, const QString& resolution = SAME, const QString& format = SAME) {
  return {.codec = CODEC_NRAW,
          .width = 6048,
          .height = 3402,
          .profile = profile,
          .resolution = resolution,
          .format = format};
}

// Stored histories depend on these texts.
TEST(JobRules, HistoryKeysAndRevisions) {
  const struct {
    ClipItem job;
    QString key, revisionSuffix;
  } cases[] = {
      {sixK("detail"), "detail", "-qp5-rp16-cam"},
      {sixK("detail", SAME, "nev"), "detail", "-qp5-rp16-cam"},
      {sixK("balanced"), "balanced", "-qp5-rp12-t2.5"},
      {sixK("original"), "original", "-qp-1-rp-1"},
      {sixK("small", "hd"), "small@hd", ""},
      {sixK("max", "uhd", "r3d"), "max@uhd+r3d", ""},
  };
  for (const auto& [job, key, suffix] : cases) {
    EXPECT_EQ(historyKey(job), key);
    EXPECT_EQ(profileRevision(key), ENGINE_REVISION + suffix);
  }
}

TEST(JobRules, OnlyAClipThatIsReallyMadeSmallerGetsALabel) {
  ClipItem nearly4K = sixK("detail", "uhd");
  // 5040×2835 is exactly 1.3125 times 3840×2160 on both sides and gets no label; one more line
  // does.
  nearly4K.width = 5040;
  nearly4K.height = 2835;
  EXPECT_EQ(outputLabel(nearly4K), "");
  ++nearly4K.height;
  EXPECT_EQ(outputLabel(nearly4K), "4K");

  EXPECT_EQ(outputLabel(sixK("original", "uhd", "r3d")), "4K");
  EXPECT_EQ(outputLabel(sixK("original", "uhd")), "") << "a rewrap copies the full picture";
}

TEST(JobRules, EstimatesPreferWhatWasMeasured) {
  ClipItem clip = sixK("detail");
  EXPECT_EQ(expectedRatio(clip, true), 1 / 1.97);
  clip.probe.ratios = {{{"detail", 0.5}}};
  // With true the guarded ratio wins over the plain one.
  clip.probe.guarded = {{{"detail", 0.6}}};
  EXPECT_EQ(expectedRatio(clip, true), 0.6);
  EXPECT_EQ(expectedRatio(clip, false), 0.5);

  clip.resolution = "uhd";
  EXPECT_EQ(expectedRatio(clip, true), 0.243);
  clip.probe.fixed = {{{"detail", 0.5}}};
  // A ratio of 0.0 does not count as measured, so 0.17 is expected until 0.2 replaces it.
  clip.probe.fourk = {{{"detail", 0.0}}};
  EXPECT_EQ(expectedRatio(clip, true), 0.17);
  clip.probe.fourk = {{{"detail", 0.2}}};
  EXPECT_EQ(expectedRatio(clip, true), 0.2);
}

}  // namespace
}  // namespace velmora
