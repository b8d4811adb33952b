#include "resize/mix_lift.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/text.h"
#include "resize/kernel_families.h"

namespace vl {
namespace {

constexpr double DEFAULT_BETA = -0.3;

// The centre tap of each filter: [output plane][input plane].
using CentreTaps = float[PLANE_COUNT][PLANE_COUNT];

constexpr CentreTaps CENTRES_A = {{0.7811f, -0.1007f, 0.1553f, 0.2131f},
                                  {0.1590f, 0.6011f, 0.0930f, -0.0271f},
                                  {0.2576f, -0.1287f, 0.6433f, 0.4282f},
                                  {0.1045f, 0.0989f, 0.0057f, 0.7086f}};
constexpr CentreTaps CENTRES_B = {{0.9485f, -0.0672f, 0.0873f, 0.0798f},
                                  {0.0522f, 0.9930f, -0.1425f, -0.1296f},
                                  {0.1216f, 0.0139f, 0.8788f, 0.1731f},
                                  {0.0677f, -0.0077f, -0.1619f, 0.9905f}};

// The one filter that has been measured whole.
constexpr float RED_FROM_RED_A[MIX_SIDE * MIX_SIDE] = {0.0041f,  -0.0110f, 0.0410f, -0.0238f, 0.0132f,   //
                                                       -0.0147f, 0.0255f,  0.0731f, -0.0073f, -0.0225f,  //
                                                       -0.0159f, 0.1252f,  0.7811f, -0.0709f, 0.0352f,   //
                                                       -0.0200f, 0.0477f,  0.0851f, -0.0160f, -0.0157f,  //
                                                       0.0033f,  -0.0186f, 0.0205f, -0.0265f, 0.0079f};

constexpr MixBank identity_bank() {
  MixBank bank{};
  for (std::size_t plane = 0; plane < PLANE_COUNT; ++plane) bank[mix_index(plane, plane, 0, 0)] = 1;
  return bank;
}

// Each filter departs from the identity by a high-pass along both axes at once. That is blind to level and to
// upright and level edges, and weak on others, so the planes' unequal shares do not turn into colour fringes.
constexpr MixBank bank_around(const CentreTaps& centres) {
  const auto high_pass = [](int offset) { return offset == 0 ? 1.0f : -0.5f; };
  MixBank bank = identity_bank();
  for (std::size_t output = 0; output < PLANE_COUNT; ++output) {
    for (std::size_t input = 0; input < PLANE_COUNT; ++input) {
      const float departure = centres[output][input] - bank[mix_index(output, input, 0, 0)];
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          bank[mix_index(output, input, dy, dx)] += departure * high_pass(dy) * high_pass(dx);
        }
      }
    }
  }
  return bank;
}

constexpr MixBank MIX_BANK_A = [] {
  MixBank bank = bank_around(CENTRES_A);
  std::ranges::copy(RED_FROM_RED_A, &bank[mix_index(PLANE_R, PLANE_R, -MIX_REACH, -MIX_REACH)]);
  return bank;
}();
constexpr MixBank MIX_BANK_B = bank_around(CENTRES_B);

// Flat up to 0.15 of the Nyquist frequency, then a raised cosine down to 0 there.
double lift_response(double frequency) {
  constexpr double FLAT = 0.15, SLOPE = 0.85;
  if (frequency <= FLAT) return 1;
  return (1 + std::cos(std::numbers::pi * std::min((frequency - FLAT) / SLOPE, 1.0))) / 2;
}

// By frequency sampling, cut off without a window.
LiftTaps design_lift_taps() {
  constexpr int POINTS = 512;
  LiftTaps taps;
  for (int n = -LIFT_REACH; n <= LIFT_REACH; ++n) {
    double sum = 0;
    for (int k = 0; k < POINTS; ++k) {
      sum += lift_response(2.0 * std::min(k, POINTS - k) / POINTS) *
             std::cos(2 * std::numbers::pi * n * k / POINTS);
    }
    taps[static_cast<std::size_t>(n + LIFT_REACH)] = static_cast<float>(sum / POINTS);
  }
  return taps;
}

}  // namespace

MixLiftParams mix_lift_params(double scale) {
  constexpr MixBank IDENTITY = identity_bank();
  const auto share = static_cast<float>(share_of_a(scale));
  const std::optional<double> strength = env_number<double>("VL_DS_MIX");

  MixLiftParams params{.taps = design_lift_taps(),
                       .beta = static_cast<float>(env_number<double>("VL_DS_LIFT").value_or(DEFAULT_BETA))};
  for (std::size_t i = 0; i < params.bank.size(); ++i) {
    const float tap = MIX_BANK_A[i] * share + MIX_BANK_B[i] * (1 - share);
    params.bank[i] = strength ? IDENTITY[i] + (tap - IDENTITY[i]) * static_cast<float>(*strength) : tap;
  }
  return params;
}

}  // namespace vl
