// How well a re-encoded frame kept its source's detail, and the two ways in which that is written.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace vl {

// The picture's tonal thirds.
enum Region : std::uint8_t { SHADOWS, MIDS, HIGHLIGHTS };
inline constexpr std::array REGIONS = {SHADOWS, MIDS, HIGHLIGHTS};
inline constexpr std::size_t REGION_COUNT = REGIONS.size();

struct RegionScore {
  double detail = 0;  // gain of the high-pass detail: 1 when all is kept
  double dx = 0;      // gain of horizontal neighbour differences
  double dy = 0;      // gain of vertical neighbour differences
  double streak = 0;  // correlation of the coding error with itself, 2 or 4 pixels away
  double error = 0;   // rms coding error, in noise levels
  std::uint64_t count = 0;
};

struct FidelityScore {
  std::array<RegionScore, REGION_COUNT> regions;
  double tint = 0;   // colour shift of the shadows, in code values
  double noise = 0;  // of the source's green, in code values

  // The worst of the regions that are large enough to judge. Without one, detail is infinite and the rest 0.
  double detail() const;
  double aniso() const;
  double streak() const;
  double error() const;
};

// Regions are weighted by their pixel counts; tint and noise are plain means.
FidelityScore combine_fidelity_records(std::span<const FidelityScore> scores);

std::string fidelity_json(const FidelityScore& score);
std::string fidelity_summary_text(const FidelityScore& score);

}  // namespace vl
