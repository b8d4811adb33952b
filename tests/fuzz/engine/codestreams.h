// What the two codestream targets share.
#pragma once

#include <vector>

#include "base/bytes.h"

namespace fuzz {

// Values of the --weights option.
inline constexpr const char* WEIGHT_CHANGES[] = {"", "", "all:+2", "all:-9", "c1:-2,c0l1:p3"};

// Frames of a kilobyte or two, in every sign mode, quantiser and run mode.
std::vector<vl::Bytes> small_codestreams();

// A few bytes may declare a huge picture. Decoding it is right, but would take all of a fuzzer's time.
bool declares_large_picture(vl::ByteView codestream);

// While it lives, the kernels use the instruction set that `knob` picks from those of this CPU.
class ChosenInstructionSet {
 public:
  explicit ChosenInstructionSet(std::uint8_t knob);
  ChosenInstructionSet(const ChosenInstructionSet&) = delete;
  ChosenInstructionSet& operator=(const ChosenInstructionSet&) = delete;
  ~ChosenInstructionSet();
};

}  // namespace fuzz
