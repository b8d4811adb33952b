/*
 * Turns coded coefficients back into values and quantises them again at another truncation level.
 * The path runs from quantize_precinct_bands, which sets one rule for a band, through
 * quantize_line, which reconstructs each group with the source's own GTLI and GCLI, to
 * quantize_group. That picks the new GCLI from the group's largest magnitude first, because the
 * rounding of the members depends on it.
 */
#include "codec/quantizer.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace vl {
namespace {

QuantizerError precision_error() {
  return QuantizerError("Reconstructed coefficient exceeds supported magnitude precision");
}

// Compares in 32nds of a step without dividing: with grain 20 and level 3, magnitudes from 5 up
// pass, as 32 * 5 = 20 << 3.
bool is_grain(std::uint32_t magnitude, const GroupTarget& target) {
  return 32 * magnitude >= target.grain << target.gtli;
}

// Adds half a step before cutting, so 12 at level 3 gives 2. The level must be at least 1, or the
// shift count would wrap.
std::uint32_t nearest_step(std::uint32_t magnitude, unsigned gtli) {
  return (magnitude + (1u << (gtli - 1))) >> gtli;
}

// At truncation level 0 every quantiser keeps the magnitudes, as the deadzone one does.
Quantizer effective_quantizer(const GroupTarget& target) {
  return target.gtli == 0 ? Quantizer::DEADZONE : target.quantizer;
}

unsigned group_gcli(std::uint32_t largest, const GroupTarget& target) {
  const unsigned length = std::bit_width(largest);
  switch (effective_quantizer(target)) {
    case Quantizer::DEADZONE: break;
    case Quantizer::UNIFORM:
      // A group too short to be coded is lifted to one plane if its largest member is grain: 5 at
      // level 3 has length 3 but gets GCLI 4.
      return length <= target.gtli && is_grain(largest, target) ? target.gtli + 1 : length;
    case Quantizer::UNIFORM_NEAREST: {
      // Rounding can lengthen the number: 15 at level 3 becomes 16, which needs GCLI 5 instead of
      // 4.
      const unsigned rounded = std::bit_width(nearest_step(largest, target.gtli) << target.gtli);
      if (rounded > MAX_LEVEL) throw precision_error();
      return rounded;
    }
  }
  return length;
}

// The magnitude in steps of 2^gtli, in a group whose GCLI is above the truncation level.
std::uint32_t step_count(std::uint32_t magnitude, unsigned gcli, const GroupTarget& target) {
  switch (effective_quantizer(target)) {
    case Quantizer::DEADZONE: break;
    case Quantizer::UNIFORM: {
      const unsigned planes = gcli - target.gtli;
      // Rounds magnitude * (2^(planes+1) - 1) / 2^(gcli+1) to the nearest integer. For magnitude
      // 13, GCLI 4 and level 2 that is (104 - 13 + 16) >> 5 = 3. The result stays below 2^planes
      // for magnitudes below 2^gcli.
      const std::uint32_t steps = ((magnitude << (planes + 1)) - magnitude + (1u << gcli)) >> (gcli + 1);
      // With one plane, 5 at GCLI 4 rounds to (15 + 16) >> 5 = 0, so grain has to be restored here
      // to match the GCLI that group_gcli chose.
      return steps == 0 && planes == 1 && is_grain(magnitude, target) ? 1 : steps;
    }
    case Quantizer::UNIFORM_NEAREST: return nearest_step(magnitude, target.gtli);
  }
  return magnitude >> target.gtli;
}

void quantize_line(const BandCoefficients& source, std::size_t row, const GroupTarget& rule,
                   BandCoefficients& target) {
  const auto codes = source.coefficients(row);
  const auto gclis = source.gclis(row);
  for (std::size_t index = 0; index < gclis.size(); ++index) {
    // Places past the band's width stay zero and cannot raise the group's GCLI.
    GroupValues values{};
    for (std::size_t k = 0; k < GROUP_SIZE && index * GROUP_SIZE + k < codes.size(); ++k) {
      const std::uint16_t code = codes[index * GROUP_SIZE + k];
      const std::int64_t magnitude =
          reconstruct_magnitude(code & MAGNITUDE_MASK, source.gtli, gclis[index], rule.quantizer);
      values[k] = code & SIGN_BIT ? -magnitude : magnitude;
    }
    const CodedGroup group = quantize_group(values, rule);
    // Grain kept at truncation level 15 asks for GCLI 16, which ends here.
    if (group.gcli > MAX_LEVEL) throw QuantizerError("Quantized coefficient overflow");
    store_group(group, target, row, index);
  }
}

}  // namespace

