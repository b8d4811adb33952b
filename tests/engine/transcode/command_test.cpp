// The engine's default mode, run as a user would.
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "base/file.h"
#include "codec/frames.h"
#include "support/process.h"
#include "transcode/frame.h"

namespace vl {
namespace {

// Each test gets a new fixture, hence its own folder with a valid input in it. The members are
// initialised before the constructor's body writes the file.
class SingleCodestream : public testing::Test {
 protected:
  SingleCodestream() { write_file(folder / "in", frame); }

  // The list is taken by value, so putting the two paths in front leaves the caller's options as
  // they were.
  support::Outcome run(support::Words options) {
    options.insert(options.begin(), {folder / "in", folder / "out"});
    return support::run_engine(options);
  }

  const Bytes frame = camera::random_frame({.slice_height = 3}).bytes;
  const support::TempDir folder;
};

// Each row pairs command-line words with the settings they should amount to. The expected bytes
// come from calling the transcoder in this process. The rows also show that a sampling option
// given without --verify still reports verify=false.
TEST_F(SingleCodestream, TranscodesAsTheOptionsSay) {
  const std::pair<support::Words, TranscodeSettings> cases[] = {
      {{}, {.quant = {5, 8}}},
      {{"--qp", "7", "--rp", "+3", "--threads", "16", "--verify"}, {.quant = {7, 3}, .verify_interval = 1}},
      {{"--legacy", "--verify-sample", "8"}, {.quant = {5, 8}}},
      {{"--verify", "--verify-sample", "64", "--verify-all-fast", "--kernel2"},
       {.quant = {5, 8}, .verify_interval = 1}},
      {{"--verify", "--verify-sample", "2", "--verify-all-second", "--gpu"},
       {.quant = {5, 8}, .verify_interval = 1}},
      {{"--preserve", "--legacy"}, {.path = TranscodePath::PRESERVE}},
  };
  for (const auto& [options, settings] : cases) {
    const Bytes expected = transcode_frame(frame, settings);
    const support::Outcome outcome = run(options);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "");
    // The saving is the share of the input that was removed: 1000 bytes in and 750 out give
    // 25.000.
    EXPECT_EQ(outcome.err,
              fmt::format("input_bytes={} output_bytes={} saving_percent={:.3f} verify={}\n", frame.size(),
                          expected.size(), 100 - 100.0 * expected.size() / frame.size(),
                          settings.verify_interval != 0));
    EXPECT_TRUE(read_file(folder / "out") == expected);
    // The engine refuses an output that already exists, so the next case needs the name free.
    std::filesystem::remove(folder / "out");
  }
}

// The input lacks its last byte, which only the first case gets to see. The others must fail on
// their options before the stream matters, and where two options are wrong the text names just
// one.
TEST_F(SingleCodestream, WritesNothingAfterAnError) {
  write_file(folder / "in", ByteView(frame).first(frame.size() - 1));
  const std::pair<support::Words, std::string> cases[] = {
      {{}, "Unsupported stream geometry, sign mode, quantizer or Lcod"},
      {{"--verify-sample", "65", "--threads", "0"}, "--verify-sample must be 1..64"},
      {{"--verify-all-second"}, "--verify-all-second requires --verify"},
      {{"--qp", "256"}, "number too large to fit in target type"},
      {{"--threads", ""}, "--threads must be 1..16"},
      {{"--frames-in-flight", "5"}, "--frames-in-flight must be 1..4"},
  };
  for (const auto& [options, text] : cases) {
    const support::Outcome outcome = run(options);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "Error: \"" + text + "\"\n");
  }
  // Neither an output nor a leftover temporary file may remain after any of the failures.
  EXPECT_THAT(support::files_in(folder.path()), testing::ElementsAre("in"));
  // These bypass the fixture's helper, which would supply the two missing paths.
  for (const support::Words& too_few : {support::Words{}, {"help"}}) {
    EXPECT_EQ(support::run_engine(too_few).err,
              "Error: \"Expected INPUT OUTPUT [--preserve | --qp N --rp N] [--verify]\"\n");
  }
}

TEST_F(SingleCodestream, NeverReplacesAFile) {
  support::write_text(folder / "out", "precious");
  EXPECT_EQ(run({}).status, 1);
  EXPECT_EQ(support::read_text(folder / "out"), "precious");
}

}  // namespace
}  // namespace vl
