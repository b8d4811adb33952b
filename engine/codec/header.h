// The main header of a frame codestream (ISO/IEC 21122-1), and the markers that frame its slices.
// Field names are the standard's.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/bytes.h"

namespace vl {

inline constexpr std::uint16_t MARKER_SOC = 0xFF10;  // start of codestream
inline constexpr std::uint16_t MARKER_EOC = 0xFF11;  // end of codestream
inline constexpr std::uint16_t MARKER_PIH = 0xFF12;  // picture header
inline constexpr std::uint16_t MARKER_CDT = 0xFF13;  // component table
inline constexpr std::uint16_t MARKER_WGT = 0xFF14;  // weight table
inline constexpr std::uint16_t MARKER_SLH = 0xFF20;  // slice header

// The marker, a length of 4 and the slice's index.
inline constexpr std::size_t SLICE_HEADER_BYTES = 6;

constexpr std::size_t ceil_div(std::size_t count, std::size_t unit) { return (count + unit - 1) / unit; }

struct ComponentInfo {
  std::uint8_t Bc = 0;            // bit depth
  std::uint8_t sx = 0, sy = 0;    // sampling factors
  std::uint8_t Nlx = 0, Nly = 0;  // decomposition levels

  bool decomposed() const { return Nlx != 0 || Nly != 0; }
};

struct BandWeight {
  std::uint8_t gain = 0, priority = 0;

  bool operator==(const BandWeight&) const = default;
};

struct CodestreamHeader {
  std::vector<ComponentInfo> components;
  std::vector<BandWeight> weights;  // in stream order, which is not band order
  std::size_t slice_offset = 0;     // where the first slice header starts
  std::uint32_t Lcod = 0;           // length of the whole codestream
  std::uint16_t Wf = 0, Hf = 0;     // size of the Bayer mosaic
  std::uint16_t Cw = 0;             // precinct width; 0 is the full width
  std::uint16_t Hsl = 0;            // precincts in a slice
  std::uint8_t Ng = 0;              // coefficients in a code group
  std::uint8_t Ss = 0;              // code groups in a significance group
  std::uint8_t Bw = 0;              // nominal precision
  std::uint8_t Fq = 0;              // fractional bits of the wavelet coefficients
  std::uint8_t Br = 0;              // bits of a raw GCLI
  std::uint8_t Ppoc = 0;            // progression order
  std::uint8_t Cpih = 0;            // colour transform
  std::uint8_t Nlx = 0, Nly = 0;    // default decomposition levels
  std::uint8_t Qpih = 0;            // 0: deadzone quantiser, 1: uniform
  std::uint8_t Fs = 0;              // 0: signs lie among the data, else in a sub-packet of their own
  std::uint8_t Rm = 0;              // 0: an insignificant group keeps its prediction, else it is empty
  bool Lh = false, Rl = false;

  bool uniform_quantizer() const { return Qpih == 1; }
  bool separate_signs() const { return Fs != 0; }
};

// `bytes` start at the SOC marker and reach at least to the first slice header's marker.
CodestreamHeader parse_codestream_header(ByteView bytes);

// The body of the main header's first segment with this marker, for patching.
std::optional<MutableBytes> find_segment(MutableBytes codestream, std::uint16_t marker);

std::size_t precinct_rows(const CodestreamHeader& header);
std::size_t slice_count(const CodestreamHeader& header);

void append_slice_header(Bytes& codestream, std::size_t index);
// Writes the codestream's length into its picture header.
void patch_pih_length(MutableBytes codestream);
// After the last slice: appends the EOC marker and patches the length.
void finish_codestream(Bytes& codestream);

}  // namespace vl
