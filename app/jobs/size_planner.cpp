/*
 * Turns a tab's size target into a level for each clip still to do. The budget comes first, then
 * an estimated output size per clip and level, from the clip's own probe or else from LevelRatios.
 * All candidates start at one common level, and what is left of the budget raises single clips one
 * level at a time. The running total, made of the bytes the plan cannot change and the chosen
 * estimates, is what gets compared with the budget and reported. Levels are written back by row at
 * the end, so the clip list must keep its order until then.
 */
#include "jobs/size_planner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <queue>
#include <tuple>
#include <vector>

#include "model/job_rules.h"

namespace velmora {
namespace {

constexpr int LEVELS = 4;  // of FIT_LEVELS; 0 is the finest
constexpr double FREE_SPACE_RESERVE = 5e9;
constexpr double NRAW_FACTOR = 1.2;  // N-RAW shrinks less than R3D NE

// Being done is not enough: `fit` is the mark that assignLevels leaves, and outputs without it
// neither refine the ratios nor count against the budget.
bool isFinishedUnderPlan(const ClipItem& clip) { return clip.status == ClipStatus::Done && clip.fit; }

// The ratios assumed for clips that have not been probed.
class LevelRatios {
 public:
  explicit LevelRatios(const ClipList& clips) {
    for (const Clip& clip : clips) {
      if (!isFinishedUnderPlan(*clip) || clip->bytes < 1 || !FIT_LEVELS.contains(clip->profile)) continue;
      Mean& mean = measured_[keyOf(clip->profile, *clip)];
      // The area factor is divided out here and multiplied back in by candidatesOf, so that clips
      // with different factors can share one mean.
      mean.sum += double(clip->outputBytes) / (double(clip->bytes) * areaFactor(*clip));
      ++mean.count;
    }
  }

  bool refined() const { return !measured_.isEmpty(); }

  // A measured mean wins outright. A typical ratio is raised for N-RAW and capped at 1: 0.9 would
  // become 1.08 and is cut to 1.
  double of(const QString& level, const ClipItem& clip) const {
    if (const Mean mean = measured_.value(keyOf(level, clip)); mean.count > 0) return mean.sum / mean.count;
    return std::min(TYPICAL_RATIO[level] * (clip.codec == CODEC_NRAW ? NRAW_FACTOR : 1), 1.0);
  }

 private:
  struct Mean {
    double sum = 0;
    int count = 0;
  };
  using Key = std::pair<QString, bool>;

  static Key keyOf(const QString& level, const ClipItem& clip) { return {level, clip.codec == CODEC_NRAW}; }

  QMap<Key, Mean> measured_;
};

struct Candidate {
  qsizetype row;
  qint64 bytes;
  std::array<double, LEVELS> estimates;
  int level = LEVELS - 1;
};

std::vector<Candidate> candidatesOf(const ClipList& clips, const LevelRatios& ratios, bool detailGuard) {
  std::vector<Candidate> candidates;
  for (qsizetype row = 0; row < clips.size(); ++row) {
    const ClipItem& clip = *clips[row];
    // Proxies take no part in the choice of levels; fixedBytes charges them at a level of their
    // own.
    if (!clip.stillToDo() || clip.proxyOf) continue;
    Candidate& candidate = candidates.emplace_back(Candidate{row, clip.bytes});
    const double area = areaFactor(clip);
    for (int level = 0; level < LEVELS; ++level) {
      const std::optional<double> probed = probeRatio(clip, FIT_LEVELS[level], detailGuard);
      candidate.estimates[level] =
          (probed ? *probed : ratios.of(FIT_LEVELS[level], clip)) * double(clip.bytes) * area;
    }
  }
  return candidates;
}

// What the batch takes of its budget whatever the plan.
double fixedBytes(const TabRecord& tab) {
  double bytes = 0;
  for (const Clip& clip : tab.items) {
    // The drive's free space already reflects the finished outputs.
    if (isFinishedUnderPlan(*clip) && tab.fit != FIT_FREE_SPACE) bytes += double(clip->outputBytes);
    if (clip->proxyOf && clip->selected && clip->status != ClipStatus::Done) {
      bytes += double(clip->bytes) * TYPICAL_RATIO[PROXY_LEVEL] * areaFactor(*clip);
    }
  }
  return bytes;
}

// Gives every candidate the finest level at which all of them fit, else the coarsest. Returns the total.
double levelUniformly(std::vector<Candidate>& candidates, double fixed, double budget) {
  // The loop ends at the first level that fits, or at the coarsest even if that is too big, and
  // then the returned total exceeds the budget. Candidates keep the level tried last, from which
  // spendOnUpgrades goes on.
  for (int level = 0;; ++level) {
    double sum = 0;
    for (Candidate& candidate : candidates) {
      candidate.level = level;
      sum += candidate.estimates[level];
    }
    if (fixed + sum <= budget || level == LEVELS - 1) return fixed + sum;
  }
}

// Taking one candidate one level finer.
struct Upgrade {
  // Needs a level above 0, because it reads the estimate one step finer. A 100 GB clip whose next
  // level costs 8 GB scores 12.5. Costs below one byte count as one, which also keeps negative
  // ones from turning the score around. Rounding to thousandths lets nearly equal scores tie.
  explicit Upgrade(Candidate& of)
      : candidate(&of),
        cost(of.estimates[of.level - 1] - of.estimates[of.level]),
        score(std::round(double(of.bytes) / std::max(cost, 1.0) * 1000) / 1000) {}

