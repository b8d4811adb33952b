/*
 * Works out which source samples make up each target sample of each plane, and with what weights.
 * An AxisGeometry gives the sizes, scale and margin of one axis; from these each target sample
 * gets a centre in the source and a window around it, and normalised_taps turns the window into a
 * TapList. The weights come either from the two tabulated families, blended by AxisKernel, or from
 * a Gaussian. pack_axis_taps then lays the lists of one axis out as flat arrays of equal stride.
 */
#include "resize/taps.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "base/text.h"

namespace vl {
namespace {

// One axis of a resize, in plane samples.
struct AxisGeometry {
  std::size_t source_count, target_count;
  double scale;
  double margin;  // in photosites

  AxisGeometry(const ResizeGrid& grid, PlaneSize source, PlaneSize target, Axis axis)
      : source_count(axis == Axis::X ? source.width : source.height),
        target_count(axis == Axis::X ? target.width : target.height),
        scale(axis == Axis::X ? grid.scale_x() : grid.scale_y()),
        margin(static_cast<double>(axis == Axis::X ? grid.margin_x : grid.margin_y)) {}

  double last_source() const { return static_cast<double>(source_count) - 1; }
};

// The two families' rows, stretched to the scale, blended, and centred on a shift that grows with the scale.
class AxisKernel {
 public:
  // Sets the blend and the support once, so that value_at only has to sum over the components that
  // count.
  AxisKernel(std::size_t plane, Axis axis, double scale) : scale_(scale) {
    constexpr double NEGLIGIBLE = 1e-9;
    const double share = share_of_a(scale);
    const Component a(kernel_family_a(), plane, axis, share), b(kernel_family_b(), plane, axis, 1 - share);
    const double slope = (a.centroid - b.centroid) / (a.family.factor - b.family.factor);
    // The shift lies on the straight line through the two families' centroids, taken as a function
    // of their factors. At a scale equal to a family's factor it is that family's own centroid, so
    // value_at then reads the family's table at the plain offset. The two factors must differ.
    shift_ = b.centroid + (scale - b.family.factor) * slope;
    for (const Component& component : {a, b}) {
      // A family with next to no share is dropped, so that it neither costs time nor widens the
      // support.
      if (component.weight <= NEGLIGIBLE) continue;
      components_.push_back(component);
      lo_ = std::min(lo_, offset_of(component, component.family.x0));
      hi_ = std::max(hi_, offset_of(component, component.family.last_abscissa()));
    }
  }

  // The support, as offsets from a target sample's centre.
  double lo() const { return lo_; }
  double hi() const { return hi_; }

  double value_at(double offset) const {
    double sum = 0;
    for (const auto& [family, row, weight, centroid] : components_) {
      // The inverse of offset_of; the two must change together. Multiplying by factor / scale
      // below makes up for the stretching, so a wider kernel is lower and keeps its area.
      const double x = centroid + (offset - shift_) * family.factor / scale_;
      sum += weight * family.factor / scale_ * family.value_at(row, x);
    }
    return sum;
  }

 private:
  struct Component {
    const KernelFamily& family;
    // Has to stay ahead of the centroid, whose initialiser reads it.
    const std::vector<float>& row;
    double weight, centroid;

    Component(const KernelFamily& family, std::size_t plane, Axis axis, double weight)
        : family(family), row(family.row(plane, axis)), weight(weight), centroid(family.centroid(row)) {}
  };

  double offset_of(const Component& component, double abscissa) const {
    return shift_ + scale_ * (abscissa - component.centroid) / component.family.factor;
  }

