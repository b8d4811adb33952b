/*
 * Scores a decoded frame against its source, region by region, from streamed rows. The constructor
 * keeps the source's green and a mask of regions, then takes the noise level and the shadows'
 * chroma sums from the finished mask. measure() streams the decoded frame through a window of a
 * few rows, gathers sums for each region and turns them into gains, streak, error and tint. It
 * changes no member, so one reference can serve many decoded frames.
 */
#include "plan/metrics.h"

#include "preview/sampling.h"
#include "preview/white_level.h"

namespace vl {
namespace {

// Sizes are unsigned, so height - BORDER and width - REACH rely on this minimum to stay above
// zero.
constexpr std::size_t LEAST_SIDE = 8;
constexpr std::size_t BORDER = 2;
// How far to the right and below a pixel the streak sums reach.
constexpr std::size_t REACH = 4;
constexpr std::size_t TONE_SAMPLE_STEP = 7, LEAST_TONE_SAMPLES = 100;
constexpr std::size_t NOISE_SAMPLE_STEP = 3;
// The median distance between two samples of a normal distribution, in standard deviations.
constexpr double MEDIAN_GRADIENT_PER_SIGMA = 0.9538870478206527;

// Takes a value at the first shadow pixel of a picture and at every `step`th after it.
class ShadowSampler {
 public:
  ShadowSampler(PlaneSize size, std::size_t step) : step_(step), columns_(size.width + PICK_SLACK) {
    taken_.reserve(size.width * size.height / step);
  }

  // The step counts shadow pixels, not columns, so the phase is carried from row to row. With a
  // step of 7 and 10 shadow pixels in the first row, it takes numbers 0 and 7, stops at 14 and
  // leaves skip_ at 4, where the next row begins. A row with no more pixels than skip_ only lowers
  // it.
  template <typename Value>
  void add_row(RegionRow regions, Value value_at) {
    const std::size_t count = find_shadows(regions, columns_.data());
    std::size_t i = skip_;
    for (; i < count; i += step_) taken_.push_back(value_at(columns_[i]));
    skip_ = i - count;
  }

  std::vector<float>& taken() { return taken_; }

 private:
  std::size_t step_, skip_ = 0;
  std::vector<std::int32_t> columns_;
  std::vector<float> taken_;
};

// The last few rows of a plane that is being streamed.
class RowRing {
 public:
  explicit RowRing(std::size_t width) : width_(width), values_(ROWS * width) {}

  float* operator[](std::size_t y) { return &values_[y % ROWS * width_]; }

 private:
  // Measuring row y needs the greens of y - 1 to y + 1 and the errors of y to y + 4, six rows in
  // all. Row y + 4 takes the slot of y - 2, which is no longer needed.
  static constexpr std::size_t ROWS = REACH + 2;

