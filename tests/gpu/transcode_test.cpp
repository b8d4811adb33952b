/*
 * Compares frames transcoded on the GPU with the CPU's transcode_frame, byte for byte. The fixture
 * turns a frame that the GPU declines into an empty optional, which keeps a refusal apart from a
 * wrong result. Two tests hold a Tamper while they run, one to collect the error bits and one to
 * spoil the output.
 */
#include <gtest/gtest.h>

#include "codec/frames.h"
#include "gpu/tamper.h"
#include "support/errors.h"
#include "transcode/frame.h"
#include "transcode/gpu_transcoder.h"

namespace vl {
namespace {

using support::error_of;

class GpuTranscode : public testing::Test {
 protected:
  std::optional<Bytes> on_gpu(ByteView codestream, const TranscodeSettings& settings) {
    Bytes out;
    GpuTimes times;
    return gpu_.gpu_transcode_frame(codestream, settings, 2, out, times) ? std::optional(out) : std::nullopt;
  }

 private:
  GpuTranscoder gpu_ = GpuTranscoder::create().value();
};

TEST_F(GpuTranscode, GivesTheCpusBytesInEverySyntax) {
  for (const auto& [name, frame] : support::frames_in_every_syntax()) {
    const StreamFormat format = parse_stream_format(frame.bytes);
    auto conversion = std::make_shared<CoefficientConversion>(CoefficientConversion{.gain = 46341});
    for (std::size_t band = 0; band < format.layout.bands.size(); ++band) {
      // Cycles through five offsets of both signs and zero: band 0 gets -1,400,002, band 2 gets 0,
      // band 4 gets 1,400,002 and band 5 starts again.
      conversion->offsets.push_back((static_cast<int>(band % 5) - 2) * 700'001);
    }
    // Nothing is sampled, so that only this comparison can notice a difference.
    for (const TranscodeSettings& settings :
         {TranscodeSettings{.quant = {0, 0}}, TranscodeSettings{.quant = {6, 9, 20}},
          TranscodeSettings{.quant = {5, 16}, .conversion = conversion}}) {
      const auto made = on_gpu(frame.bytes, settings);
      // The GPU must take exactly the frames with a uniform quantizer, so declining too many fails
      // as well.
      ASSERT_EQ(made.has_value(), format.header.uniform_quantizer()) << name;
      EXPECT_TRUE(!made || *made == transcode_frame(frame.bytes, settings)) << name;
    }
  }
}

TEST_F(GpuTranscode, NeverAcceptsADamagedFrameThatTheCpuWouldRefuseOrReadDifferently) {
  const Bytes good = camera::random_frame({.width = 128, .height = 16}).bytes;
  std::uint32_t error_bits = 0;
  support::Tamper tamper;
  tamper.requantised = [&](VlgFrame& frame) { error_bits |= frame.err; };

  // Default seeding repeats the same damage in every run.
  std::minstd_rand random;
  for (int round = 0; round < 400; ++round) {
    const Bytes frame = support::damaged(good, random);
    std::optional<Bytes> made;
    // A throw leaves `made` empty and so counts as a refusal.
    error_of([&] { made = on_gpu(frame, {}); });
    EXPECT_TRUE(!made || *made == transcode_frame(frame, {})) << round;
  }
  // Shows that the damage reached both overrun checks in at least one round.
  EXPECT_TRUE(error_bits & VLG_ERR_DATA_OVERRUN);
  EXPECT_TRUE(error_bits & VLG_ERR_SIGN_OVERRUN);
}

TEST_F(GpuTranscode, AWrongResultOnACheckedPrecinctFailsTheFrame) {
  const Bytes frame = camera::random_frame().bytes;
  support::Tamper tamper;
  // Flips the top bit of one output word.
  tamper.requantised = [](VlgFrame& result) { result.dout[result.pkts[0].dw0] ^= 1u << 31; };
  EXPECT_EQ(error_of([&] { on_gpu(frame, {.verify_interval = 32}); }),
            "GPU and CPU transcodes differ on a verified precinct");
}

}  // namespace
}  // namespace vl
