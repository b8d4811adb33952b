/*
 * Decodes an output precinct with one of two decoders and compares the result with the bands that
 * it should hold. Both checks first require the decoder to end exactly at the precinct's last
 * byte, then share compare, which throws on the first difference and names the decoder.
 */
#include "transcode/checks.h"

#include <algorithm>
#include <string_view>

#include "base/error.h"
#include "codec/decoder.h"

namespace vl {
namespace {

bool same_coefficients(const BandCoefficients& decoded, const BandCoefficients& expected, std::size_t row) {
  const auto found = decoded.coefficients(row), wanted = expected.coefficients(row);
  // Comparing memory is far quicker, and nearly always decides.
  if (std::equal(found.begin(), found.end(), wanted.begin(), wanted.end())) return true;
  // The expected code may be a negative zero, a bare sign bit, where the decoder yields a plain 0.
  // The reverse is not accepted.
  return std::ranges::equal(found, wanted, [](std::uint16_t code, std::uint16_t wanted_code) {
    return code == wanted_code || (code == 0 && wanted_code == SIGN_BIT);
  });
}

// A GCLI at or below the truncation level only says that the group is empty.
bool same_gclis(const BandCoefficients& decoded, const BandCoefficients& expected, std::size_t row) {
  const auto found = decoded.gclis(row), wanted = expected.gclis(row);
  if (std::equal(found.begin(), found.end(), wanted.begin(), wanted.end())) return true;
  // With a truncation level of 3, GCLIs of 1 and 3 both become 3 and match, while 3 and 4 still
  // differ.
  const auto raised = [&](std::uint8_t gcli) { return std::max(gcli, expected.gtli); };
  return std::ranges::equal(found, wanted, {}, raised, raised);
}

void compare(const PrecinctBands& decoded, const PrecinctBands& expected, std::string_view decoder) {
  for (std::size_t band = 0; band < std::min(decoded.size(), expected.size()); ++band) {
    const BandCoefficients &found = decoded[band], &wanted = expected[band];
    // Bands have one or two lines; the second is looked at only if it exists.
    const auto on_every_line = [&](auto same) {
      return same(found, wanted, 0) && (found.lines() == 1 || same(found, wanted, 1));
    };
    // The line counts are compared before the content, so that row 1 is read only when both sides
    // have it.
    if (found.gtli != wanted.gtli || found.lines() != wanted.lines() || !on_every_line(same_coefficients)) {
      throw Error::format("{} decoder coefficient mismatch", decoder);
    }
    if (!on_every_line(same_gclis)) throw Error::format("{} decoder GCLI mismatch", decoder);
  }
}

}  // namespace

void independent_decoder_check(ByteView precinct, const PrecinctBands& expected, const StreamFormat& output,
                               PrecinctBands& decoded) {
  // Decoding starts at offset 0, so the position returned must equal the size: stopping short is
  // an error too.
  if (decode_precinct(precinct, 0, output, nullptr, decoded) != precinct.size()) {
    throw Error("Independent decoder did not consume precinct");
  }
  compare(decoded, expected, "Independent");
}

void second_decoder_check(ByteView precinct, const PrecinctBands& expected, const StreamFormat& source,
                          PrecinctBands& decoded) {
  if (decode_output_precinct(precinct, 0, source, nullptr, decoded) != precinct.size()) {
    throw Error("Second decoder did not consume precinct");
  }
  compare(decoded, expected, "Second");
}

}  // namespace vl
