/*
 * Feeds length-prefixed frames to the engine's pipe mode and checks its output, error text and
 * exit status. The fixture builds six random frames and transcodes them in process, which gives
 * the expected output. The FrameStream tests run with one and with four frames in flight, and both
 * must give the same bytes.
 */
#include <gmock/gmock.h>

#include "camera/codestream.h"
#include "support/process.h"
#include "transcode/frame.h"

namespace vl {
namespace {

using namespace std::string_literals;

std::string message(ByteView codestream) {
  Bytes bytes;
  append_be<std::uint32_t>(bytes, codestream.size());
  append(bytes, codestream);
  return {bytes.begin(), bytes.end()};
}

class FrameStream : public testing::TestWithParam<std::string> {
 protected:
  FrameStream() {
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
      const Bytes frame = camera::random_frame({}, {}, seed).bytes;
      frames_ += message(frame);
      // The command in start() sets no quant, so these values must match what the engine uses by
      // itself.
      transcoded_ += message(transcode_frame(frame, {.quant = {5, 8}}));
    }
  }

  support::Process start() const {
    return support::Process(
        support::engine_command({"--pipe", "--verify", "--frames-in-flight", GetParam()}));
  }

  std::string frames_, transcoded_;
};

TEST_P(FrameStream, WritesEveryWholeFrameInOrderAndFailsOnWhatIsLeft) {
  // In turn: a clean end, half a length field, two of three promised bytes, length 0, and length
  // 0x08000001, which is 128 MiB plus one. The whole frames before each must still come out.
  const std::pair<std::string, std::string> endings[] = {
      {"", ""},
      {"\0\0"s, "Error: \"Truncated input frame\"\n"},
      {"\0\0\0\3ab"s, "Error: \"Truncated input frame\"\n"},
      {"\0\0\0\0"s, "Error: \"Input frame outside bounded limit\"\n"},
      {"\x08\0\0\1"s, "Error: \"Input frame outside bounded limit\"\n"}};
  for (const auto& [ending, error] : endings) {
    const support::Outcome outcome = start().finish(frames_ + ending);
    EXPECT_TRUE(outcome.out == transcoded_);
    EXPECT_EQ(outcome.err, error);
    EXPECT_EQ(outcome.status, error.empty() ? 0 : 1);
  }
}

TEST_P(FrameStream, ABadFrameEndsTheRunWhileTheInputIsStillOpen) {
  support::Process engine = start();
  engine.write("\0\0\0\3bad"s);
  // The input stays open, so an engine that waited for more before failing would block this read.
  EXPECT_EQ(engine.read_line(), std::nullopt);
  EXPECT_EQ(engine.finish().status, 1);
}

TEST(FrameStreamOnGpu, NeedsAtLeastOneFrameAtOnce) {
  const support::Outcome outcome =
      support::Process(support::engine_command({"--pipe", "--gpu"}), {"VLG_FRAMES=0"})
          .finish(message(camera::random_frame({}, {}, 1).bytes));
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "Error: \"VLG_FRAMES must be at least 1\"\n");
  EXPECT_THAT(outcome.out, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(InFlight, FrameStream, testing::Values("1", "4"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace vl
