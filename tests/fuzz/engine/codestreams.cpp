/*
 * Makes the frames from which the codestream targets start, turns away headers that ask for too
 * many samples, and narrows the vector library's dispatch for the length of a scope.
 */
#include "fuzz/engine/codestreams.h"

#include <hwy/targets.h>

#include "codec/frames.h"
#include "fuzz/engine/targets.h"

namespace fuzz {

std::vector<vl::Bytes> small_codestreams() {
  const camera::Format geometries[] = {
      {.width = 70, .height = 12, .slice_height = 2},
      {.width = 24, .height = 10, .levels = {2, 2, 2, 2}, .significance_group = 1, .fraction_bits = 2},
      // Wider than one step of the widest vector kernel.
      {.width = 600, .height = 8, .levels = {camera::UNDECOMPOSED}, .significance_group = 19},
  };
  std::vector<vl::Bytes> codestreams;
  for (camera::Format format : geometries) {
    // Bits 0, 1 and 2 of `modes` are the three switches, so 5 means separate signs and
    // flags_mean_empty without the uniform quantiser.
    for (unsigned modes = 0; modes < 8; ++modes) {
      format.separate_signs = modes & 1;
      format.uniform_quantizer = modes & 2;
      format.flags_mean_empty = modes & 4;
      codestreams.push_back(camera::random_frame(format, {}, modes + 1).bytes);
      codestreams.push_back(support::frame_of_all_depths(format, 15, 14, modes + 1).bytes);
    }
  }
  // Large enough for the detail guard to judge.
  codestreams.push_back(camera::random_frame({.width = 80, .height = 72}).bytes);
  return codestreams;
}

// A header that cannot be parsed gives false, so the target still sees the input. With four
// components, 256 x 256 comes to exactly 65536, which is still allowed.
bool declares_large_picture(vl::ByteView codestream) {
  constexpr std::size_t MOST_SAMPLES = 1 << 16;
  const auto header = outcome_of([&] { return vl::parse_codestream_header(codestream); }).result;
  return header && header->components.size() * header->Wf * header->Hf / 4 > MOST_SAMPLES;
}

ChosenInstructionSet::ChosenInstructionSet(std::uint8_t knob) {
  // Listed once, before the first restriction is in force, since a restriction would shorten the
  // list.
  static const std::vector<std::int64_t> AVAILABLE = hwy::SupportedAndGeneratedTargets();
  hwy::SetSupportedTargetsForTest(AVAILABLE[knob % AVAILABLE.size()]);
}

// Zero lifts the restriction, and dispatch detects the CPU's own targets again.
ChosenInstructionSet::~ChosenInstructionSet() { hwy::SetSupportedTargetsForTest(0); }

}  // namespace fuzz
