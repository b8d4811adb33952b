/*
 * Holds the engine's plane decoder, forward transform and colour step to the plain loops in
 * namespace plain, running both on synthetic frames or noise and repeating the engine's side on
 * each vector target. Results meet as BayerPlanes, where a largest difference of 0 means equality,
 * or as nested lists of signed coefficients. Other cases record a picture and decode it again, or
 * feed cut, altered and damaged codestreams and compare the error text. A decoder has to be
 * started on a codestream before its size or rows are asked for.
 */
#include <gmock/gmock.h>

#include "camera/film.h"
#include "codec/frames.h"
#include "codec/slices.h"
#include "planes/forward_transform.h"
#include "planes/plain_planes.h"
#include "planes/plane_decoder.h"
#include "support/errors.h"

namespace vl {
namespace {

using camera::UNDECOMPOSED;
using support::error_of;
using support::largest_difference;
using testing::StartsWith;

// Odd and even plane sizes, lines around the vector widths, and every kind of component.
const camera::Format FORMATS[] = {
    {.width = 1030, .height = 26, .slice_height = 3},
    {.width = 256, .height = 24, .slice_height = 1, .separate_signs = false},
    {.width = 46, .height = 20, .levels = {5, 5, 5, 5}, .fraction_bits = 2},
    {.width = 134, .height = 6, .levels = {UNDECOMPOSED, 0, 2, 1}},
    {.width = 70, .height = 10, .levels = {3, UNDECOMPOSED, 3, 3}},
    {.width = 4, .height = 4, .levels = {1, 1, 1, 0}},
};

std::string name_of(const camera::Format& format, const std::string& target) {
  return std::to_string(format.width) + " x " + std::to_string(format.height) + " on " + target;
}

// Reshapes the engine's bands into the nesting of plain::Coefficients, so that one == compares
// precinct count, band count, line lengths and values together. The rows of a band go into one
// list, and a band without lines still leaves an empty list, which keeps the band indices aligned.
plain::Coefficients signed_values(const std::vector<PrecinctBands>& precincts) {
  plain::Coefficients values;
  for (const PrecinctBands& bands : precincts) {
    auto& precinct = values.emplace_back();
    for (const BandCoefficients& band : bands) {
      auto& lines = precinct.emplace_back();
      for (std::size_t row = 0; row < band.lines(); ++row) {
        std::ranges::transform(band.coefficients(row), std::back_inserter(lines), signed_value);
      }
    }
  }
  return values;
}

// Overwrites only the two big-endian sizes in the picture header, in place, so the header then
// contradicts the slices that follow. The codestream must hold a PIH segment, because the result
// of the search is dereferenced at once.
void set_picture_size(Bytes& codestream, std::uint16_t width, std::uint16_t height) {
  std::uint8_t* body = find_segment(codestream, MARKER_PIH)->data();
  store_be(body + 8, width);
  store_be(body + 10, height);
}

// The four components, in stream order, where the Bayer planes would be.
BayerPlanes decode_codestream_planes(ByteView codestream) {
  PlaneDecoder decoder;
  decoder.start(codestream);
  BayerPlanes components;
  components.fill_from(decoder.size(), [&] { return decoder.next_components(); });
  return components;
}

TEST(PlaneDecoder, EveryVectorTargetEqualsTheDefinition) {
  PlaneDecoder decoder;  // one for all, as a worker keeps it
  BayerPlanes planes;
  for (const camera::Format& format : FORMATS) {
    const Bytes codestream = support::frame_of_all_depths(format, 15, 9, 7).bytes;
    const BayerPlanes components = plain::decode_components(codestream);
    const BayerPlanes bayer = plain::components_to_bayer(components);
    support::for_each_vector_target([&](const std::string& target) {
      SCOPED_TRACE(name_of(format, target));
      EXPECT_EQ(largest_difference(decode_codestream_planes(codestream), components), 0);
      // The decoder has already been through other targets and larger formats (1030 x 26 comes
      // first, 4 x 4 last), so anything left over from an earlier frame would show up as a
      // difference here.
      decoder.start(codestream);
      planes.fill_from(decoder.size(), [&] { return decoder.next_row(); });
      EXPECT_EQ(largest_difference(planes, bayer), 0);
    });
  }
}

TEST(ForwardTransform, EveryVectorTargetEqualsTheDefinition) {
  for (const camera::Format& format : FORMATS) {
    // Only the stream format is taken from this frame. The samples come from the noise below,
    // between -2999 and 2999.
    const StreamFormat stream = parse_stream_format(camera::random_frame(format).bytes);
    const BayerPlanes bayer = support::random_planes(plane_size(stream.header), 3000);
    const plain::Coefficients expected = plain::forward_transform(stream, plain::bayer_to_components(bayer));
    support::for_each_vector_target([&](const std::string& target) {
      SCOPED_TRACE(name_of(format, target));
      EXPECT_EQ(signed_values(forward_transform_bands(stream, bayer.row_source())), expected);
    });
  }
}

// Fraction bits and remap files reach levels at which a 32-bit product or a float quotient would be wrong.
TEST(StarTetrix, GainsAreExactForLargeSamples) {
  // A sample near 2^26 times anything above 32 leaves the 32-bit range, and a float keeps only 24
  // significant bits.
  for (const std::int32_t amplitude : {1 << 17, 1 << 26}) {
    // 4099 is 4096 + 3, so three samples remain after whole vectors of 4, 8 or 16.
    const BayerPlanes planes = support::random_planes({4099, 8}, amplitude);
    support::for_each_vector_target([&](const std::string& target) {
      SCOPED_TRACE(target);
      StarTetrix colour;
      BayerPlanes forward, inverse;
      // Both directions start from the same noise instead of being chained, so an error in one
      // cannot cancel an error in the other.
      forward.fill_from(planes.size(),
                        [&, rows = planes.row_source()] { return colour.bayer_to_components(rows()); });
      inverse.fill_from(planes.size(),
                        [&, rows = planes.row_source()] { return colour.components_to_bayer(rows()); });
      EXPECT_EQ(largest_difference(forward, plain::bayer_to_components(planes)), 0);
      EXPECT_EQ(largest_difference(inverse, plain::components_to_bayer(planes)), 0);
    });
  }
}

TEST(PlaneDecoder, GivesBackEveryRowOfAnUntruncatedPicture) {
  for (const int height : {2, 20, 22}) {
    const camera::Format format{.width = 134, .height = height};
    const BayerPlanes picture = support::random_planes({67, static_cast<std::size_t>(height / 2)}, 3000);
    const Bytes codestream = camera::record_planes(picture, format, 1 << 20);
    // The stored components must return exactly. They are compared after the forward colour step,
    // because that step already rounds; the Bayer comparison below goes through both directions
    // and so needs a tolerance.
    EXPECT_EQ(largest_difference(decode_codestream_planes(codestream), plain::bayer_to_components(picture)),
              0);
    EXPECT_LE(largest_difference(decode_bayer_planes(codestream), picture), 2);  // what the gains lose
  }
}

TEST(PlaneDecoder, RefusesWhatItCannotDecode) {
  const auto failure = [](const Bytes& codestream) {
    return error_of([&] { decode_bayer_planes(codestream); });
  };
  const Bytes good = camera::random_frame({.slice_height = 4}).bytes;

  Bytes no_slice = good;
  // The offset is looked up in the intact copy. Clearing the second byte of the last slice's
  // two-byte marker means it no longer reads as SLH.
  no_slice[scan_slices(good, parse_stream_format(good)).back().start + 1] = 0;
  EXPECT_EQ(failure(no_slice), "no SLH");
  EXPECT_EQ(failure({}), "Codestream header truncated at 0");
  EXPECT_THAT(failure(to_bytes(ByteView(good).first(good.size() - 20))), StartsWith("Precinct at "));
  EXPECT_EQ(failure(to_bytes(ByteView(good).first(good.size() - 2))),
            "no error");  // the end marker is not read
  EXPECT_EQ(failure(camera::random_frame({.levels = {5, 5, 5}}).bytes),
            "A Bayer frame needs four components, not 3");

  Bytes narrow = good;
  // A plane is half as wide as the picture, so this leaves 4 samples per line for the wavelet
  // levels.
  set_picture_size(narrow, 8, 64);
  EXPECT_EQ(failure(narrow), "Frame is too narrow for its wavelet levels");
}

TEST(PlaneDecoder, AllocatesNoPlanesForASmallFrameThatClaimsToBeHuge) {
  Bytes codestream = camera::random_frame().bytes;
  // Each plane would have 32767 x 32767 samples, about 4 GB of 32-bit values. The planes are
  // passed in by the caller so that their capacity can still be inspected after the failure.
  set_picture_size(codestream, 65534, 65534);
  BayerPlanes planes;
  EXPECT_NE(error_of([&] { decode_bayer_planes(codestream, planes); }), "no error");
  EXPECT_EQ(planes.planes[0].capacity(), 0);
}

// With 15 fraction bits the sums wrap. Under the sanitizers this also shows that nothing is undefined.
TEST(PlaneDecoder, DamagedFramesGiveTheSameResultOnEveryVectorTarget) {
  const Bytes good =
      support::frame_of_all_depths({.width = 134, .height = 14, .fraction_bits = 15}, 15, 9, 3).bytes;
  std::minstd_rand random(5);
  for (int round = 0; round < 100; ++round) {
    const Bytes codestream = support::damaged(good, random);
    std::vector<std::pair<std::string, BayerPlanes>> results;
    support::for_each_vector_target([&](const std::string& target) {
      // These references point into the vector and hold only until the next emplace_back, which
      // comes with the next target. If decoding throws, the planes are never assigned and stay
      // empty, so a failed round compares the error text.
      auto& [error, planes] = results.emplace_back();
      error = error_of([&, &planes = planes] { planes = decode_bayer_planes(codestream); });
      // The first target serves as the reference for the others. A failed ASSERT leaves only this
      // lambda, so the remaining targets still run.
      ASSERT_TRUE(results.back() == results.front()) << target << ", round " << round;
    });
  }
}

TEST(ForwardTransform, RefusesCoefficientsBeyondFifteenBits) {
  const StreamFormat format = parse_stream_format(camera::random_frame().bytes);
  const auto failure = [&](std::int32_t level) {
    const BayerPlanes flat = support::make_planes(plane_size(format.header), [&](auto...) { return level; });
    return error_of([&] { forward_transform_bands(format, flat.row_source()); });
  };
  // 32767 is 2^15 - 1, the largest magnitude in fifteen bits, and 32768 needs a sixteenth. The
  // negative case shows that the sign does not count towards the limit.
  EXPECT_EQ(failure(-32767), "no error");
  EXPECT_EQ(failure(32768), "Wavelet coefficient exceeds the codestream's 15-bit magnitude range");
}

}  // namespace
}  // namespace vl
