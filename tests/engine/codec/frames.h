// What the codec's and the transcoder's tests share: frames in every syntax, and ways to read them back.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "camera/codestream.h"
#include "codec/decoder.h"

namespace support {

struct NamedFrame {
  std::string name;
  camera::Frame frame;
};

// Every sign mode, quantiser and run mode, in awkward geometries, both as grain and with groups of all
// depths.
const std::vector<NamedFrame>& frames_in_every_syntax();

// Groups of every depth up to `deepest` bits, truncated at levels from 0 to `coarsest_q`.
camera::Frame frame_of_all_depths(const camera::Format& format, int deepest, int coarsest_q,
                                  std::uint32_t seed);

// A codestream of one undecomposed band with gain 0, separate signs and one precinct. Sub-packets are
// written as bits, with any other characters between them ignored, and are padded to whole bytes.
struct HandPacket {
  std::string gclis, data, signs;
};
vl::Bytes frame_by_hand(int band_width, int q, const HandPacket& first_line, const HandPacket& second_line);

// A copy with a few bytes changed, all of them after the main header.
vl::Bytes damaged(const vl::Bytes& codestream, std::minstd_rand& random);

using PrecinctDecoder = decltype(&vl::decode_precinct);
std::vector<camera::Precinct> decode_frame(vl::ByteView codestream,
                                           PrecinctDecoder decode = vl::decode_precinct);

// Runs `test` once with each instruction set that is compiled in and that this CPU has.
void for_each_vector_target(const std::function<void(const std::string& name)>& test);

}  // namespace support
