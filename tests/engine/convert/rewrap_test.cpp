/*
 * Runs the engine's rewrap command on recorded clips and compares its messages, report and output
 * with exact expectations. Workbench supplies the source, the output path and the runs, and
 * camera::write_clip the expected relabelled file. After a refusal over calibration or the
 * report's path, only the source may remain in the folder.
 */
#include "movie/samples.h"
#include "workbench.h"

namespace vl {
namespace {

using namespace std::string_literals;
using support::read_text;
using testing::IsEmpty;

using Rewrap = Workbench;

const Words SAME_TYPE = {"--codec", "NRAW"};

TEST_F(Rewrap, CopiesAClipOfTheSameTypeAndReplacesTheReport) {
  record();
  // Old text longer than the status shows whether the report replaces it whole: writing over its
  // start alone would leave x's at the end.
  support::write_text(folder_ / "out.json", std::string(1000, 'x'));
  const Outcome outcome = run("rewrap", SAME_TYPE);
  EXPECT_EQ(without_times(outcome.out),
            fmt::format(R"({{"status":"generated","engine":"velmora-native","mode":"rewrap",)"
                        R"("calibration_records_converted":0,"source":"{0}","output":"{1}","codec":"NRAW",)"
                        R"("source_bytes":{2},"output_bytes":{2},"saving_percent":0,"frames":6,)"
                        R"("elapsed_seconds":T,"source_stat_unchanged":true}})"
                        "\n",
                        canonical(source_).string(), output_.string(), file_size(source_)));
  EXPECT_EQ(read_text(folder_ / "out.json"), outcome.out);
  EXPECT_TRUE(read_text(output_) == read_text(source_));
  EXPECT_EQ(run("rewrap", SAME_TYPE).err, "Output already exists\n");
}

TEST_F(Rewrap, RelabelsOnlyWhenAllowedTo) {
  camera::Clip clip{.frames = 2, .distinct_frames = 1, .container = {.previews = false}};
  record(clip);
  // These two refusals must leave no output behind, or the third run would stop at "Output already
  // exists".
  EXPECT_EQ(run("rewrap").err, "Error: \"rewrap needs --codec NRAW or NR3D\"\n");
  EXPECT_EQ(run("rewrap", {"--codec", "NR3D"}).err,
            "Changing the file type re-encodes the clip; use convert --codec and --tags\n");
  // Two frames with three calibration records each make the 6.
  EXPECT_THAT(run("rewrap", {"--codec", "NR3D"}, {"VL_ALLOW_RELABEL=1"}).out,
              testing::HasSubstr(R"("calibration_records_converted":6,)"));

  // But for its name, the result is what the camera would have recorded as the other type.
  std::string relabelled = read_text(output_);
  // The literal is split because \x56 followed by A would be read as one longer hex escape, and
  // the s suffix keeps the embedded zero bytes.
  const std::string name =
      "\0\x0c\x10\x56"
      "A001.R3D\0\4\x10\xc1\0\xf0\0\x90"s;
  relabelled.replace(relabelled.find(name), name.size(), name.size(), '\0');
  clip.type = camera::FileType::R3d;
  const Bytes frame = to_bytes(codestream_of(read_frame_sample(source_, 0)));
  EXPECT_TRUE(relabelled == read_text(camera::write_clip(outside_ / "expected", clip, {frame})));
}

TEST_F(Rewrap, LeavesNothingOfAClipWithUnknownCalibration) {
  record();
  damage("\x01\x90\0\x12"s, 9, "?");
  EXPECT_EQ(run("rewrap", SAME_TYPE).err,
            "1 per-frame calibration records weren't recognised; the clip was left unconverted\n");
  EXPECT_THAT(made_files(), IsEmpty());
}

TEST_F(Rewrap, NeverWritesItsReportOverFootage) {
  record();
  const std::string original = read_text(source_);
  // The hard link reaches the source under another path, and the symbolic link points to an output
  // that doesn't exist yet, so comparing path strings would catch neither.
  create_hard_link(source_, outside_ / "hard");
  create_symlink(output_, outside_ / "soft");
  for (const Path& report : {source_, output_, outside_ / "hard", outside_ / "soft"}) {
    EXPECT_EQ(run("rewrap", {"--codec", "NRAW", "--report", report}).err,
              "The report must not replace the source or the output\n");
    EXPECT_THAT(made_files(), IsEmpty());
  }
  EXPECT_TRUE(read_text(source_) == original);
}

}  // namespace
}  // namespace vl