  std::vector<Component> components_;
  double scale_, shift_;
  // Starts as an empty interval, which the first component replaces. The upper end is initialised
  // from the lower one, so their order matters.
  double lo_ = std::numeric_limits<double>::infinity(), hi_ = -lo_;
};

// The source samples that one target sample is made of.
struct Window {
  double centre, first, last;
};

// The values of kernel(distance from the centre) over the part of the window inside the source, scaled to a
// sum of 1 unless their sum is within `smallest_sum` of 0.
template <typename Kernel>
TapList normalised_taps(const AxisGeometry& geometry, Window window, double smallest_sum, Kernel kernel) {
  // Both ends are whole numbers, so stepping by 1 lands on samples. A window wholly outside the
  // source gives first > last and no values at all.
  const double first = std::max(window.first, 0.0), last = std::min(window.last, geometry.last_source());
  std::vector<double> values;
  for (double position = first; position <= last; ++position) {
    values.push_back(kernel(position - window.centre));
  }
  // Summed after clipping to the source, so a target sample near an edge keeps its full brightness
  // although part of its window is missing.
  const double sum = std::accumulate(values.begin(), values.end(), 0.0);
  std::vector<float> weights;
  for (const double value : values) {
    weights.push_back(static_cast<float>(std::abs(sum) > smallest_sum ? value / sum : value));
  }
  // This is false for an empty list too, which then gets the single nearest sample with a weight
  // of 1.
  if (std::ranges::any_of(weights, [](float weight) { return weight > 0; })) {
    return {static_cast<std::size_t>(first), std::move(weights)};
  }
  // The margins are scaled too, so their outer samples can lie beyond the kernel's reach of the source.
  return {static_cast<std::size_t>(std::clamp(std::round(window.centre), 0.0, geometry.last_source())), {1}};
}

std::vector<TapList> plane_axis_kernel(const AxisGeometry& geometry, const AxisKernel& kernel) {
  constexpr double SMALLEST_SUM = 1e-12;
  const auto value_at = [&](double distance) { return kernel.value_at(distance); };
  const double corner = geometry.margin / 2;  // of the active picture, which stays in place
  std::vector<TapList> lists;
  for (std::size_t i = 0; i < geometry.target_count; ++i) {
    // Scales distances from the corner, measured between sample centres, hence the halves. With a
    // margin of 8 photosites the corner is 4; at a scale of 2, target sample 4 is centred on 4 +
    // (0.5 * 2 - 0.5) = 4.5, between source samples 4 and 5, and target sample 0 on -3.5, outside
    // the source.
    const double centre = corner + ((static_cast<double>(i) - corner + 0.5) * geometry.scale - 0.5);
    // Rounds inwards, so the kernel is asked only for offsets within its support.
    const Window window{centre, std::ceil(centre + kernel.lo()), std::floor(centre + kernel.hi())};
    lists.push_back(normalised_taps(geometry, window, SMALLEST_SUM, value_at));
  }
  return lists;
}

// `offset` is where the plane's samples are taken to lie in their cells, in photosites.
std::vector<TapList> gaussian_axis_weights(const AxisGeometry& geometry, double offset,
                                           double relative_sigma) {
  const double sigma = relative_sigma * geometry.scale, margin = geometry.margin;
  // In plane samples. The lower limit of 1 keeps the neighbours of the centre in the window
  // however narrow the Gaussian is.
  const double radius = std::fmax(3.5 * sigma, 1);
  const auto gaussian = [&](double distance) {
    return std::exp(-(distance / sigma) * (distance / sigma) / 2);
  };
  std::vector<TapList> lists;
  for (std::size_t i = 0; i < geometry.target_count; ++i) {
    const double photosite = 2 * static_cast<double>(i) + offset;
    // Maps in photosites, then goes back to plane samples, which are two photosites apart. At a
    // scale of 1 it gives i whatever the offset. With a margin of 8, a scale of 2 and no offset, i
    // = 4 gives (0.5 * 2 - 0.5 + 8) / 2 = 4.25.
    const double centre = ((photosite - margin + 0.5) * geometry.scale - 0.5 + margin - offset) / 2;
    const Window window{centre, std::floor(centre - radius), std::ceil(centre + radius)};
    lists.push_back(normalised_taps(geometry, window, 0, gaussian));
  }
  return lists;
}

}  // namespace

FrameTaps plane_kernel_pairs(const ResizeGrid& grid, PlaneSize source, PlaneSize target) {
  const AxisGeometry x(grid, source, target, Axis::X), y(grid, source, target, Axis::Y);
  FrameTaps taps;
  for (std::size_t plane = 0; plane < PLANE_COUNT; ++plane) {
    taps[plane] = {plane_axis_kernel(x, {plane, Axis::X, x.scale}),
                   plane_axis_kernel(y, {plane, Axis::Y, y.scale})};
  }
  return taps;
}

FrameTaps gaussian_resize_weights(const ResizeGrid& grid, PlaneSize source, PlaneSize target) {
  constexpr double GAUSS_PLANE_OFFSETS[PLANE_COUNT] = {0, 0.71, -0.24, 0.76};  // along x; along y all are 0
  // Both widths are relative to the scale: 0.45 at a scale of 2 is a sigma of 0.9 plane samples.
  const double sigma_x = env_number<double>("VL_GSX").value_or(0.45);
  const double sigma_y = env_number<double>("VL_GSY").value_or(0.4);
  const AxisGeometry x(grid, source, target, Axis::X), y(grid, source, target, Axis::Y);
  FrameTaps taps;
  for (std::size_t plane = 0; plane < PLANE_COUNT; ++plane) {
    taps[plane] = {gaussian_axis_weights(x, GAUSS_PLANE_OFFSETS[plane], sigma_x),
                   gaussian_axis_weights(y, 0, sigma_y)};
  }
  return taps;
}

// Takes the count from the first plane, so all planes must have equally many lists. The longest
// list of any plane sets the stride.
PackedTaps pack_axis_taps(const FrameTaps& taps, Axis axis) {
  PackedTaps packed{.count = taps.front().along(axis).size()};
  for (const PlaneTaps& plane : taps) {
    for (const TapList& list : plane.along(axis)) packed.taps = std::max(packed.taps, list.weights.size());
  }
  for (const PlaneTaps& plane : taps) {
    for (const TapList& list : plane.along(axis)) {
      packed.lo.push_back(static_cast<std::int32_t>(list.start));
      packed.weights.insert(packed.weights.end(), list.weights.begin(), list.weights.end());
      // Pads the list just added: with a stride of 5, a first list of 3 weights gets 2 zeros. Near
      // the far edge, start plus stride can therefore pass the end of the source, though only with
      // zero weights.
      packed.weights.resize(packed.lo.size() * packed.taps);
    }
  }
  return packed;
}

}  // namespace vl
