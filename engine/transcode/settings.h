// What to make of a frame, and how thoroughly to check the result.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "codec/conversion.h"
#include "codec/quant_setting.h"

namespace vl {

// The first three give the same bytes.
enum class TranscodePath {
  FUSED,     // one pass, with vector kernels
  PLAIN,     // one pass, with the scalar reference
  LEGACY,    // decode, quantise, encode
  PRESERVE,  // decode and encode; every precinct keeps its own pair
};

// What the one-pass paths do with the precincts that are not sampled.
enum class UnsampledCheck { NONE, FAST_VERIFIER, SECOND_DECODER };

struct TranscodeSettings {
  QuantSetting quant;
  std::string weights;  // changes to the weight table (see rebuild_weight_table); empty for none
  std::shared_ptr<const CoefficientConversion> conversion;  // for a change of file type

  // One precinct in `verify_interval` is decoded again and compared; 0 samples none.
  std::uint64_t verify_interval = 0;
  // Pass the frame's number, so that the sampled precincts move from frame to frame.
  std::uint64_t verify_offset = 0;

  TranscodePath path = TranscodePath::FUSED;
  UnsampledCheck unsampled_check = UnsampledCheck::NONE;

  bool samples(std::size_t precinct) const {
    return verify_interval != 0 && (precinct + verify_offset % verify_interval) % verify_interval == 0;
  }
  // A frame that goes by way of the picture is checked whole or not at all.
  bool checks_frame(std::uint64_t index) const { return verify_interval < 2 || index % verify_interval == 0; }
};

}  // namespace vl