std::uint32_t reconstruct_magnitude(std::uint32_t magnitude, unsigned gtli, unsigned gcli,
                                    Quantizer quantizer) {
  if (magnitude == 0 || gtli == 0 || gcli <= gtli) return magnitude;
  if (quantizer == Quantizer::DEADZONE) return magnitude | 1u << (gtli - 1);
  // The coded bits repeat downwards, with a zero between the copies.
  std::uint32_t sum = 0;
  // With level 2 and GCLI 4 the copies lie 3 places apart, so 12 becomes 12 + 1 = 13.
  for (unsigned shift = 0; shift < 32 && magnitude >> shift != 0; shift += gcli - gtli + 1) {
    sum += magnitude >> shift;
  }
  return sum;
}

DequantTables build_dequant_tables() {
  DequantTables tables;
  for (unsigned gtli = 0; gtli <= MAX_LEVEL; ++gtli) {
    for (unsigned gcli = 0; gcli <= MAX_LEVEL; ++gcli) {
      // Set even for pairs that add no entries; such an offset must not be used for a lookup.
      tables.offsets[16 * gtli + gcli] = tables.entries.size();
      if (gtli == 0 || gcli <= gtli) continue;
      // Stepping by 2^gtli makes the entry's index equal magnitude >> gtli: level 2 and GCLI 4
      // give entries for 0, 4, 8 and 12.
      for (std::uint32_t magnitude = 0; magnitude < 1u << gcli; magnitude += 1u << gtli) {
        tables.entries.push_back(reconstruct_magnitude(magnitude, gtli, gcli, Quantizer::UNIFORM));
      }
    }
  }
  return tables;
}

CodedGroup quantize_group(const GroupValues& values, const GroupTarget& target) {
  std::int64_t largest = 0;
  for (const std::int64_t value : values) largest = std::max(largest, std::abs(value));
  if (largest > MAGNITUDE_MASK) throw precision_error();

  CodedGroup group{.gcli = static_cast<std::uint8_t>(group_gcli(largest, target))};
  // The coefficients stay zero, but the GCLI still tells the group's length.
  if (group.gcli <= target.gtli) return group;
  for (std::size_t k = 0; k < GROUP_SIZE; ++k) {
    const std::uint32_t magnitude = step_count(std::abs(values[k]), group.gcli, target) << target.gtli;
    // A member that rounds to zero gets no sign bit, so there is no negative zero.
    group.coefficients[k] = magnitude | (magnitude != 0 && values[k] < 0 ? SIGN_BIT : 0);
  }
  return group;
}

void store_group(const CodedGroup& group, BandCoefficients& band, std::size_t row, std::size_t index) {
  band.gclis(row)[index] = group.gcli;
  const auto rest = band.coefficients(row).subspan(index * GROUP_SIZE);
  std::copy_n(group.coefficients.begin(), std::min(GROUP_SIZE, rest.size()), rest.begin());
}

void quantize_precinct_bands(const PrecinctBands& source, const PacketLayout& layout, QuantPair pair,
                             Quantizer quantizer, PrecinctBands& target) {
  shape_bands(target, layout);
  for (std::size_t band = 0; band < layout.bands.size(); ++band) {
    if (source[band].overflowed) throw precision_error();
    const GroupTarget rule = group_target(layout.bands[band], pair, quantizer);
    target[band].gtli = rule.gtli;
    for (std::size_t row = 0; row < layout.bands[band].lines; ++row) {
      quantize_line(source[band], row, rule, target[band]);
    }
  }
}

}  // namespace vl
