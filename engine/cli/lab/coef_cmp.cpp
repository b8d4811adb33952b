// coef-cmp SRC ENC FRAME: band by band, what re-encoding did to the coefficients in the middle of a frame.
#include "cli/lab/commands.h"
#include "cli/lab/frames.h"
#include "cli/lab/tally.h"
#include "cli/output.h"
#include "codec/band_samples.h"
#include "codec/precinct_reader.h"

namespace vl {
namespace {

// Gathers the statistics of one band over many precincts; run_coef_cmp keeps one object per band.
// Both sides must have the same width and number of lines, which same_bands establishes
// beforehand.
class BandComparison {
 public:
  void add(const BandCoefficients& source, const BandCoefficients& encoded) {
    source_levels_.add(source.gtli);
    encoded_levels_.add(encoded.gtli);
    std::vector<std::int32_t> before(source.coefficients(0).size()), after(before.size());
    for (std::size_t row = 0; row < source.lines(); ++row) {
      dequantize_band(source, row, 0, before);
      dequantize_band(encoded, row, 0, after);
      for (std::size_t i = 0; i < before.size(); ++i) {
        source_.add(before[i]);
        encoded_.add(after[i]);
        // Encoded minus source, so a positive bias means that re-encoding raised the values on
        // average.
        errors_.add(after[i] - before[i]);
        // Only coefficients that were non-zero in the source count. Adding 100 or 0 makes the mean
        // a percentage: three lost out of four give 75.
        if (before[i] != 0) zeroed_percent_.add(after[i] == 0 ? 100 : 0);
      }
    }
  }

  std::string text() const {
    // The floor keeps the divisions defined for a band whose source coefficients are all zero.
    const double source_rms = std::max(source_.rms(), LEAST_DIVISOR);
    return fmt::format("{:>5.2f} {:>5.2f} | {:>6.3f} | {:>7.3f} | {:>6.3f} | {:>5.1f}", source_levels_.mean(),
                       encoded_levels_.mean(), encoded_.energy_against(source_), errors_.mean() / source_rms,
                       errors_.rms() / source_rms, zeroed_percent_.mean());
  }

 private:
  Tally source_levels_, encoded_levels_, source_, encoded_, errors_, zeroed_percent_;
};

// Compares only the geometry, so the two streams may differ in quantisation. A different number of
// bands also makes them unequal.
bool same_bands(const StreamFormat& a, const StreamFormat& b) {
  const auto shape = [](const BandInfo& band) { return std::pair(band.width, band.lines); };
  return precinct_rows(a.header) == precinct_rows(b.header) &&
         std::ranges::equal(a.layout.bands, b.layout.bands, {}, shape, shape);
}

}  // namespace

int run_coef_cmp(const Args& args) {
  const auto frame = require_number<std::uint64_t>(args[3]);
  const Bytes source_bytes = read_clip_frame(args[1], frame), encoded_bytes = read_clip_frame(args[2], frame);
  PrecinctReader source, encoded;
  source.start(source_bytes);
  encoded.start(encoded_bytes);
  if (!same_bands(source.format(), encoded.format())) throw Error(FRAMES_DIFFER);

  const std::vector<BandInfo>& bands = source.format().layout.bands;
  const std::size_t rows = precinct_rows(source.format().header);
  std::vector<BandComparison> comparisons(bands.size());
  for (std::size_t row = 0; row < rows; ++row) {
    // Both readers advance before the row is tested, because skipped precincts must still be
    // consumed to keep the two in step.
    const PrecinctBands &before = source.next(), &after = encoded.next();
    // Keeps the middle four tenths of the rows, in integer arithmetic: of 68 rows, those from 20
    // to 46 are counted.
    if (row < 3 * rows / 10 || row >= 7 * rows / 10) continue;
    for (std::size_t i = 0; i < bands.size(); ++i) comparisons[i].add(before[i], after[i]);
  }

  print_line(
      "band comp local | gtli src enc | energy enc/src | bias (enc-src)/src_rms | err_rms/src_rms | zeroed%");
  for (std::size_t i = 0; i < bands.size(); ++i) {
    print_line(
        fmt::format("{:>4} {:>4} {:>5} | {}", i, bands[i].component, bands[i].band, comparisons[i].text()));
  }
  return 0;
}

}  // namespace vl
