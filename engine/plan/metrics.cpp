#include "plan/metrics.h"

#include <functional>

#include "preview/sampling.h"
#include "preview/white_level.h"

namespace vl {
namespace {

constexpr std::size_t LEAST_SIDE = 8;
constexpr std::size_t BORDER = 2;
// How far to the right and below a pixel the streak sums reach.
constexpr std::size_t REACH = 4;
constexpr std::size_t TONE_SAMPLE_STEP = 7, LEAST_TONE_SAMPLES = 100;
constexpr std::size_t NOISE_SAMPLE_STEP = 3;
// The median distance between two samples of a normal distribution, in standard deviations.
constexpr double MEDIAN_GRADIENT_PER_SIGMA = 0.9538870478206527;

// Collects the first of the values that count and every `step`th after it. It does not branch on whether
// one counts, which is all but random in a noisy picture.
class EveryNth {
 public:
  explicit EveryNth(std::size_t step) : step_(step) {}

  template <typename Value, typename Counts>
  void add_row(std::size_t begin, std::size_t end, Value value, Counts counts) {
    row_.resize(end);
    std::size_t count = 0;
    for (std::size_t x = begin; x < end; ++x) {
      row_[count] = value(x);
      count += counts(x);
    }
    for (; next_ < count; next_ += step_) taken_.push_back(row_[next_]);
    next_ -= count;
  }

  std::vector<float>& taken() { return taken_; }

 private:
  std::size_t step_, next_ = 0;
  std::vector<float> row_, taken_;
};

// The last few rows of a plane that is being streamed.
class RowRing {
 public:
  explicit RowRing(std::size_t width) : width_(width), values_(ROWS * width) {}

  float* operator[](std::size_t y) { return &values_[y % ROWS * width_]; }

 private:
  static constexpr std::size_t ROWS = REACH + 2;

