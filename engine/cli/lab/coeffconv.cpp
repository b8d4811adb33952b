// coeffconv FILE N Q R: N frames changed from N-RAW to R3D NE levels both ways, through the picture
// ("shipping") and on the coefficients, and each held against the exact change.
#include <fmt/format.h>

#include <numbers>

#include "base/stopwatch.h"
#include "cli/lab/commands.h"
#include "cli/lab/frames.h"
#include "cli/lab/tally.h"
#include "cli/output.h"
#include "codec/band_samples.h"
#include "codec/encoder.h"
#include "movie/samples.h"
#include "resize/resize_frame.h"

namespace vl {
namespace {

// The one change that both methods make and that the exact map is computed from; its black level
// is the default of LevelGain.
constexpr LevelGain CHANGE{.gain = std::numbers::sqrt2};

// In floating point, where the engine's own conversion works in Q16.
void convert_band(const BandCoefficients& source, std::int32_t q16_offset, BandCoefficients& converted) {
  std::vector<std::int32_t> values(source.coefficients(0).size());
  for (std::size_t row = 0; row < source.lines(); ++row) {
    dequantize_band(source, row, 0, values);
    for (std::int32_t& value : values) {
      // The offset is in units of 1/65536. With an offset of 32768 and a value of 100 this is 0.5
      // + 141.42, which rounds to 142.
      value = std::round(q16_offset / 65536.0 + CHANGE.gain * value);
      // Stops here because a larger magnitude would not fit the bits that the mask allows.
      if (std::abs(value) > MAGNITUDE_MASK) {
        throw Error("Reconstructed coefficient exceeds supported magnitude precision");
      }
    }
    quantize_coefficients(values, 0, converted, row);
  }
}

// Converts a frame precinct by precinct on its coefficients, without decoding it to a picture. The
// offsets are taken by value because they are resized here.
Bytes recode_frame(ByteView codestream, std::vector<std::int32_t> offsets, QuantPair pair) {
  PrecinctReader reader;
  reader.start(codestream);
  const StreamFormat& format = reader.format();
  // Gives each band an entry to index; added ones are 0 and so shift nothing.
  offsets.resize(format.layout.bands.size());
  PrecinctBands converted;
  shape_bands(converted, format.layout);

  Bytes out;
  // The index is ignored because the reader keeps its own position. It must therefore be called
  // once per precinct, in stream order.
  const auto append_precinct = [&](std::size_t) {
    const PrecinctBands& source = reader.next();
    for (std::size_t i = 0; i < source.size(); ++i) convert_band(source[i], offsets[i], converted[i]);
    encode_precinct(converted, format, pair, Quantizer::UNIFORM, out);
  };
  write_codestream({to_bytes(codestream.first(format.header.slice_offset)), format}, append_precinct, out);
  return out;
}

using PlaneTallies = std::array<Tally, PLANE_COUNT>;

// Sample by sample, a - map(b).
void add_differences(const BayerPlanes& a, const BayerPlanes& b, PlaneTallies& tallies, const auto& map) {
  for (std::size_t plane = 0; plane < PLANE_COUNT; ++plane) {
    // The length comes from a, so b's planes must be at least as long.
    for (std::size_t i = 0; i < a.planes[plane].size(); ++i) {
      tallies[plane].add(a.planes[plane][i] - map(static_cast<double>(b.planes[plane][i])));
    }
  }
}

// What one way of converting has cost and how exact it has been.
struct Method {
  Tally milliseconds;
  std::uint64_t bytes = 0;
  PlaneTallies errors;

  // The source planes are decoded by the caller, so that both methods are held against the same
  // reference. The planes returned let the caller compare the methods with each other.
  BayerPlanes run(const std::function<Bytes()>& convert, const BayerPlanes& source) {
    const Stopwatch clock;
    const Bytes encoded = convert();
    // Read before the result is decoded, so only the conversion is timed.
    milliseconds.add(clock.seconds() * 1000);
    bytes += encoded.size();
    BayerPlanes planes = decode_bayer_planes(encoded);
    // The exact map scales the distance from black and leaves black in place: a level 100 above
    // black should end about 141.42 above it.
    add_differences(planes, source, errors,
                    [](double level) { return (level - CHANGE.black) * CHANGE.gain + CHANGE.black; });
    return planes;
  }
};

void print_comparison(const Method& shipping, const Method& coefficient, const PlaneTallies& between) {
  const double shipping_ms = shipping.milliseconds.mean(), coefficient_ms = coefficient.milliseconds.mean();
  // The factor is shipping time over coefficient time, so 300 ms against 100 ms gives 3.00x and
  // values above 1 favour the coefficient method.
  print_line(fmt::format("time per frame (1 thread): shipping {:.0f} ms, coefficient {:.0f} ms ({:.2f}x)",
                         shipping_ms, coefficient_ms, shipping_ms / coefficient_ms));
  print_line(fmt::format("bytes: shipping {} coefficient {} ({:+.2f}%)", shipping.bytes, coefficient.bytes,
                         (static_cast<double>(coefficient.bytes) / shipping.bytes - 1) * 100));
  for (std::size_t plane = 0; plane < PLANE_COUNT; ++plane) {
    print_line(fmt::format(
        "{:>2}: rms vs exact map: shipping {:.2f}  coefficient {:.2f}   rms between the two {:.2f}",
        PLANE_NAMES[plane], shipping.errors[plane].rms(), coefficient.errors[plane].rms(),
        between[plane].rms()));
  }
}

}  // namespace

int run_coeffconv(const Args& args) {
  // An argument that isn't a valid number falls back to 4 frames, Q 4 or R 11. It must still be
  // present, as indexing the arguments is bounds-checked.
  const std::uint64_t count = parse_number<std::uint64_t>(args[2]).value_or(4);
  const QuantPair pair{parse_number<std::uint8_t>(args[3]).value_or(4),
                       parse_number<std::uint8_t>(args[4]).value_or(11)};
  const VideoSamples samples(args[1]);
  const ResizeSettings settings{.remap = std::make_shared<RemapTables>(gain_remap_tables(CHANGE))};
  // Measured once, on the first frame, and reused for all the frames compared.
  const auto offsets = measure_constant_response(codestream_of(samples.read(0)), CHANGE);
  auto shown = offsets;
  // Zeros are dropped only from the printed copy. The original keeps them, because recode_frame
  // finds a band's offset by its index.
  std::erase(shown, 0);
  print_line(fmt::format("offsets (non-zero bands): [{}]", fmt::join(shown, ", ")));

  Method shipping, coefficient;
  PlaneTallies between;
  for (std::uint64_t i = 0; i < count; ++i) {
    // Spreads the frames evenly over the clip: 4 of 100 gives 0, 25, 50 and 75. Asking for more
    // frames than there are repeats some, as 4 of 2 gives 0, 0, 1 and 1.
    const Bytes sample = samples.read(i * samples.count() / count);
    const ByteView frame = codestream_of(sample);
    const BayerPlanes source = decode_bayer_planes(frame);
    const BayerPlanes shipped = shipping.run([&] { return resize_frame(frame, settings, pair); }, source);
    const BayerPlanes recoded = coefficient.run([&] { return recode_frame(frame, offsets, pair); }, source);
    // Both results already have the new levels, so they are compared without a map.
    add_differences(shipped, recoded, between, std::identity());
  }
  print_comparison(shipping, coefficient, between);
  return 0;
}

}  // namespace vl
