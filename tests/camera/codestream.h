// The synthetic camera's codestream writer. It uses all the syntax that a camera may use, and shares no code
// with the engine's codec, so that a mistake there cannot cancel out.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "base/bytes.h"

namespace camera {

inline constexpr int UNDECOMPOSED = -1;

struct Weight {
  int gain = 0, priority = 0;
};

// What the main header says.
struct Format {
  int width = 256, height = 64;  // of the Bayer mosaic
  int slice_height = 16;         // in precincts, which are four mosaic lines high
  // Horizontal decomposition levels of each component.
  std::vector<int> levels = {5, 5, UNDECOMPOSED, 5};
  int significance_group = 8;
  int fraction_bits = 0;
  bool uniform_quantizer = true;
  bool separate_signs = true;
  // What a significance flag says of a predicted run: that it is empty, or else that it is as predicted.
  bool flags_mean_empty = true;
  // One for each band, in band order; when empty, a table that favours the coarse bands.
  std::vector<Weight> weights;
};

// The optional syntax to use. What is allowed is used at random, band by band or packet by packet.
struct Syntax {
  bool significance = true;
  bool prediction = true;
  bool raw_packets = true;  // one packet in eight
  bool padding = true;      // a few bytes after some sub-packets and precincts
};

inline constexpr Syntax PLAIN_SYNTAX = {false, false, false, false};

struct Band {
  int component = 0;
  int index = 0;  // within the component
  int width = 0;
  int lines = 1;
  Weight weight;
};

// In band order: component by component, and in a decomposed one the vertical-low line from its coarsest band
// to its finest, then the low and the high half of the vertical-high line.
std::vector<Band> bands_of(const Format& format);
int precinct_count(const Format& format);

struct Precinct {
  int q = 0, r = 0;
  // For each band, `lines` lines of `width` signed coefficients: fraction bits already dropped, not yet
  // quantised, magnitudes below 32768.
  std::vector<std::vector<std::int32_t>> bands;

  bool operator==(const Precinct&) const = default;
};

// Takes a frame's precincts from top to bottom.
class CodestreamWriter {
 public:
  explicit CodestreamWriter(const Format& format, const Syntax& syntax = {}, std::uint32_t seed = 1);

  // Quantises the precinct at its Q and R and appends it. Returns what was coded: the signed magnitudes
  // without their truncated bits, which a decoder must find again.
  Precinct add(Precinct precinct);
  // The bytes so far, for rate control.
  std::size_t size() const { return bytes_.size(); }
  vl::Bytes finish();

 private:
  Format format_;
  Syntax syntax_;
  std::minstd_rand random_;
  std::vector<Band> bands_;
  std::vector<std::vector<int>> above_;  // for each band, the depths that predict its next line
  int precincts_ = 0;
  vl::Bytes bytes_;
};

struct Frame {
  vl::Bytes bytes;
  std::vector<Precinct> coded;  // as CodestreamWriter::add returned them
};

// Noise with flat patches and rare deep peaks, at a Q and R that change from precinct to precinct; about the
// size of a camera's frame. It is no picture, but it decodes, and stays in range under a change of file type.
Frame random_frame(const Format& format = {}, const Syntax& syntax = {}, std::uint32_t seed = 1);

}  // namespace camera