  std::size_t width_;
  std::vector<float> values_;
};

RegionScore region_score(const RegionSums& sums, std::uint64_t count, double noise) {
  return {.detail = sums.detail.gain(),
          .dx = sums.dx.gain(),
          .dy = sums.dy.gain(),
          .streak = std::ranges::max(sums.streaks) / std::max(sums.error, 1e-9),
          .error = std::sqrt(sums.error / static_cast<double>(std::max<std::uint64_t>(count, 1))) / noise,
          .count = count};
}

// The length of the mean shift of red and blue against green.
double tint_shift(const ChromaSums& source, const ChromaSums& decoded, std::uint64_t count) {
  if (count == 0) return 0;
  const double red = static_cast<double>(decoded.red - source.red) / static_cast<double>(2 * count);
  const double blue = static_cast<double>(decoded.blue - source.blue) / static_cast<double>(2 * count);
  return std::sqrt(red * red + blue * blue);
}

}  // namespace

FidelityReference::FidelityReference(const BayerPlanes& source) : size_(source.size()) {
  if (size_.width < LEAST_SIDE || size_.height < LEAST_SIDE) return;
  green_.resize(size_.width * size_.height);
  const RowSource rows = source.row_source();
  for (std::size_t y = 0; y < size_.height; ++y) mix_greens(rows(), &green_[y * size_.width]);

  mask_unusable(source);
  measurable_ = assign_regions();
  if (!measurable_) return;
  noise_ = shadow_noise();
  const RowSource rows_again = source.row_source();
  for (std::size_t y = 0; y < size_.height; ++y)
    add_shadow_chroma(rows_again(), region_row(y), shadow_chroma_);
}

// Leaves every usable pixel in the shadows.
void FidelityReference::mask_unusable(const BayerPlanes& source) {
  const auto [width, height] = size_;
  regions_.assign(width * height, UNUSABLE);
  for (std::size_t y = BORDER; y < height - BORDER; ++y) {
    std::fill_n(&regions_[y * width + BORDER], width - 2 * BORDER, SHADOWS);
  }

  const auto white = estimate_white_level(source);
  if (!white) return;
  const std::int32_t threshold = clip_threshold(white);
  Bytes clipped(width);
  // The outermost pixels have only the border for neighbours.
  for (std::size_t y = 1; y + 1 < height; ++y) {
    std::ranges::fill(clipped, 0);
    for (std::size_t plane = 0; plane < PLANE_COUNT; ++plane) {
      std::ranges::transform(
          source.row(plane, y), clipped, clipped.begin(),
          [=](std::int32_t value, std::uint8_t any) { return any | (value >= threshold); });
    }
    for (auto at = clipped.begin() + 1; (at = std::find(at, clipped.end() - 1, 1)) != clipped.end() - 1;
         ++at) {
      const std::size_t x = at - clipped.begin();
      for (const std::size_t row : {y - 1, y, y + 1})
        std::fill_n(&regions_[row * width + x - 1], 3, UNUSABLE);
    }
  }
}

// Splits the usable pixels into thirds by their 3 × 3 means. False when there are too few.
bool FidelityReference::assign_regions() {
  const auto [width, height] = size_;
  std::vector<float> means(width);
  const auto for_each_row = [&](auto visit) {
    for (std::size_t y = BORDER; y < size_.height - BORDER; ++y) {
      box_mean_row({green_row(y - 1), green_row(y), green_row(y + 1)}, means);
      visit(means.data(), &regions_[y * size_.width]);
    }
  };

  EveryNth sampler(TONE_SAMPLE_STEP);
  for_each_row([&](const float* mean, const std::uint8_t* regions) {
    sampler.add_row(
        0, size_.width, [=](std::size_t x) { return mean[x]; },
        [=](std::size_t x) { return regions[x] != UNUSABLE; });
  });
  std::vector<float>& tones = sampler.taken();
  if (tones.size() < LEAST_TONE_SAMPLES) return false;
  const auto first_mid = tones.begin() + tones.size() / 3, first_high = tones.begin() + 2 * tones.size() / 3;
  std::nth_element(tones.begin(), first_mid, tones.end());
  std::nth_element(first_mid + 1, first_high, tones.end());

  for_each_row([&, mid = *first_mid, high = *first_high](const float* mean, std::uint8_t* regions) {
    const std::span row(regions, size_.width);
    for (std::size_t x = 0; x < row.size(); ++x) {
      row[x] = std::max<std::uint8_t>(row[x], (mean[x] >= mid) + (mean[x] >= high));
    }
    for (std::uint8_t region = 0; region < REGION_COUNT; ++region)
      counts_[region] += std::ranges::count(row, region);
  });
  return true;
}

double FidelityReference::shadow_noise() const {
  EveryNth gradients(NOISE_SAMPLE_STEP);
  for (std::size_t y = BORDER; y < size_.height - BORDER; ++y) {
    gradients.add_row(
        BORDER, size_.width,
        [green = green_row(y)](std::size_t x) { return std::abs(green[x] - green[x - 1]); },
        [regions = region_row(y)](std::size_t x) { return regions[x] == SHADOWS; });
  }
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
  FrameSums sums;
  ChromaSums shadow_chroma;

  std::size_t rows_taken = 0;
  const auto take_rows_to = [&](std::size_t end) {
    for (std::size_t& y = rows_taken; y < std::min(end, height); ++y) {
      const PlaneRows rows = decoded();
      mix_greens(rows, green[y]);
      std::transform(green[y], green[y] + width, green_row(y), errors[y], std::minus());
      add_shadow_chroma(rows, region_row(y), shadow_chroma);
    }
  };
  for (std::size_t y = BORDER; y < height - BORDER; ++y) {
    take_rows_to(y + REACH + 1);
    box_mean_row({green_row(y - 1), green_row(y), green_row(y + 1)}, source_mean);
    box_mean_row({green[y - 1], green[y], green[y + 1]}, decoded_mean);
    const bool rows_below = y + REACH < height;
    add_metric_sums({.source = {source_mean.data(), green_row(y), green_row(y + 1)},
                     .decoded = {decoded_mean.data(), green[y], green[y + 1]},
                     .error = errors[y],
                     .error_2_below = rows_below ? errors[y + 2] : no_errors.data(),
                     .error_4_below = rows_below ? errors[y + 4] : no_errors.data(),
                     .regions = region_row(y)},
                    BORDER, width - REACH, sums);
  }

  FidelityScore score = {.tint = tint_shift(shadow_chroma_, shadow_chroma, counts_[SHADOWS]),
                         .noise = noise_};
  for (std::size_t region = 0; region < REGION_COUNT; ++region) {
    score.regions[region] = region_score(sums[region], counts_[region], noise_);
  }
  return score;
}

FidelityScore measure_fidelity(const BayerPlanes& source, const BayerPlanes& decoded) {
  return FidelityReference(source).measure(decoded.size(), decoded.row_source());
}

}  // namespace vl
