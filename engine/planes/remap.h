// The change of sample levels between the two file types: as tables for decoded planes, and as a gain and
// offsets for wavelet coefficients.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/file.h"
#include "codec/conversion.h"
#include "movie/movie.h"
#include "planes/bayer_planes.h"
#include "planes/padded_row.h"

namespace vl {

// Takes a level v to black + (v - black) * gain.
struct LevelGain {
  std::int32_t black = BLACK_LEVEL;
  double gain = 1;
};

struct RemapTables {
  static constexpr std::int32_t LOWEST = -32768, HIGHEST = 65535;
  static constexpr std::size_t ENTRIES = HIGHEST - LOWEST + 1;

  std::optional<LevelGain> origin;  // none for tables read from a file
  // For each plane, the new value of every sample from LOWEST to HIGHEST; others count as the nearer end.
  std::array<std::vector<std::int32_t>, PLANE_COUNT> tables;
};

RemapTables gain_remap_tables(LevelGain change);
// A --remap file: the four tables as little-endian 32-bit values.
RemapTables parse_remap_tables(ByteView file);

// The tables that move a clip to the `target` type. Null when nothing changes.
std::shared_ptr<const RemapTables> codec_change_remap(const Track& video, std::optional<FourCC> target);
// Also null when the clip cannot be read, which is good enough for planning but not for converting.
std::shared_ptr<const RemapTables> codec_change_remap(const Path& source, std::optional<FourCC> target);

// `out` may be `samples` itself.
void remap_row(const RemapTables& remap, std::size_t plane, std::span<const std::int32_t> samples,
               std::span<std::int32_t> out);

// For rows that are being streamed.
class RowRemapper {
 public:
  // Valid until the next call. Without tables they are `rows` themselves.
  PlaneRows remapped(const RemapTables* remap, PlaneRows rows);

 private:
  std::array<PaddedRow<std::int32_t>, PLANE_COUNT> rows_;
};

// The same change for frames laid out as this one. None when it has to be made on decoded planes.
std::optional<CoefficientConversion> coefficient_conversion(const RemapTables& remap, ByteView codestream);

// The conversion's Q16 offset for each band. Fails unless flat frames transform linearly.
std::vector<std::int32_t> measure_constant_response(ByteView codestream, LevelGain change);

}  // namespace vl
