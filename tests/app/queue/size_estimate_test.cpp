/*
 * Checks how the compressed size of a clip is forecast and which clips make up the plan. A
 * forecast starts from the clip's probe ratio or, failing that, a typical one; finished clips of
 * the same kind then correct it, and basis tells how many of them counted. The tests build clips
 * in memory through small callbacks and hand the lists straight to SizeEstimate and QueueFacts.
 */
#include "queue/size_estimate.h"

#include "app/support/qt.h"
#include "app/support/states.h"
#include "queue/queue_facts.h"

namespace velmora {
namespace {

using support::clip;
using support::GB;
using support::MB;
using Change = std::function<void(ClipItem&)>;

LevelFigures atStudio(double figure) { return QMap<QString, double>{{"detail", figure}}; }

void probedAtHalf(ClipItem& item) { item.probe.ratios = atStudio(0.5); }

// The callback runs last, so it can override the status set here. Passing one also drops the probe
// ratio of 0.5, which is only the default argument.
Clip finished(const QString& id, qint64 outputBytes, const Change& change = probedAtHalf) {
  return clip(id, [&](ClipItem& item) {
    item.status = ClipStatus::Done;
    item.outputBytes = outputBytes;
    change(item);
  });
}

TEST(SizeEstimate, WithoutFinishedClipsTheProbeComesBeforeTheTypicalRatio) {
  struct Case {
    const char* level;
    const char* resolution;
    qint64 width;
    ProbeFigures probe;
    bool guard;
    qint64 bytes;  // of 10 GB
  };
  const ProbeFigures guarded{.ratios = atStudio(0.3), .guarded = atStudio(0.36)};
  // The guard picks between the two probe figures: 3600 MB with it, 3 GB without. Downscaling
  // lowers the forecast only for sources wide enough: uhd has an effect at 5041 pixels but not at
  // 5040, hd at 2401 but not at 2400.
  const Case cases[] = {
      {"original", "uhd", 6048, guarded, true, 10 * GB},
      {"max", "same", 6048, guarded, true, 2500 * MB},
      {"unknown", "same", 6048, {}, true, 4 * GB},
      {"detail", "same", 6048, guarded, true, 3600 * MB},
      {"detail", "same", 6048, guarded, false, 3 * GB},
      {"detail", "uhd", 5040, guarded, true, 3600 * MB},
      {"detail", "uhd", 5041, guarded, true, 2430 * MB},
      {"detail", "uhd", 6048, {.fixed = atStudio(0.5)}, true, 1700 * MB},
      {"detail", "uhd", 6048, {.fourk = atStudio(0.2), .fixed = atStudio(0.5)}, true, 2 * GB},
      {"max", "hd", 2401, {}, true, 225 * MB},
      {"max", "hd", 2400, {}, true, 2500 * MB}};
  for (const Case& each : cases) {
    const ClipItem item{
        .bytes = 10 * GB, .width = each.width, .resolution = each.resolution, .probe = each.probe};
    const Estimate estimate = SizeEstimate({.detailGuard = each.guard}).expected(item, each.level);
    EXPECT_NEAR(estimate.bytes, each.bytes, 1) << "case " << &each - cases;
    EXPECT_EQ(estimate.basis, 0);
  }
}

TEST(SizeEstimate, FinishedClipsOfTheSameKindCorrectTheProbeWithinBounds) {
  const Clip probed = clip("new", [](ClipItem& item) { item.probe.ratios = atStudio(0.2); });
  const Change unprobed = [](ClipItem&) {};
  // Without references the probe's 0.2 gives 2 GB. A reference predicted at 5 GB that came out at
  // 7500 MB scales this by 1.5 to 3 GB. Factors of 2 and 0.2 are held to 1.6 and 0.6, hence 3200
  // and 1200 MB. In the last row each reference differs in one trait, so none counts.
  const std::tuple<ClipList, Clip, qint64, int> cases[] = {
      {{finished("a", 7500 * MB)}, probed, 3 * GB, 1},
      {{finished("a", 10 * GB)}, probed, 3200 * MB, 1},
      {{finished("a", 1 * GB)}, probed, 1200 * MB, 1},
      {{finished("a", 7500 * MB), finished("b", 1 * GB, unprobed)}, probed, 3 * GB, 2},
      // Where either side has no prediction, the measured average stands in.
      {{finished("a", 6 * GB), finished("b", 2 * GB)}, clip("new"), 4 * GB, 2},
      {{finished("a", 6 * GB, unprobed)}, probed, 6 * GB, 1},
      {{finished("a", 9 * GB, [](ClipItem& item) { item.status = ClipStatus::Previous; }),
        finished("b", 9 * GB, [](ClipItem& item) { item.codec = CODEC_R3D; }),
        finished("c", 9 * GB, [](ClipItem& item) { item.resolution = "uhd"; }),
        finished("d", 9 * GB, [](ClipItem& item) { item.profile = "max"; })},
       probed,
       2 * GB,
       0}};
  for (const auto& [references, asked, bytes, basis] : cases) {
    const Estimate ofTwo = SizeEstimate({.items = references}).estimate({asked, asked});
    EXPECT_NEAR(ofTwo.bytes, 2 * bytes, 2);
    EXPECT_EQ(ofTwo.basis, basis) << "each reference counts once";
  }
}

TEST(QueueFacts, ThePlanIsTheSelectionOrElseAllThatIsUnfinished) {
  const auto unselected = [](ClipItem& item) { item.selected = false; };
  const Clip idle = clip("idle", unselected), chosen = clip("chosen"), again = finished("again", GB);
  const Clip proxy = clip("proxy", [&](ClipItem& item) {
    unselected(item);
    item.proxyOf = "idle";
  });
  // The finished clip is still selected but has no work left, so it neither joins the plan nor, in
  // the second list, keeps the fallback from picking the idle clip. A proxy stays out even though
  // it is unfinished.
  EXPECT_EQ(QueueFacts({.items = {idle, chosen, again, proxy}}).planClips, ClipList{chosen});
  EXPECT_EQ(QueueFacts({.items = {idle, again, proxy}}).planClips, ClipList{idle});
}

}  // namespace
}  // namespace velmora
