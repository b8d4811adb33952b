/*
 * Turns Bayer planes into a codestream of about a wanted size. record_planes() pulls rows through
 * the colour and wavelet transforms a precinct at a time, counts its code groups in a SizeModel,
 * picks the finest pair whose estimate fits the share of bytes left, and hands the signed
 * coefficients to a CodestreamWriter. What the writer really took feeds back into the next choice,
 * so precincts pass in order. film_codestream() does this for a rendered scene.
 */
#include "camera/film.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "codec/quant_setting.h"
#include "planes/forward_transform.h"
#include "planes/star_tetrix.h"

namespace camera {
namespace {

// The geometry of `format`, as the engine's transform wants it.
vl::StreamFormat stream_format(const Format& format) {
  vl::CodestreamHeader header;
  for (const int levels : format.levels) {
    vl::ComponentInfo& component = header.components.emplace_back();
    component.Nlx = static_cast<std::uint8_t>(std::max(levels, 0));
    component.Nly = levels != UNDECOMPOSED;
  }
  // Just the number of weights is set here; the choice of a pair reads the bands' own weights in
  // SizeModel.
  header.weights.resize(bands_of(format).size());
  header.Wf = static_cast<std::uint16_t>(format.width);
  header.Hf = static_cast<std::uint16_t>(format.height);
  header.Ng = vl::GROUP_SIZE;
  header.Ss = static_cast<std::uint8_t>(format.significance_group);
  header.Fq = static_cast<std::uint8_t>(format.fraction_bits);
  header.Nly = 1;
  return {header, vl::build_packet_layout(header)};
}

// Estimates a precinct's size at any pair from how many of each band's code groups have each GCLI.
class SizeModel {
 public:
  SizeModel(const std::vector<Band>& bands, const vl::PrecinctBands& precinct) {
    for (std::size_t i = 0; i < bands.size(); ++i) {
      Census& census = bands_.emplace_back();
      census.weight.gain = static_cast<std::uint8_t>(bands[i].weight.gain);
      census.weight.priority = static_cast<std::uint8_t>(bands[i].weight.priority);
      for (std::size_t line = 0; line < precinct[i].lines(); ++line) {
        for (const std::uint8_t gcli : precinct[i].gclis(line)) ++census.groups[gcli];
      }
    }
  }

  double bytes_at(vl::QuantPair pair) const {
    constexpr double EMPTY_BITS = 1.2, FIRST_PLANE_BITS = 8, PLANE_BITS = 5.2;
    double bits = 0;
    for (const Census& census : bands_) {
      const int level = vl::truncation_level(census.weight, pair);
      for (int gcli = 0; gcli < std::ssize(census.groups); ++gcli) {
        // A group of GCLI 5 at level 3 counts as 8 + 5.2 = 13.2 bits, and one at or below the
        // level as 1.2.
        bits += census.groups[gcli] *
                (gcli > level ? FIRST_PLANE_BITS + PLANE_BITS * (gcli - level - 1) : EMPTY_BITS);
      }
    }
    return bits / 8;
  }

  vl::QuantPair finest_within(double bytes) const {
    constexpr int REFINEMENTS = 25, STEPS = (vl::MAX_LEVEL + 1) * REFINEMENTS;
    // Step 0 is Q0 R24, the finest; step 90 is Q3 R9, as 90 = 3 * 25 + 15.
    const auto pair_of = [](int step) {
      return vl::QuantPair{static_cast<std::uint8_t>(step / REFINEMENTS),
                           static_cast<std::uint8_t>(REFINEMENTS - 1 - step % REFINEMENTS)};
    };
    int fine = 0, coarse = STEPS - 1;
    // Finds the smallest step that fits, relying on estimates that do not grow with the step. If
    // none fits, it ends on the coarsest.
    while (fine < coarse) {
      const int middle = (fine + coarse) / 2;
      if (bytes_at(pair_of(middle)) <= bytes) {
        coarse = middle;
      } else {
        fine = middle + 1;
      }
    }
    return pair_of(fine);
  }

