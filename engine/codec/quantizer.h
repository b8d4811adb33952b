// The definition of reconstruction and quantisation, one code group at a time. Every faster form, on the CPU
// and on the GPU, gives these results bit for bit.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/error.h"
#include "codec/bands.h"
#include "codec/quant_setting.h"

namespace vl {

enum class Quantizer {
  DEADZONE,
  UNIFORM,
  UNIFORM_NEAREST,  // reconstructs as UNIFORM; rounds to the nearest step and keeps no grain
};

// The codestream may well be sound, but what is asked cannot be done to its coefficients as they are coded.
class QuantizerError : public Error {
 public:
  using Error::Error;
};

inline Quantizer quantizer_of(const CodestreamHeader& header) {
  return header.uniform_quantizer() ? Quantizer::UNIFORM : Quantizer::DEADZONE;
}

// In 32nds of a step. A group that would vanish keeps the coefficients that reach this, so grain survives.
constexpr unsigned grain_threshold(const BandInfo& band) { return band.component == 0 ? 20 : 22; }

// The value that a magnitude stands for, in a group with this GCLI in a band with this truncation level.
std::uint32_t reconstruct_magnitude(std::uint32_t magnitude, unsigned gtli, unsigned gcli,
                                    Quantizer quantizer);

// The uniform reconstructions as tables, for the GPU: entries[offsets[16 * gtli + gcli] + (magnitude >>
// gtli)] for 1 <= gtli < gcli.
struct DequantTables {
  std::vector<std::uint16_t> entries;
  std::array<std::uint32_t, 256> offsets{};
};

DequantTables build_dequant_tables();

struct GroupTarget {
  unsigned gtli = 0;
  unsigned grain = 0;
  Quantizer quantizer = Quantizer::UNIFORM;
};

inline GroupTarget group_target(const BandInfo& band, QuantPair pair, Quantizer quantizer) {
  return {truncation_level(band.out_weight, pair), grain_threshold(band), quantizer};
}

using GroupValues = std::array<std::int64_t, GROUP_SIZE>;

struct CodedGroup {
  std::uint8_t gcli = 0;  // above MAX_LEVEL when rounding up has overflowed a magnitude
  std::array<std::uint16_t, GROUP_SIZE> coefficients{};
};

// Fails when a value needs more than 15 bits.
CodedGroup quantize_group(const GroupValues& values, const GroupTarget& target);

// Stores a group in a line, without the coefficients past the band's width.
void store_group(const CodedGroup& group, BandCoefficients& band, std::size_t row, std::size_t index);

// Reconstructs `source` and quantises it at `pair` with the layout's output weights.
void quantize_precinct_bands(const PrecinctBands& source, const PacketLayout& layout, QuantPair pair,
                             Quantizer quantizer, PrecinctBands& target);

}  // namespace vl
