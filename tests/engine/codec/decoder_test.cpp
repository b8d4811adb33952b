#include "codec/decoder.h"

#include <gtest/gtest.h>

#include "codec/frames.h"

namespace vl {
namespace {

TEST(Decoder, FindsWhatTheCameraCoded) {
  for (const auto& [name, frame] : support::frames_in_every_syntax()) {
    EXPECT_TRUE(support::decode_frame(frame.bytes, decode_precinct_reference) == frame.coded) << name;
    support::for_each_vector_target([&](const std::string& target) {
      EXPECT_TRUE(support::decode_frame(frame.bytes) == frame.coded) << name << " on " << target;
    });
  }
}

}  // namespace
}  // namespace vl