 private:
  struct Census {
    vl::BandWeight weight;
    std::array<int, vl::MAX_LEVEL + 1> groups{};
  };

  std::vector<Census> bands_;
};

Precinct signed_precinct(const vl::PrecinctBands& bands, vl::QuantPair pair) {
  Precinct precinct{.q = pair.q, .r = pair.r};
  for (const vl::BandCoefficients& band : bands) {
    const std::size_t width = band.coefficients(0).size();
    auto& values = precinct.bands.emplace_back(band.lines() * width);
    for (std::size_t line = 0; line < band.lines(); ++line) {
      std::ranges::transform(band.coefficients(line), &values[line * width], vl::signed_value);
    }
  }
  return precinct;
}

// Only the coarse bands, which are narrow, get a gain. Pictures are then as grainy as Q3 R12 allows.
Format picture_format(std::size_t width, std::size_t height) {
  constexpr int GAINS[] = {3, 2, 2, 1, 1, 0, 0, 0};
  Format format{.width = static_cast<int>(width), .height = static_cast<int>(height)};
  // The range is built once, while the weights are still empty, so the priorities come from the
  // usual table and the pushes do not disturb the loop.
  for (const Band& band : bands_of(format)) {
    format.weights.push_back({band.lines == 1 ? GAINS[band.index] : 0, band.weight.priority});
  }
  return format;
}

}  // namespace

std::size_t frame_bytes(std::size_t width, std::size_t height, double rate) {
  constexpr double WIDTH_4K = 4032, SHARE_PER_OCTAVE = 0.4;
  // A width of 2016 is one octave down and gets 1.4 times the rate; from 4032 up nothing is added.
  const double octaves = std::max(std::log2(WIDTH_4K / static_cast<double>(width)), 0.0);
  return static_cast<std::size_t>(static_cast<double>(width * height) * rate *
                                  (1 + SHARE_PER_OCTAVE * octaves) / 8);
}

vl::Bytes record_planes(const vl::BayerPlanes& planes, const Format& format, std::size_t target_bytes,
                        const Syntax& syntax, std::uint32_t seed) {
  const std::vector<Band> bands = bands_of(format);
  const vl::RowSource rows = planes.row_source();
  vl::StarTetrix colour;
  vl::ForwardTransform transform;
  transform.start(stream_format(format), [&] { return colour.bayer_to_components(rows()); });

  CodestreamWriter writer(format, syntax, seed);
  double surplus = 0;  // what recent precincts took beyond their estimates, headers included
  for (int left = precinct_count(format); left > 0; --left) {
    const vl::PrecinctBands& precinct = transform.next_precinct();
    const SizeModel model(bands, precinct);
    const auto written = static_cast<double>(writer.size());
    // The headers already written count against the target, and a budget below zero ends at the
    // coarsest pair.
    const vl::QuantPair pair =
        model.finest_within((static_cast<double>(target_bytes) - written) / left - surplus);
    writer.add(signed_precinct(precinct, pair));
    // A running mean: after one precinct 40 bytes over its estimate the next budget is 10 lower,
    // after a second such one 17.5.
    surplus += (static_cast<double>(writer.size()) - written - model.bytes_at(pair) - surplus) / 4;
  }
  return writer.finish();
}

vl::Bytes film_codestream(const Scene& scene, const Sensor& sensor, std::size_t width, std::size_t height,
                          std::size_t frame, std::size_t target_bytes) {
  // Seed 0 would act as 1 in this engine, so the added 1 keeps the first two frames' choices
  // apart.
  return record_planes(film_scene(scene, sensor, width, height, frame), picture_format(width, height),
                       target_bytes, {}, static_cast<std::uint32_t>(frame + 1));
}

}  // namespace camera
