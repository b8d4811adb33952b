// The GPU as the engine's subcommands use it. Children inherit VLG_DEVICE=any.
#include <gmock/gmock.h>

#include "base/bytes.h"
#include "camera/clip.h"
#include "camera/codestream.h"
#include "support/process.h"

namespace {

using support::read_text;
using support::run_engine;
using support::Words;
using support::operator+;
using testing::HasSubstr;

// The OpenCL loader looks for its drivers in this folder; as it does not exist, no platform is
// found, just as on a machine without a GPU.
const std::string NO_PLATFORM = "OCL_ICD_VENDORS=/nonexistent";

// The resizer is reported only when it is asked for. VL_NO_GPU_RESIZE overrides the request, and
// without a platform the request has no effect.
TEST(GpuCommands, SystemCheckTellsTheTruth) {
  const std::pair<Words, const char*> cases[] = {
      {{}, R"("gpu_transcoder":true,"gpu_resize":false)"},
      {{"VL_GPU_RESIZE_LEGACY=1"}, R"("gpu_transcoder":true,"gpu_resize":true)"},
      {{"VL_GPU_RESIZE_LEGACY=1", "VL_NO_GPU_RESIZE=1"}, R"("gpu_transcoder":true,"gpu_resize":false)"},
      {{"VL_GPU_RESIZE_LEGACY=1", NO_PLATFORM}, R"("gpu_transcoder":false,"gpu_resize":false)"},
  };
  for (const auto& [environment, expected] : cases) {
    const auto check = run_engine({"system-check"}, environment);
    EXPECT_THAT(check.out, HasSubstr(expected));
    // A missing GPU is an ordinary answer here, so nothing may be printed as an error.
    EXPECT_EQ(check.err, "");
  }
}

// Converts the same clip on the GPU, with --cpu, and with no platform to be found. The last must
// fall back by itself and still succeed.
TEST(GpuCommands, ConvertWritesTheCpusBytesWithEveryFrameMadeOnTheGpu) {
  for (const Words& options : {Words{"--verify-mode", "fast"},
                               Words{"--verify-mode", "every", "--codec", "NR3D", "--tags", "r3d"}}) {
    const support::TempDir folder;
    const auto source = camera::write_clip(folder / "A001.NEV");
    // Only this run is profiled, since the profile is what tells how many frames the GPU made.
    // Without that count, a silent fallback to the CPU would go unnoticed in the bytes.
    const auto gpu = run_engine(Words{"convert", source, folder / "gpu"} + options, {"VL_PROFILE=1"});
    const auto cpu = run_engine(Words{"convert", source, folder / "cpu", "--cpu"} + options);
    const auto without = run_engine(Words{"convert", source, folder / "without"} + options, {NO_PLATFORM});

    EXPECT_THAT(gpu.out, HasSubstr(R"("gpu":true)"));
    EXPECT_THAT(gpu.err, HasSubstr("gpu frames: 6 of 6"));
    EXPECT_THAT(cpu.out, HasSubstr(R"("gpu":false)"));
    EXPECT_THAT(without.out, HasSubstr(R"("gpu":false)"));
    // Falling back may not add a warning: standard error must read as if the CPU had been asked
    // for.
    EXPECT_EQ(without.err, cpu.err);
    // Compared inside EXPECT_TRUE so that a mismatch does not print two whole movies.
    EXPECT_TRUE(read_text(folder / "gpu") == read_text(folder / "cpu"));
  }
}

TEST(GpuCommands, ResizeUsesTheAllGpuResizerOnlyWhenAsked) {
  const support::TempDir folder;
  const auto source = camera::write_clip(folder / "A001.NEV", {.width = 960, .height = 540, .frames = 2});
  // Both profiles are switched on in each run, because the assertions tell the resizers apart by
  // lines that only the profiles print.
  const auto resize = [&](const char* name, const Words& environment) {
    return run_engine({"convert", source, folder / name, "--resize", "640", "360"},
                      environment + Words{"VL_PROFILE=1", "RZ_PROFILE=1"});
  };
  EXPECT_THAT(resize("legacy", {"VL_GPU_RESIZE_LEGACY=1"}).err,
              testing::AllOf(HasSubstr("gpu frames: 2 of 2"), HasSubstr("  gpu 9 quant: ")));
  // No time may be booked for resampling on the CPU, which shows that the mixer did that work.
  EXPECT_THAT(resize("mixer", {}).err, HasSubstr("ds: resample:      0.0"));
  EXPECT_THAT(resize("cpu", {"VL_DS_CPU=1"}).err, HasSubstr("gpu frames: 0 of 2"));
  // The legacy file is left out: resize_test.cpp holds that resizer to a signal-to-noise ratio,
  // not to equal bytes.
  EXPECT_TRUE(read_text(folder / "mixer") == read_text(folder / "cpu"));
}

TEST(GpuCommands, PipeLeavesToTheCpuWhatTheGpuDeclines) {
  vl::Bytes stream;
  // The middle frame is the one that the GPU declines, hence two GPU frames and one CPU frame
  // below. It stands between the others to show that the output keeps its order.
  for (const bool uniform : {true, false, true}) {
    const vl::Bytes frame = camera::random_frame({.uniform_quantizer = uniform}).bytes;
    // In the pipe each frame follows its length, four bytes with the highest first.
    vl::append_be<std::uint32_t>(stream, frame.size());
    vl::append(stream, frame);
  }
  const auto pipe = [&](const Words& options, const Words& environment = {}) {
    return support::Process(support::engine_command(Words{"--pipe", "--verify"} + options), environment)
        .finish(std::string(stream.begin(), stream.end()));
  };

  const auto gpu = pipe({"--gpu"});
  EXPECT_TRUE(gpu.status == 0 && gpu.out == pipe({}).out);
  EXPECT_THAT(gpu.err,
              testing::StartsWith(R"({"gpu_frames":2,"cpu_frames":1,"ms_per_frame":{"prepare+copy":)"));
  // Here --gpu is a demand: with VLG_FRAMES=0 the command fails instead of leaving all the work to
  // the CPU.
  EXPECT_EQ(pipe({"--gpu"}, {"VLG_FRAMES=0"}).status, 1);
  EXPECT_THAT(pipe({"--gpu"}, {NO_PLATFORM}).err, HasSubstr("Metal GPU unavailable"));
}

}  // namespace
