// Repeatable randomness for the synthetic camera: the same numbers on every machine.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace camera {

// Well-mixed bits from a position and a seed.
constexpr std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t bits = x * 0x9E3779B1u + y * 0x85EBCA77u + (seed + 1) * 0xC2B2AE3Du;
  bits = (bits ^ bits >> 16) * 0x7FEB352Du;
  bits = (bits ^ bits >> 15) * 0x846CA68Bu;
  return bits ^ bits >> 16;
}

// Evenly spread over 0 to 1.
constexpr float uniform(std::uint32_t bits) { return static_cast<float>(bits >> 8) / (1 << 24); }

// Bell-shaped around 0 with a standard deviation of 1: the sum of four bytes.
constexpr float normal(std::uint32_t bits) {
  const auto sum = static_cast<int>((bits & 255) + (bits >> 8 & 255) + (bits >> 16 & 255) + (bits >> 24));
  return static_cast<float>(sum - 510) / 147.8f;
}

// A seamless tile of smooth noise, about -1 to 1, whose largest features are `period` texels apart.
class Texture {
 public:
  Texture(std::uint32_t seed, std::uint32_t period) : texels_(SIDE * SIDE) {
    for (float strength = 0.6f; period >= 1; period /= 2, strength *= 0.56f)
      add_octave(seed, period, strength);
  }

  // The position is in texels and must be above -ORIGIN.
  float at(float x, float y) const {
    x += ORIGIN;
    y += ORIGIN;
    const auto left = static_cast<std::uint32_t>(x), top = static_cast<std::uint32_t>(y);
    const float across = x - static_cast<float>(left), down = y - static_cast<float>(top);
    return blend(blend(texel(left, top), texel(left + 1, top), across),
                 blend(texel(left, top + 1), texel(left + 1, top + 1), across), down);
  }

 private:
  static constexpr std::uint32_t SIDE = 256;
  static constexpr float ORIGIN = 4 * SIDE;

  static float blend(float from, float to, float share) { return from + (to - from) * share; }
  float texel(std::uint32_t x, std::uint32_t y) const { return texels_[y % SIDE * SIDE + x % SIDE]; }

  void add_octave(std::uint32_t seed, std::uint32_t period, float strength) {
    const std::uint32_t knots = SIDE / period;
    const auto knot = [&](std::uint32_t x, std::uint32_t y) {
      return 2 * uniform(hash(x % knots, y % knots, seed * SIDE + period)) - 1;
    };
    const auto ease = [&](std::uint32_t position) {
      const float share = static_cast<float>(position % period) / static_cast<float>(period);
      return share * share * (3 - 2 * share);
    };
    for (std::uint32_t y = 0; y < SIDE; ++y) {
      for (std::uint32_t x = 0; x < SIDE; ++x) {
        const std::uint32_t left = x / period, top = y / period;
        texels_[y * SIDE + x] +=
            strength * blend(blend(knot(left, top), knot(left + 1, top), ease(x)),
                             blend(knot(left, top + 1), knot(left + 1, top + 1), ease(x)), ease(y));
      }
    }
  }

  std::vector<float> texels_;
};

}  // namespace camera