  std::size_t width_;
  std::vector<float> values_;
};

}  // namespace

FidelityReference::FidelityReference(PlaneSize size, const std::function<RowSource()>& source_rows)
    : size_(size) {
  const auto white = read_green_and_white(source_rows());
  if (size_.width < LEAST_SIDE || size_.height < LEAST_SIDE) return;
  // This fills the whole mask, so it has to come before the clipped pixels are marked in it.
  mask_border();
  if (white) mask_clipped(source_rows(), clip_threshold(white));
  measurable_ = assign_regions();
  if (!measurable_) return;

  // From here on SHADOWS means the darkest third and no longer every usable pixel, so noise and
  // chroma must wait for assign_regions().
  noise_ = shadow_noise();
  const RowSource source = source_rows();
  for (std::size_t y = 0; y < size_.height; ++y) add_shadow_chroma(source(), region_row(y), shadow_chroma_);
}

std::optional<std::int32_t> FidelityReference::read_green_and_white(const RowSource& source) {
  resize_for_overwrite(green_, size_.width * size_.height);
  WhiteLevelMeter white(size_);
  for (std::size_t y = 0; y < size_.height; ++y) {
    const PlaneRows rows = source();
    mix_greens(rows, &green_[y * size_.width]);
    white.add_row(rows);
  }
  return white.estimate();
}

// Until the regions are assigned, every usable pixel counts among the shadows.
void FidelityReference::mask_border() {
  const auto [width, height] = size_;
  resize_for_overwrite(regions_, width * height);
  std::ranges::fill(regions_, UNUSABLE);
  for (std::size_t y = BORDER; y < height - BORDER; ++y) {
    std::fill_n(&regions_[y * width + BORDER], width - 2 * BORDER, std::uint8_t{SHADOWS});
  }
}

void FidelityReference::mask_clipped(const RowSource& source, std::int32_t threshold) {
  const auto [width, height] = size_;
  std::vector<std::int32_t> columns(width + PICK_SLACK);
  for (std::size_t y = 0; y < height; ++y) {
    const std::size_t count = find_clipped(source(), threshold, columns.data());
    for (const std::size_t x : std::span(columns).first(count)) {
      // The outermost pixels have only the border for neighbours.
      if (x == 0 || y == 0 || x + 1 == width || y + 1 == height) continue;
      for (const std::size_t row : {y - 1, y, y + 1}) {
        std::fill_n(&regions_[row * width + x - 1], 3, UNUSABLE);
      }
    }
  }
}

// Splits the usable pixels into thirds by their 3 × 3 means. False when there are too few.
bool FidelityReference::assign_regions() {
  std::vector<float> means(size_.width);
  ShadowSampler sampler(size_, TONE_SAMPLE_STEP);
  for (std::size_t y = BORDER; y < size_.height - BORDER; ++y) {
    box_mean_row(green_rows_around(y), means);
    // Every usable pixel still counts as a shadow, so this samples the whole tonal range. The pass
    // must end before classify_row begins to rewrite the mask.
    sampler.add_row(region_row(y), [&](std::size_t x) { return means[x]; });
  }
  std::vector<float>& tones = sampler.taken();
  if (tones.size() < LEAST_TONE_SAMPLES) return false;
  // With 300 samples, the values of rank 100 and 200 become the bounds.
  const float mids = value_of_rank(tones, tones.size() / 3),
              highlights = value_of_rank(tones, 2 * tones.size() / 3);

  for (std::size_t y = BORDER; y < size_.height - BORDER; ++y) {
    box_mean_row(green_rows_around(y), means);
    classify_row(means.data(), mids, highlights, {&regions_[y * size_.width], size_.width}, counts_);
  }
  return true;
}

double FidelityReference::shadow_noise() const {
  ShadowSampler gradients(size_, NOISE_SAMPLE_STEP);
  for (std::size_t y = BORDER; y < size_.height - BORDER; ++y) {
    gradients.add_row(region_row(y),
                      [green = green_row(y)](std::size_t x) { return std::abs(green[x] - green[x - 1]); });
  }
  // A median difference of 4.77 between neighbours gives a noise of about 5. The floor of 1 keeps
  // region_score() from dividing by almost nothing when the shadows are flat.
  return std::max(median(gradients.taken()) / MEDIAN_GRADIENT_PER_SIGMA, 1.0);
}

FidelityScore FidelityReference::measure(PlaneSize size, const RowSource& decoded) const {
  if (!measurable_ || size != size_) {
    for (std::size_t y = 0; y < size.height; ++y) decoded();
    return {};
  }
  const std::size_t width = size.width, height = size.height;
  RowRing green(width), errors(width);
  std::vector<float> source_mean(width), decoded_mean(width);
  const std::vector<float> no_errors(width);
  std::array<RegionSums, REGION_COUNT> sums;
  ChromaSums shadow_chroma;

  for (std::size_t y = BORDER, taken = 0; y < height - BORDER; ++y) {
    // The first turn, at y = 2, reads rows 0 to 6; later turns read one row each until the frame
    // ends, so the border rows are taken too.
    for (; taken <= y + REACH && taken < height; ++taken) {
      const PlaneRows rows = decoded();
      mix_greens(rows, green[taken]);
      subtract_rows(green[taken], green_row(taken), {errors[taken], width});
      add_shadow_chroma(rows, region_row(taken), shadow_chroma);
    }
    box_mean_row(green_rows_around(y), source_mean);
    box_mean_row({green[y - 1], green[y], green[y + 1]}, decoded_mean);
    // In the last two measured rows both vertical streak products are formed with zeros and add
    // nothing.
    const bool has_rows_below = y + REACH < height;
    // The regions stop 4 pixels early so that the error 4 pixels to the right still lies within
    // the row.
    const MetricRows rows = {.source = {source_mean.data(), green_row(y), green_row(y + 1)},
                             .decoded = {decoded_mean.data(), green[y], green[y + 1]},
                             .error = errors[y],
                             .error_2_below = has_rows_below ? errors[y + 2] : no_errors.data(),
                             .error_4_below = has_rows_below ? errors[y + 4] : no_errors.data(),
                             .regions = region_row(y).first(width - REACH)};
    for (const Region region : REGIONS) add_region_sums(rows, region, sums[region]);
  }
  return {{region_score(sums[SHADOWS], SHADOWS), region_score(sums[MIDS], MIDS),
           region_score(sums[HIGHLIGHTS], HIGHLIGHTS)},
          shadow_tint(shadow_chroma),
          noise_};
}

RegionScore FidelityReference::region_score(const RegionSums& sums, Region region) const {
  const std::uint64_t count = counts_[region];
  // The strongest of the four error products, relative to the squared error, is the streak; the
  // 1e-9 makes a flawless copy score 0 instead of 0 / 0. A squared error of 40000 over 100 pixels
  // is an rms of 20, which at a noise of 5 scores 4.
  return {.detail = sums.detail.gain(),
          .dx = sums.dx.gain(),
          .dy = sums.dy.gain(),
          .streak = std::ranges::max(sums.streaks) / std::max(sums.error, 1e-9),
          .error = std::sqrt(sums.error / static_cast<double>(std::max<std::uint64_t>(count, 1))) / noise_,
          .count = count};
}

// The length of the mean shift of red and blue against green.
double FidelityReference::shadow_tint(const ChromaSums& decoded) const {
  // Both sums were taken through the same mask, so one count serves both. Mean shifts of 3 in red
  // and 4 in blue give 5.
  const auto count = static_cast<double>(std::max<std::uint64_t>(counts_[SHADOWS], 1));
  const double red = (decoded.red - shadow_chroma_.red) / count,
               blue = (decoded.blue - shadow_chroma_.blue) / count;
  return std::sqrt(red * red + blue * blue);
}

}  // namespace vl
