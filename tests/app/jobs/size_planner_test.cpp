/*
 * Checks the planner that picks a level for each clip so that a tab fits its target size. One test
 * compares it over random tabs with definedPlan, a slow version that follows the definition step
 * by step. The other fixes the sentence shown to the user, and with it what counts towards the
 * target: finished clips, proxies and free space.
 */
#include "jobs/size_planner.h"

#include <cmath>
#include <random>

#include "app/support/qt.h"

namespace velmora {
namespace {

constexpr qint64 GB = 1'000'000'000;

// Has no probed ratios, so the planner has to work from its own figures for the codec.
Clip unprobed(qint64 bytes) { return makeClip({.selected = true, .bytes = bytes, .codec = CODEC_R3D}); }

Clip finishedUnderPlan(qint64 bytes, qint64 outputBytes) {
  return makeClip({.status = ClipStatus::Done,
                   .fit = true,
                   .bytes = bytes,
                   .outputBytes = outputBytes,
                   .codec = CODEC_R3D});
}

QStringList levelsOf(const TabRecord& tab) {
  QStringList levels;
  for (const Clip& clip : tab.items) levels << clip->profile;
  return levels;
}

// The plan by its definition: the finest common level, then one best upgrade after another.
QStringList definedPlan(const ClipList& clips, double budget) {
  const auto size = [&](int clip, int level) {
    return (*clips[clip]->probe.ratios)[FIT_LEVELS[level]] * clips[clip]->bytes;
  };
  std::vector<int> levels;
  // Infinity lets the loop run at least once. If no level fits, the last and smallest one stays.
  double total = INFINITY;
  for (int level = 0; level < FIT_LEVELS.size() && total > budget; ++level) {
    levels.assign(clips.size(), level);
    total = 0;
    for (int clip = 0; clip < clips.size(); ++clip) total += size(clip, level);
  }
  for (;;) {
    std::optional<std::tuple<double, qint64, int, double>> best;  // score, bytes, earliness, cost
    for (int clip = 0; clip < clips.size(); ++clip) {
      if (levels[clip] == 0) continue;
      const double cost = size(clip, levels[clip] - 1) - size(clip, levels[clip]);
      // Bytes of the clip per byte of cost, in rounded thousandths: 2 GB for 0.5 GB more scores
      // 4000. A step that costs nothing or even saves space counts as one byte, which avoids
      // dividing by zero and puts it far ahead. Ties go to the bigger clip, then to the earlier
      // one, hence -clip.
      const std::tuple upgrade(std::round(clips[clip]->bytes / std::max(cost, 1.0) * 1000),
                               clips[clip]->bytes, -clip, cost);
      // An empty best is less than any upgrade, so the first that fits is taken.
      if (total + cost <= budget && upgrade > best) best = upgrade;
    }
    if (!best) break;
    --levels[-std::get<2>(*best)];
    total += std::get<3>(*best);
  }
  QStringList plan;
  for (const int level : levels) plan << FIT_LEVELS[level];
  return plan;
}

// Few distinct values give many ties, and the ratios need not fall from level to level.
TEST(SizePlanner, GivesThePlanOfItsDefinition) {
  // The fixed seed makes each run test the same tabs.
  std::mt19937 random(1);
  for (int round = 0; round < 500; ++round) {
    TabRecord tab{.fit = FIT_CUSTOM, .fitBytes = qint64(5 + random() % 20) * GB};
    for (int i = 0; i < 12; ++i) {
      QMap<QString, double> ratios;
      for (int level = 0; level < FIT_LEVELS.size(); ++level) {
        // Level 0 gets 7 to 11 sixteenths and level 1 gets 5 to 9, so a lower level can come out
        // bigger. Sixteenths are exact in binary, so the order of adding can't change a sum.
        ratios[FIT_LEVELS[level]] = double(7 - 2 * level + random() % 5) / 16;
      }
      tab.items << makeClip(
          {.selected = true, .bytes = qint64(1 + random() % 4) * GB, .probe = {.ratios = ratios}});
    }
    const QStringList expected = definedPlan(tab.items, double(tab.fitBytes));
    // Writes the chosen levels into the clips, where levelsOf reads them.
    planFit(tab, {});
    ASSERT_EQ(levelsOf(tab), expected) << "round " << round;
  }
}

TEST(SizePlanner, TellsThePlan) {
  // A proxy isn't listed in the plan, but its output takes up room: a 30 GB clip alone wouldn't
  // need the 120 GB expected below.
  const Clip proxy = makeClip({.selected = true, .bytes = 420 * GB, .profile = PROXY_LEVEL, .proxyOf = "a"});
  const struct {
    QString target;
    ClipList clips;
    std::optional<QString> plan;
  } cases[] = {
      {"off", {unprobed(GB)}, std::nullopt},
      {"1t", {finishedUnderPlan(GB, GB), proxy, makeClip({.bytes = GB})}, std::nullopt},
      {"1t",
       {unprobed(900 * GB), unprobed(750 * GB)},
       "Fit plan: 1× VL-HQ Master, 1× VL-MQ Studio. About 981 GB of 1.00 TB."},
      {"256g", {unprobed(30 * GB), proxy}, "Fit plan: 1× VL-HQ Master. About 120 GB of 256 GB."},
      {"256g",
       {unprobed(6000 * GB)},
       "Even at VL-XLQ Max these clips need about 1.50 TB, more than 256 GB. Choose fewer clips or a bigger "
       "target."},
      {"256g",
       {finishedUnderPlan(500 * GB, 200 * GB), unprobed(120 * GB)},
       "Fit plan: 1× VL-MQ Studio. About 248 GB of 256 GB, refined from finished clips."},
      // What is finished has already left the 55 GB that are free.
      {"free",
       {finishedUnderPlan(500 * GB, 200 * GB), unprobed(120 * GB)},
       "Fit plan: 1× VL-MQ Studio. About 48.0 GB of 50.0 GB, refined from finished clips."},
  };
  for (const auto& [target, clips, plan] : cases) {
    TabRecord tab{.fit = target, .items = clips};
    EXPECT_EQ(planFit(tab, {.freeBytes = 55 * GB}), plan);
  }
}

}  // namespace
}  // namespace velmora
