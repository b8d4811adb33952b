/*
 * Builds the level change in two forms: lookup tables for decoded samples, and a gain with
 * per-band offsets for wavelet coefficients. codec_change_remap settles the gain from the target
 * type, and gain_remap_tables turns it into tables that remember their origin.
 * coefficient_conversion needs that origin, and gets the offsets by running small constant frames
 * through the forward transform. RowRemapper applies the tables to rows as they pass through.
 */
#include "planes/remap.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "base/error.h"
#include "base/text.h"
#include "planes/forward_transform.h"

namespace vl {
namespace {

constexpr double Q16 = 1 << 16;

// Halves go away from zero, values out of range to the nearer end, and NaN to 0.
template <typename Integer>
Integer round_saturating(double value) {
  using Limits = std::numeric_limits<Integer>;
  // A clamp lets NaN through, and converting it to an integer is undefined.
  if (std::isnan(value)) return 0;
  return static_cast<Integer>(std::clamp<double>(std::round(value), Limits::min(), Limits::max()));
}

// A flat frame's inner precincts are all alike, so three stand for any number. The last one keeps its height.
StreamFormat probe_format(ByteView codestream) {
  StreamFormat format = parse_stream_format(codestream);
  const std::size_t height = plane_size(format.header).height;
  // A precinct covers two plane rows, so 6 or 5 rows make three precincts and keep the parity: a
  // height of 1501 becomes 5, and Hf 10.
  format.header.Hf = static_cast<std::uint16_t>(2 * std::min(height, 6 - height % 2));
  return format;
}

// The one value that each band takes in a frame whose samples are all `level`.
std::vector<int> constant_frame_probe(const StreamFormat& format, std::int32_t level) {
  const std::vector<std::int32_t> row(plane_size(format.header).width, level);
  std::vector<int> values;
  for (const auto& bands : forward_transform_bands(format, [&] { return PlaneRows{row, row, row, row}; })) {
    for (std::size_t band = 0; band < bands.size(); ++band) {
      // A band's first coefficient in the first precinct sets the value that its other lines and
      // precincts must repeat.
      if (band == values.size()) values.push_back(signed_value(bands[band].coefficients(0).front()));
      const auto differs = [&](std::uint16_t code) { return signed_value(code) != values[band]; };
      for (std::size_t line = 0; line < bands[band].lines(); ++line) {
        if (std::ranges::any_of(bands[band].coefficients(line), differs)) {
          throw Error("Constant frame is not uniform per band");
        }
      }
    }
  }
  return values;
}

bool has_readable_header(ByteView codestream) try {
  parse_codestream_header(codestream);
  return true;
} catch (const Error&) {
  return false;
}

}  // namespace

RemapTables gain_remap_tables(LevelGain change) {
  std::vector<std::int32_t> table;
  table.reserve(RemapTables::ENTRIES);
  for (std::int32_t level = RemapTables::LOWEST; level <= RemapTables::HIGHEST; ++level) {
    // Black maps to itself. With black at -16441 and a gain of 1.41421, level 0 becomes 16441 *
    // 1.41421 - 16441, rounded to 6810.
    const auto moved = round_saturating<std::int32_t>((level - change.black) * change.gain + change.black);
    table.push_back(std::clamp(moved, RemapTables::LOWEST, RemapTables::HIGHEST));
  }
  return {change, {table, table, table, table}};
}

RemapTables parse_remap_tables(ByteView file) {
  constexpr std::size_t TABLE_BYTES = RemapTables::ENTRIES * sizeof(std::int32_t);
  // Each table is 98304 entries or 393216 bytes, so only a file of 1572864 bytes passes and the
  // copies below stay within it.
  if (file.size() != PLANE_COUNT * TABLE_BYTES) throw Error("Remap table has the wrong size");
  RemapTables remap;
  for (std::size_t plane = 0; plane < PLANE_COUNT; ++plane) {
    remap.tables[plane].resize(RemapTables::ENTRIES);
    std::memcpy(remap.tables[plane].data(), &file[plane * TABLE_BYTES], TABLE_BYTES);
  }
  return remap;
}

std::shared_ptr<const RemapTables> codec_change_remap(const Track& video, std::optional<FourCC> target) {
  if (!target || *target == video.codec) return nullptr;
  // Levels follow the square root of light, so a factor of two in light is sqrt(2) in level. The
  // two directions are reciprocal, and VL_FORMAT_GAIN replaces either.
  const double one_stop = *target == CODEC_NR3D ? std::numbers::sqrt2 : std::numbers::sqrt2 / 2;
  const double gain = env_number<double>("VL_FORMAT_GAIN").value_or(one_stop);
  if (std::abs(gain - 1) < 1e-9) return nullptr;
  return std::make_shared<const RemapTables>(gain_remap_tables({.gain = gain}));
}

std::shared_ptr<const RemapTables> codec_change_remap(const Path& source, std::optional<FourCC> target) {
  if (!target) return nullptr;
  try {
    const Movie movie = parse_movie(source);
    return movie.first_video_track() ? codec_change_remap(*movie.first_video_track(), target) : nullptr;
  } catch (const Error&) {
    return nullptr;
  }
}

void remap_row(const RemapTables& remap, std::size_t plane, std::span<const std::int32_t> samples,
               std::span<std::int32_t> out) {
  look_up(samples.data(), remap.tables[plane], RemapTables::LOWEST, out);
}

PlaneRows RowRemapper::remapped(const RemapTables* remap, PlaneRows rows) {
  if (!remap) return rows;
  for (std::size_t plane = 0; plane < PLANE_COUNT; ++plane) {
    rows_[plane].resize(rows[plane].size());
    remap_row(*remap, plane, rows[plane], rows_[plane]);
    rows[plane] = rows_[plane];
  }
  return rows;
}

// The remap is gain * v + (1 - gain) * black. The gain scales every coefficient; the offsets are what the
// constant part adds to each band, predicted from a reference level and checked against the real thing.
std::vector<std::int32_t> measure_constant_response(ByteView codestream, LevelGain change) {
  constexpr std::int32_t REFERENCE_LEVEL = 8192;
  const StreamFormat format = probe_format(codestream);
  // The level that the constant part of the remap amounts to: black -16441 and gain 1.41421 give
  // about 6810.
  const double level = (1 - change.gain) * change.black;
  const std::vector<int> reference = constant_frame_probe(format, REFERENCE_LEVEL);
  const std::vector<int> measured = constant_frame_probe(format, round_saturating<std::int32_t>(level));

  std::vector<std::int32_t> offsets;
  for (std::size_t band = 0; band < reference.size(); ++band) {
    // The prediction scales the reference frame's band value, so a band at 8192 there is predicted
    // at about 6810. A difference of up to 1 is accepted, because the measured level and its
    // coefficients are whole numbers.
    const double predicted = level * reference[band] / REFERENCE_LEVEL;
    if (std::abs(predicted - measured[band]) > 1) throw Error("Constant response is not linear");
    offsets.push_back(round_saturating<std::int32_t>(predicted * Q16));
  }
  return offsets;
}

std::optional<CoefficientConversion> coefficient_conversion(const RemapTables& remap, ByteView codestream) {
  // Tables from a file carry no origin, hence no single gain to apply to coefficients.
  if (env_present("VL_NO_COEFF_CONVERT") || !remap.origin || !has_readable_header(codestream)) return {};
  const double gain = remap.origin->gain;
  std::optional<CoefficientConversion> conversion;
  std::string outcome;
  try {
    // A gain of 1.41421 becomes 92682 in Q16. If the measurement throws, nothing has been assigned
    // and the result stays empty.
    conversion = {round_saturating<std::uint32_t>(gain * Q16),
                  measure_constant_response(codestream, *remap.origin)};
    outcome = fmt::format("Ok({})", conversion->offsets);
  } catch (const Error& failure) {
    outcome = fmt::format("Err(\"{}\")", failure.text());
  }
  if (env_present("VLG_DEBUG")) {
    fmt::print(stderr, "coefficient conversion: gain {:.6f} offsets(Q16) {}\n", gain, outcome);
  }
  return conversion;
}

}  // namespace vl
