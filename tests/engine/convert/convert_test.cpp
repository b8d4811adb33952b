/*
 * Runs the engine's convert command on synthetic camera clips and checks the output file, the
 * report, the messages and what is left in the folder. The expected frames come from calling the
 * transcoding or resizing functions directly, so the tests bear on what surrounds them: container
 * tables, threads, options, fallbacks and refusals. A test records a clip, may damage it, runs the
 * engine and compares. The engine refuses to write over an existing file, so a test that converts
 * repeatedly has to clear the made files in between.
 */
#include "camera/codestream.h"
#include "movie/prefix.h"
#include "resize/resize_frame.h"
#include "transcode/frame.h"
#include "workbench.h"

namespace vl {
namespace {

using namespace std::string_literals;
using support::read_text;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

class Convert : public Workbench {
 protected:
  // Each of the output's frames is what `expected` makes of the source's.
  void expect_frames(const std::function<Bytes(ByteView)>& expected) const {
    // The count is asserted first because the loop reads both files by the same index.
    const VideoSamples before(source_), after(output_);
    ASSERT_EQ(after.count(), before.count());
    for (std::size_t i = 0; i < before.count(); ++i) {
      EXPECT_TRUE(to_bytes(codestream_of(after.read(i))) == expected(codestream_of(before.read(i))))
          << "frame " << i;
    }
  }
};

auto requantised(const TranscodeSettings& settings) {
  return [=](ByteView frame) { return transcode_frame(frame, settings); };
}

TEST_F(Convert, ChangesOnlyTheFramesAndTheirTablesInEveryLayout) {
  const std::vector<camera::Container> layouts = {
      {}, {.moov_first = true, .wide_offsets = false, .frames_per_chunk = 4}, {.fixed_frame_size = true}};
  for (const auto& container : layouts) {
    // Frames of a fixed size need codestreams of one length, so that layout repeats a single
    // frame.
    camera::Clip clip{
        .frames = 5, .distinct_frames = container.fixed_frame_size ? 1 : 0, .container = container};
    record(clip);
    const std::string original = read_text(source_);
    ASSERT_EQ(run("convert", {"--qp", "7", "--rp", "3"}).status, 0);

    // The camera, given the new codestreams, writes the very same file.
    std::vector<Bytes> frames;
    for (int i = 0; i < clip.frames; ++i) {
      frames.push_back(transcode_frame(codestream_of(read_frame_sample(source_, i)), {.quant = {7, 3}}));
    }
    // The output gets a size per frame even where the source had one fixed size, since new
    // codestreams can differ in length. The expected file is therefore written that way for the
    // third layout too.
    clip.container.fixed_frame_size = false;
    EXPECT_TRUE(read_text(output_) == read_text(camera::write_clip(outside_ / "expected", clip, frames)));
    EXPECT_EQ(probe_container(output_), "NRAW,0.200000,5\nsowt,0.200000,9600\ntmcd,0.200000,1\n0.200000\n");
    EXPECT_TRUE(read_text(source_) == original);
    remove_made_files();
  }
}

TEST_F(Convert, ReportsProgressAndStatus) {
  record({.frames = 31, .distinct_frames = 2});
  const Outcome outcome = run("convert", {"--threads", "3", "--verify-mode", "every", "--cpu"});

  const SampleTable samples = find_video_samples(output_);
  // With 31 frames, progress is due at the thirtieth and at the last. The bytes so far run up to
  // the end of that frame in the file, so they include whatever lies before it.
  const auto progress = [&](int frames) {
    return fmt::format(R"({{"frames":{},"total":31,"elapsed_seconds":T,"output_bytes_so_far":{}}})"
                       "\n",
                       frames, samples[frames - 1].offset + samples[frames - 1].size);
  };
  const double before = file_size(source_), after = file_size(output_);
  const std::string status = fmt::format(
      R"({{"status":"generated","engine":"velmora-native","source":"{}","output":"{}","mode":"requantize",)"
      R"("qp":5,"rp":16,"threads":3,"verify_mode":"every","gpu":false,"source_bytes":{},"output_bytes":{},)"
      R"("saving_percent":{},"frames":31,"elapsed_seconds":T,"fps":T,"source_stat_unchanged":true,"weights":"",)"
      R"("opaque_per_frame_metadata_preserved_except_lengths":true,"fidelity":null,"tracks":[)"
      R"({{"handler":"vide","codec":"NRAW","samples":31,"payload_identical":false}},)"
      R"({{"handler":"soun","codec":"sowt","samples":59520,"payload_identical":true}},)"
      R"({{"handler":"tmcd","codec":"tmcd","samples":1,"payload_identical":true}}]}})"
      "\n",
      canonical(source_).string(), output_.string(), before, after, (1 - after / before) * 100);
  EXPECT_EQ(without_times(outcome.out), progress(30) + progress(31) + status);
  // Compared with its times in place: the report on disk has to be the very line that was printed.
  EXPECT_THAT(outcome.out, testing::EndsWith(read_text(folder_ / "out.json")));
  EXPECT_EQ(without_times(read_text(folder_ / "out.json")), status);
  EXPECT_EQ(outcome.err, "");
}

TEST_F(Convert, BytesDoNotDependOnThreads) {
  record({.frames = 7});
  // The pairs cover a single thread, more threads than frames in flight, and the upper limits of
  // both options.
  for (const auto& [threads, in_flight] : {std::pair("1", "1"), {"3", "1"}, {"16", "6"}}) {
    ASSERT_EQ(run("convert", {"--threads", threads, "--frames-in-flight", in_flight}).status, 0);
    expect_frames(requantised({}));
    remove_made_files();
  }
}

TEST_F(Convert, HandlesOffsetsBeyondFourGibibytes) {
  // Cutting an excerpt reads such offsets; converting would copy the whole hole.
  record({.frames = 3, .container = {.hole = 5ull << 30}});
  ASSERT_EQ(run("convert", {"--max-frames", "3"}).status, 0);
  expect_frames(requantised({}));

  Movie movie = parse_movie(output_);
  // 6 GiB is 6442450944, more than 32 bits can hold. The tracks are parsed again so that the value
  // comes from the stored field and not from what was read before the change.
  set_chunk_offset(movie.moov, movie.tracks[0], 1, 6ull << 30);
  EXPECT_EQ(parse_tracks(movie.moov)[0].chunks[1].offset, 6ull << 30);
}

TEST_F(Convert, RefusesBadOptionsBeforeWriting) {
  record({.frames = 1});
  // A NaN fails comparisons with both limits, so the range check has to reject what is not inside
  // rather than what is outside.
  const std::pair<Words, std::string> cases[] = {
      {{"--qp", "16"}, "qp must be 0..15"},
      {{"--qp", "-3"}, "invalid digit found in string"},
      {{"--target-ratio", "0.5"}, "--target-ratio must be 1..20"},
      {{"--target-ratio", "nan", "--resize", "640", "360"}, "--target-ratio must be 1..20"},
      {{"--camera-level", "tiny", "--target-ratio", "3"}, "unknown --camera-level"},
      {{"--camera-level", "max", "--resize", "640", "360"},
       "Resizing isn't supported for this clip's format yet"},
      {{"--threads", "17"}, "--threads must be 1..16"},
      {{"--verify-mode", "Full"}, "--verify-mode must be full, every or fast"},
      {{"--frames-in-flight", "0"}, "--frames-in-flight must be 1..6"},
      {{"--resize", "4032"}, "--resize W H"},
      {{"--resize", "4032", "2270"}, "--resize needs an even width and a height divisible by 4"},
      {{"--resize", "638", "360"}, "--resize needs an even width and a height divisible by 4"},
      {{"--codec", "nraw"}, "--codec must be NRAW or NR3D"},
      {{"--remap", source_}, "Remap table has the wrong size"}};
  for (const auto& [options, text] : cases) {
    const Outcome outcome = run("convert", options);
    EXPECT_EQ(outcome.status, 1) << text;
    EXPECT_EQ(outcome.err, "Error: \"" + text + "\"\n");
  }
  EXPECT_THAT(made_files(), IsEmpty());
}

TEST_F(Convert, RefusesClipsThatItCannotRewrite) {
  struct Case {
    std::string marker;
    int distance;
    std::string bytes;
    Words options;
    std::string error;
    Words left;
  };
  // Trouble found in the tables or options stops the run before there is an output; trouble found
  // while frames are being converted comes later and leaves the partial file under this name.
  const Words incomplete = {"out.incomplete"};
  // The distance counts from the marker's first byte: 12 past co64 skips the type, version and
  // count and lands on the first offset. One offset put there is 16 short of 2^64, so adding a
  // size to it wraps. The width 4294967936 is 2^32 + 640 and would pass as 640 if it were cut to
  // 32 bits.
  const Case cases[] = {
      {"soun", 0, "vide", {}, "Expected one Nikon RAW video track"},
      {"mdat", 0, "free", {}, "Unsupported layout: this file has more than one media data section"},
      {"co64", 12, "\0\0\0\0\0\0\0\0"s, {}, "Overlapping/out-of-range chunk"},
      {"co64", 12, "\xff\xff\xff\xff\xff\xff\xff\xf0", {}, "Overlapping/out-of-range chunk"},
      {"", 0, "", {"--tags", "R3D"}, "--tags must be r3d or nev"},
      {"", 0, "", {"--resize", "4294967936", "360"}, "Velmora never upscales; choose a smaller resolution"},
      {"NCDT", 0, "free", {"--resize", "640", "360"}, "Resizing needs Nikon clip metadata"},
      {"NCDT",
       299,
       "\0\xff"s,
       {"--resize", "640", "360"},
       "Resizing isn't supported for this clip's format yet"},
      {"NRTI", 8, "\1", {}, "NRTI length mismatch", incomplete},
      {"\xff\x20\0\4"s, 1, "!", {}, "", incomplete},
      {"\x01\x90\0\x11"s,
       7,
       "?",
       {"--tags", "r3d"},
       "This clip's colour calibration records weren't recognised, so its format can't be converted yet",
       incomplete}};
  for (const Case& bad : cases) {
    SCOPED_TRACE(bad.error);
    record({.frames = 1});
    damage(bad.marker, bad.distance, bad.bytes);
    const Outcome outcome = run("convert", bad.options);
    EXPECT_EQ(outcome.status, 1);
    // A case with an empty text matches whatever the engine says; only its status and its
    // leftovers are checked then.
    EXPECT_THAT(outcome.err, StartsWith(bad.error));
    EXPECT_EQ(made_files(), bad.left);
    remove_made_files();
  }
}

TEST_F(Convert, NeverReplacesAFile) {
  record({.frames = 1});
  const std::string original = read_text(source_);
  EXPECT_EQ(support::run_engine({"convert", source_, source_}).err, "Output must be a new file\n");

  // Only the report is refused here: the converted frames are complete all the same, as the next
  // check shows.
  EXPECT_EQ(run("convert", {"--report", source_}).err, "File exists (os error 17)\n");
  expect_frames(requantised({}));

  support::write_text(output_, "mine");
  EXPECT_EQ(run("convert").err, output_.string() + ": File exists (os error 17)\n");
  EXPECT_EQ(read_text(output_), "mine");
  EXPECT_TRUE(read_text(source_) == original);
}

TEST_F(Convert, ChangesTheFileTypeOfFramesTagsAndCalibration) {
  record({.frames = 3});
  const auto remap = codec_change_remap(source_, CODEC_NR3D);
  // The conversion is worked out from the first frame and then used for the whole clip.
  const auto conversion = coefficient_conversion(*remap, codestream_of(read_frame_sample(source_, 0)));
  const Words options = {"--codec", "NR3D", "--tags", "r3d"};

  ASSERT_EQ(run("convert", options).status, 0);
  expect_frames(requantised({.conversion = std::make_shared<CoefficientConversion>(conversion.value())}));
  EXPECT_THAT(probe_container(output_), StartsWith("NR3D"));
  EXPECT_THAT(read_text(output_), testing::AllOf(HasSubstr("RWGLOG3G10"), HasSubstr("A001.R3D")));
  Bytes sample = read_frame_sample(output_, 2);
  // Converting the prefix back finds three records to change, so the run had put them into NR3D
  // form.
  EXPECT_EQ(convert_frame_metadata(MutableBytes(sample).first(FRAME_PREFIX_LEN), CODEC_NRAW).converted, 3u);

  remove_made_files();
  // With this variable set, the coefficients are not converted directly. The frame goes through
  // resize_frame with the remap table and no grid, at the default quantisation of 5 and 16.
  ASSERT_EQ(run("convert", options, {"VL_NO_COEFF_CONVERT=1"}).status, 0);
  expect_frames([&](ByteView frame) { return resize_frame(frame, {.remap = remap}, {5, 16}); });
}

TEST_F(Convert, RescuesAFrameWhoseTypeCannotChangeInTheQuantisedDomain) {
  const camera::Format format;
  camera::CodestreamWriter writer(format);
  for (int i = 0; i < camera::precinct_count(format); ++i) {
    camera::Precinct precinct;
    for (const camera::Band& band : camera::bands_of(format))
      precinct.bands.emplace_back(band.lines * band.width);
    // A dark frame with a spike that outgrows its 15 bits under the gain, unless the levels clip it first.
    std::ranges::fill(precinct.bands[0], -20000);
    // 24000 fits in 15 bits, which end at 32767, but a gain above about 1.37 pushes it out.
    precinct.bands[5][8] = -24000;
    writer.add(precinct);
  }
  const Bytes frame = writer.finish();
  camera::write_clip(source_, {.width = format.width, .height = format.height, .frames = 2}, {frame});
  const auto remap = codec_change_remap(source_, CODEC_NR3D);
  const auto conversion =
      std::make_shared<CoefficientConversion>(coefficient_conversion(*remap, frame).value());
  // Shows that the direct way really fails for this frame; otherwise the comparison below would
  // not prove that the fallback ran.
  ASSERT_THROW(transcode_frame(frame, {.conversion = conversion}), Error);

  ASSERT_EQ(run("convert", {"--codec", "NR3D", "--tags", "r3d"}).err, "");
  expect_frames([&](ByteView source) { return resize_frame(source, {.remap = remap}, {5, 16}); });
}

// The picture decoder never looks at the end of a frame, and would pass this one.
TEST_F(Convert, DoesNotRescueADamagedFrame) {
  const camera::Format format;
  Bytes frame = camera::random_frame(format).bytes;
  frame.back() = 0;
  camera::write_clip(source_, {.width = format.width, .height = format.height, .frames = 1}, {frame});
  // The failure here comes from a broken codestream, not from values that outgrow their range.
  // That error has to reach the user instead of starting the fallback.
  EXPECT_EQ(run("convert", {"--codec", "NR3D"}).err, "Input EOC is not exact\n");
}

TEST_F(Convert, ResizesFramesAndEveryRecordOfTheirSize) {
  camera::Clip clip{.width = 960,
                    .height = 540,
                    .margin_x = 8,
                    .margin_y = 4,
                    .frames = 2,
                    .container = {.previews = false}};
  record(clip);
  const Outcome outcome = run("convert", {"--resize", "640", "360", "--target-ratio", "2.5"}, {"RZ_K=0"});
  // The message announces Q5 R14, the report repeats it, and the expected frames are made with the
  // same pair.
  EXPECT_EQ(outcome.err, "target 2.5x (downscale): Q5 R14\n");
  EXPECT_THAT(outcome.out, HasSubstr(R"("mode":"resize-640x360","qp":5,"rp":14,)"));

  std::vector<Bytes> frames;
  for (int i = 0; i < clip.frames; ++i) {
    frames.push_back(resize_frame(codestream_of(read_frame_sample(source_, i)),
                                  {.grid = ResizeGrid{960, 540, 8, 4, 640, 360}}, {5, 14}));
  }
  clip.width = 640;
  clip.height = 360;
  EXPECT_TRUE(read_text(output_) == read_text(camera::write_clip(outside_ / "expected", clip, frames)));
}

TEST_F(Convert, UsesTheSettingThatWasPlannedAndGuarded) {
  record({.frames = 3});
  const Outcome planned = run("convert", {"--target-ratio", "1.5", "--no-fidelity-guard"});
  QuantSetting setting;
  double ratio = 0;
  // The setting is read back from the message so that the frames can be rebuilt with it; four
  // matched fields mean that the mix was read too.
  ASSERT_EQ(std::sscanf(planned.err.c_str(), "target 1.5x: Q%hhu R%hhu mix %hhu/64 (%lfx on 3 sample frames)",
                        &setting.q, &setting.r, &setting.mix, &ratio),
            4);
  EXPECT_NEAR(ratio, 1.5, 0.1);
  EXPECT_THAT(planned.out, HasSubstr(R"("fidelity":{"checked":false,"guard":"off"})"));
  expect_frames(requantised({.quant = setting}));

  remove_made_files();
  // With this variable set, the guard turns the planned setting down and keeps Q2 R24. The frames
  // must follow the guard and not the plan.
  const Outcome guarded = run("convert", {"--target-ratio", "1.5"}, {"VL_FID_TINT=-1"});
  EXPECT_THAT(guarded.out, HasSubstr(R"("kept":"Q2 R24")"));
  expect_frames(requantised({.quant = {2, 24}}));
}

TEST_F(Convert, RendersATestFromAHiddenExcerpt) {
  record({.frames = 6});
  support::write_text(folder_ / ".out.vl-excerpt.mov", "left by an earlier run");
  // Starting at frame 4 of 6 leaves two, fewer than the five asked for. The excerpt is an
  // intermediate file: the stale one must not get in the way, and none is left at the end.
  ASSERT_EQ(run("convert", {"--start-frame", "4", "--max-frames", "5", "--tags", "r3d"}).status, 0);
  EXPECT_THAT(made_files(), ElementsAre("out", "out.json"));
  ASSERT_EQ(find_video_samples(output_).size(), 2u);
  EXPECT_TRUE(to_bytes(codestream_of(read_frame_sample(output_, 0))) ==
              transcode_frame(codestream_of(read_frame_sample(source_, 4)), {}));
  EXPECT_THAT(read_text(output_), HasSubstr("A001.R3D"));

  // Here the source has the very name that the excerpt for the output `test` would get. Cutting
  // the excerpt would destroy the source, so the run has to refuse.
  const Path named_like_the_excerpt = folder_ / ".test.vl-excerpt.mov";
  copy_file(source_, named_like_the_excerpt);
  EXPECT_EQ(
      support::run_engine({"convert", named_like_the_excerpt, folder_ / "test", "--max-frames", "1"}).status,
      1);
  EXPECT_TRUE(exists(named_like_the_excerpt));
}

}  // namespace
}  // namespace vl