  Candidate* candidate;
  double cost;   // bytes; negative where the detail guard inflates the coarser level
  double score;  // source bytes made finer per byte spent
};

struct LessWorthwhile {
  // Ties go to the larger source, then to the earlier row, hence the minus sign.
  static auto rank(const Upgrade& u) { return std::tuple(u.score, u.candidate->bytes, -u.candidate->row); }
  bool operator()(const Upgrade& a, const Upgrade& b) const { return rank(a) < rank(b); }
};

// Reversed on purpose: a priority queue serves its greatest element first, so the cheapest upgrade
// is on top, and if that one does not fit, none in the queue does.
struct Dearer {
  bool operator()(const Upgrade& a, const Upgrade& b) const { return a.cost > b.cost; }
};

// Spends what is left of the budget, always on the most worthwhile upgrade that fits. Returns the new total.
double spendOnUpgrades(std::vector<Candidate>& candidates, double total, double budget) {
  // Both queues point into `candidates`, which must not grow meanwhile. A candidate has at most
  // one upgrade waiting in the two together, so a stored cost stays right until it is taken.
  std::priority_queue<Upgrade, std::vector<Upgrade>, LessWorthwhile> open;
  std::priority_queue<Upgrade, std::vector<Upgrade>, Dearer> tooDear;
  const auto offer = [&](Candidate& candidate) {
    if (candidate.level > 0) open.emplace(candidate);
  };
  const auto fits = [&](const Upgrade& upgrade) { return total + upgrade.cost <= budget; };

  std::ranges::for_each(candidates, offer);
  while (!open.empty()) {
    const Upgrade best = open.top();
    open.pop();
    if (!fits(best)) {
      // Set aside rather than dropped, since a later upgrade with a negative cost can lower the
      // total again.
      tooDear.push(best);
      continue;
    }
    total += best.cost;
    // The level has to change before the next offer, as Upgrade works out its cost from the
    // current level.
    --best.candidate->level;
    offer(*best.candidate);
    // A negative cost has made room.
    for (; !tooDear.empty() && fits(tooDear.top()); tooDear.pop()) open.push(tooDear.top());
  }
  return total;
}

std::optional<double> budgetOf(const TabRecord& tab, qint64 freeBytes) {
  const FitChoice* target = findById(FIT_TARGETS, tab.fit);
  if (!target || tab.fit == FIT_OFF) return std::nullopt;
  // With 105 GB free the budget is 100 GB; with less than 5 GB free it is negative.
  if (tab.fit == FIT_FREE_SPACE) return double(freeBytes) - FREE_SPACE_RESERVE;
  return double(tab.fit == FIT_CUSTOM ? tab.fitBytes : target->bytes);
}

void assignLevels(ClipList& clips, const std::vector<Candidate>& candidates) {
  for (const Candidate& candidate : candidates) {
    const QString& level = FIT_LEVELS[candidate.level];
    // A clip that already has this level from a plan is not edited again. One that has the level
    // without the mark still gets it.
    if (const Clip& clip = clips.at(candidate.row); clip->fit && clip->profile == level) continue;
    editClip(clips[candidate.row], [&](ClipItem& clip) {
      clip.profile = level;
      clip.fit = true;
    });
  }
}

// Decimal units: 1.5e12 gives "1.50 TB", 2.5e11 gives "250 GB" and 4.25e10 gives "42.5 GB".
QString sizeText(double bytes) {
  if (bytes >= 1e12) return QString::asprintf("%.2f TB", bytes / 1e12);
  return QString::asprintf("%.*f GB", bytes >= 1e11 ? 0 : 1, bytes / 1e9);
}

QString levelSummary(const std::vector<Candidate>& candidates) {
  QStringList parts;
  for (int level = 0; level < LEVELS; ++level) {
    const auto count = std::ranges::count(candidates, level, &Candidate::level);
    // Dereferenced without a test, so each of the FIT_LEVELS used here needs its entry in
    // PROFILE_SPECS.
    const ProfileSpec& spec = *findById(PROFILE_SPECS, FIT_LEVELS[level]);
    if (count > 0) parts << QString("%1× %2 %3").arg(count).arg(spec.code, spec.title);
  }
  return parts.join(", ");
}

}  // namespace

std::optional<QString> planFit(TabRecord& tab, const PlanConditions& conditions) {
  const std::optional<double> budget = budgetOf(tab, conditions.freeBytes);
  if (!budget) return std::nullopt;
  const LevelRatios ratios(tab.items);
  std::vector<Candidate> candidates = candidatesOf(tab.items, ratios, conditions.detailGuard);
  if (candidates.empty()) return std::nullopt;

  const double total =
      spendOnUpgrades(candidates, levelUniformly(candidates, fixedBytes(tab), *budget), *budget);
  // The levels are assigned even when the total is over the budget; the clips then stand at what
  // the plan reached, and the message below says so.
  assignLevels(tab.items, candidates);

  if (total > *budget) {
    return QString(
               "Even at VL-XLQ Max these clips need about %1, more than %2. Choose fewer clips or a bigger "
               "target.")
        .arg(sizeText(total), sizeText(*budget));
  }
  return QString("Fit plan: %1. About %2 of %3%4.")
      .arg(levelSummary(candidates), sizeText(total), sizeText(*budget),
           ratios.refined() ? ", refined from finished clips" : "");
}

}  // namespace velmora
