/*
 * Reduces the scores of regions and frames to overall values and writes them as JSON or as a line
 * of text. Frames are merged first, region by region; the overall values are then worked out on
 * demand from whichever regions hold enough pixels. The merged pixel counts decide that, so
 * regions too small in single frames can qualify together.
 */
#include "plan/score.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "base/json.h"

namespace vl {
namespace {

// A region with fewer pixels takes no part in the overall values.
constexpr std::uint64_t LEAST_REGION_PIXELS = 10000;

bool qualifies(const RegionScore& region) { return region.count >= LEAST_REGION_PIXELS; }

// Here larger is worse, so the search starts from 0 and a negative value, such as a streak below
// zero, is reported as 0. std::invoke lets value be either a member pointer or a lambda.
template <typename Value>
double largest(const FidelityScore& score, Value value) {
  double worst = 0;
  for (const RegionScore& region : score.regions) {
    if (qualifies(region)) worst = std::max(worst, std::invoke(value, region));
  }
  return worst;
}

RegionScore combine_region(std::span<const FidelityScore> scores, Region region) {
  RegionScore combined;
  for (const FidelityScore& score : scores) combined.count += score.regions[region].count;
  // Leaving here keeps the division below from being 0 / 0; the region's values stay 0.
  if (combined.count == 0) return combined;
  for (const auto value : {&RegionScore::detail, &RegionScore::dx, &RegionScore::dy, &RegionScore::streak,
                           &RegionScore::error}) {
    for (const FidelityScore& score : scores) {
      // A detail of 0.9 over 30000 pixels and 0.5 over 10000 combine to 32000 / 40000 = 0.8.
      combined.*value += score.regions[region].*value * static_cast<double>(score.regions[region].count);
    }
    combined.*value /= static_cast<double>(combined.count);
  }
  return combined;
}

std::string region_json(const RegionScore& region) {
  return fmt::format(R"({{"detail":{},"dx":{},"dy":{},"streak":{},"error":{}}})",
                     json_number(region.detail, 4), json_number(region.dx, 4), json_number(region.dy, 4),
                     json_number(region.streak, 4), json_number(region.error, 3));
}

}  // namespace

// For detail smaller is worse, so this takes a minimum, and infinity remains when no region
// qualifies.
double FidelityScore::detail() const {
  double worst = std::numeric_limits<double>::infinity();
  for (const RegionScore& region : regions) {
    if (qualifies(region)) worst = std::min(worst, region.detail);
  }
  return worst;
}

double FidelityScore::aniso() const {
  // Detail lost equally in both directions gives 0; gains of 0.9 across and 0.6 down give 0.3. The
  // sign, and so the direction, is dropped.
  return largest(*this, [](const RegionScore& region) { return std::abs(region.dx - region.dy); });
}

double FidelityScore::streak() const { return largest(*this, &RegionScore::streak); }

double FidelityScore::error() const { return largest(*this, &RegionScore::error); }

FidelityScore combine_fidelity_records(std::span<const FidelityScore> scores) {
  FidelityScore combined;
  if (scores.empty()) return combined;
  for (const Region region : REGIONS) combined.regions[region] = combine_region(scores, region);
  for (const FidelityScore& score : scores) {
    combined.tint += score.tint;
    combined.noise += score.noise;
  }
  combined.tint /= static_cast<double>(scores.size());
  combined.noise /= static_cast<double>(scores.size());
  return combined;
}

// The region objects are written whether or not they qualify, and without their counts, so a
// reader cannot tell from them which ones shaped the overall values.
std::string fidelity_json(const FidelityScore& score) {
  return fmt::format(
      R"({{"detail":{},"aniso":{},"streak":{},"tint":{},"error":{},"noise":{},"shadows":{},"mids":{},"highlights":{}}})",
      json_number(score.detail(), 4), json_number(score.aniso(), 4), json_number(score.streak(), 4),
      json_number(score.tint, 2), json_number(score.error(), 3), json_number(score.noise, 1),
      region_json(score.regions[SHADOWS]), region_json(score.regions[MIDS]),
      region_json(score.regions[HIGHLIGHTS]));
}

// The three S/M/H values are also shown for regions too small to qualify. The leading detail
// prints as inf when none does.
std::string fidelity_summary_text(const FidelityScore& score) {
  return fmt::format(
      "detail {:.3f} aniso {:.3f} streak {:.3f} tint {:5.1f} error {:.2f} | detail S/M/H "
      "{:.3f}/{:.3f}/{:.3f}",
      score.detail(), score.aniso(), score.streak(), score.tint, score.error(), score.regions[SHADOWS].detail,
      score.regions[MIDS].detail, score.regions[HIGHLIGHTS].detail);
}

}  // namespace vl
