#include "transcode/frame.h"

#include <gtest/gtest.h>

#include "codec/frames.h"

namespace vl {
namespace {

TEST(Transcoder, EveryPathGivesTheSameBytes) {
  for (const auto& [name, frame] : support::frames_in_every_syntax()) {
    for (const QuantSetting quant : {QuantSetting{0, 0}, {2, 9}, {5, 16, 21}, {9, 24, 32}, {14, 0}}) {
      const Bytes expected = transcode_frame(frame.bytes, {.quant = quant, .path = TranscodePath::LEGACY});
      TranscodeSettings settings{.quant = quant,
                                 .verify_interval = 2,
                                 .path = TranscodePath::PLAIN,
                                 .unsampled_check = UnsampledCheck::FAST_VERIFIER};
      EXPECT_TRUE(transcode_frame(frame.bytes, settings, 3) == expected) << name << " at Q" << +quant.q;
      settings.path = TranscodePath::FUSED;
      support::for_each_vector_target([&](const std::string& target) {
        EXPECT_TRUE(transcode_frame(frame.bytes, settings) == expected) << name << " at Q" << +quant.q << " on " << target;
      });
    }
  }
}

TEST(Transcoder, PreserveKeepsEveryCoefficientAndPair) {
  for (const auto& [name, frame] : support::frames_in_every_syntax()) {
    const Bytes output = transcode_frame(
        frame.bytes,
        {.quant = {9, 0, 64}, .weights = "all:-3", .verify_interval = 1, .path = TranscodePath::PRESERVE});
    EXPECT_TRUE(support::decode_frame(output) == frame.coded) << name;
  }
}

}  // namespace
}  // namespace vl
