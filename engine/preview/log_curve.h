// The two log encodings of the clips, from linear light to a picture's byte.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace vl {

// N-RAW clips are N-Log in the Rec.2020 gamut, R3D NE clips Log3G10 in REDWideGamutRGB.
enum class LogType { NLog, Log3G10 };

// The definition, which LogTable reproduces without its cube roots and logarithms.
std::uint8_t encode_log(LogType log, double linear);

// The curves only rise, so a byte is known from the light at which each byte begins. The leading bits of a
// value pick a bucket so narrow that at most one byte begins inside it, and one comparison settles that.
class LogTable {
 public:
  static const LogTable& of(LogType log);

  std::uint8_t encode(double linear) const {
    const std::uint8_t byte = first_byte_[bucket_of(linear)];
    return byte + (linear >= next_begins_[byte]);
  }

 private:
  // Both curves are black up to DARKEST above their foot, and white from BRIGHTEST above it.
  static constexpr double DARKEST = 0x1p-26, BRIGHTEST = 0x1p8;
  // Leaves a double's exponent and six bits of its fraction: 64 buckets a stop.
  static constexpr int BUCKET_SHIFT = 46;
  static constexpr std::uint64_t FIRST_BUCKET = std::bit_cast<std::uint64_t>(DARKEST) >> BUCKET_SHIFT;
  static constexpr std::uint64_t LAST_BUCKET = std::bit_cast<std::uint64_t>(BRIGHTEST) >> BUCKET_SHIFT;

  explicit LogTable(LogType log);

  std::size_t bucket_of(double linear) const {
    double above_foot = linear - foot_;
    above_foot = above_foot > DARKEST ? above_foot : DARKEST;  // in this form NaN is black
    above_foot = above_foot < BRIGHTEST ? above_foot : BRIGHTEST;
    return (std::bit_cast<std::uint64_t>(above_foot) >> BUCKET_SHIFT) - FIRST_BUCKET;
  }

  double foot_;
  std::array<std::uint8_t, LAST_BUCKET - FIRST_BUCKET + 1> first_byte_{};
  std::array<double, 256> next_begins_;
};

}  // namespace vl
