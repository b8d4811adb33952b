// Planning through the real program: probe, system-check, and convert with a size to meet.
#include <gmock/gmock.h>

#include <cstring>
#include <numbers>

#include "base/parallel.h"
#include "base/text.h"
#include "camera/clip.h"
#include "camera/film.h"
#include "movie/samples.h"
#include "plan/trials.h"
#include "preview/planes.h"
#include "support/process.h"

namespace vl {
namespace {

using support::Outcome;
using support::run_engine;
using support::Words;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::StartsWith;

// The number that follows the keys, each looked for after the one before.
double number_at(std::string_view json, std::initializer_list<std::string> keys) {
  // A key is matched with its quotes and colon, and size + 3 skips just those characters, so
  // {"guarded", "max"} passes over the "max" in "ratios" that comes earlier in the line. An absent
  // key makes find return npos, and substr then throws std::out_of_range.
  for (const std::string& key : keys) json = json.substr(json.find('"' + key + "\":")).substr(key.size() + 3);
  // The number ends at a comma, or at a brace when it is the last one in its object.
  return parse_number<double>(json.substr(0, json.find_first_of(",}"))).value();
}

// Adds up the video samples alone, so that the movie's other bytes don't blur a comparison of two
// clips. The sum is a double because the callers divide by it.
double sample_bytes(const Path& clip) {
  double bytes = 0;
  for (const SampleSpan& sample : find_video_samples(clip)) bytes += sample.size;
  return bytes;
}

// A test first films a clip to source_, then converts it, and only then asks for the converted
// fraction, which compares the latest output with the source as it is on disk at that moment.
class Planning : public testing::Test {
 protected:
  static constexpr int WIDTH = 640, HEIGHT = 360;

  void film(int frames = 3) {
    camera::write_clip(source_, {.width = WIDTH, .height = HEIGHT, .frames = frames});
  }

  // A grey wall whose only texture is fainter than the coarse settings' steps.
  void film_faint_texture() {
    // Each plane holds one of the four sites of a mosaic cell, hence half the width and half the
    // height: 320 by 180.
    const BayerPlanes wall = support::random_planes({WIDTH / 2, HEIGHT / 2}, -20, 20);
    camera::write_clip(source_, {.width = WIDTH, .height = HEIGHT, .frames = 2},
                       {camera::record_planes(wall, {WIDTH, HEIGHT}, WIDTH * HEIGHT / 2)});
  }

  // Writes each conversion to a path of its own, out1, out2 and so on, and leaves output_ at the
  // newest. A failed run is reported with its error text but doesn't end the test.
  Outcome convert(const Words& options, const Words& environment = {}) {
    output_ = folder_ / fmt::format("out{}", ++conversions_);
    Words arguments = {"convert", source_, output_};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const Outcome outcome = run_engine(arguments, environment);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    return outcome;
  }

  // The inverse of a ratio: a clip made 1.4 times smaller gives about 0.714.
  double converted_fraction() const { return sample_bytes(output_) / sample_bytes(source_); }

  // Has to stay ahead of source_, which is built from it, since members are initialised in the
  // order of their declaration.
  const support::TempDir folder_;
  const Path source_ = folder_ / "A001.NEV";
  Path output_;
  int conversions_ = 0;
};

TEST_F(Planning, ProbePrintsItsLines) {
  film();
  // Builds the pattern for an object with one number for each of the four levels. The doubled
  // braces are for fmt and the backslash is for the regular expression, so each pair comes out as
  // an escaped brace; `more` goes in before the closing one.
  const auto levels = [](const std::string& number, const std::string& more = "") {
    return fmt::format(R"(\{{"fine":{0},"detail":{0},"compact":{0},"max":{0}{1}\}})", number, more);
  };
  const std::string fraction = R"(0\.[0-9]{4})";
  // The part of the line that is there with and without the guard. The fourk figures follow from
  // the targets: 1 / (2.2 * 1.5) is 0.3030 and 1 / (2.2 * 4) is 0.1136.
  const std::string sizes = R"(\{"frames":3,"fps":25\.000,"ratios":)" +
                            levels(fraction, R"(,"small":)" + fraction) +
                            R"(,"targets":\{"fine":1.5000,"detail":1.9700,"compact":3.0000,"max":4.0000\})"
                            R"(,"fourk":\{"fine":0.3030,"detail":0.2307,"compact":0.1515,"max":0.1136\})"
                            R"(,"mbps":)" +
                            levels("[0-9]+") + R"(,"fixed":)" + levels(fraction);

  const Outcome probe = run_engine({"probe", source_});
  // No level of this clip needs a finer setting, so guard_steps is an empty object.
  EXPECT_THAT(probe.out, MatchesRegex(sizes + R"(,"guarded":)" + levels(fraction) +
                                      R"(,"guard_steps":\{\},"normal_source":true\})" + "\n"));
  EXPECT_THAT(probe.err,
              MatchesRegex("fine: target 1.50x -> Q[2-6] R[0-9]+ mix [0-9]+/64, 1.[45].x; 4K 3.30x\n"
                           "detail: [^\n]*\ncompact: [^\n]*\nmax: [^\n]*\n"));
  // Without the guard the line closes right after the fixed sizes; guarded, guard_steps and
  // normal_source are all left out.
  EXPECT_THAT(run_engine({"probe", source_}, {"VL_PROBE_NO_GUARD="}).out, MatchesRegex(sizes + "\\}\n"));
  // A request for no frames still measures one.
  EXPECT_THAT(run_engine({"probe", source_, "--frames", "0"}).out, StartsWith(R"({"frames":1,)"));
}

// Covers a movie without frames, a frame count that is no number, and a file that is no movie. The
// last must fail with the very message that inspect gives for it, so that text is fetched by
// running inspect while the table is built.
TEST_F(Planning, ProbeRefusesWhatItCannotMeasure) {
  film(0);
  const Path text = folder_ / "notes.txt";
  support::write_text(text, "These are notes, and no movie.");
  const std::pair<Words, std::string> cases[] = {
      {{"probe", source_}, "Unsupported chunk offset/sample mapping\n"},
      {{"probe", source_, "--frames", "x"}, "Error: \"invalid digit found in string\"\n"},
      {{"probe", text}, run_engine({"inspect", text}).err}};
  for (const auto& [arguments, error] : cases) {
    const Outcome probe = run_engine(arguments);
    // Nothing may reach standard output on a failure, not even the start of a line.
    EXPECT_EQ(std::tuple(probe.status, probe.out, probe.err), std::tuple(1, "", error));
  }
}

TEST_F(Planning, ProbeForetellsWhatConvertDoes) {
  film_faint_texture();
  const Outcome probe = run_engine({"probe", source_});
  // Makes sure that the guard does step in on this clip; otherwise the guarded figures below would
  // only repeat the plain ones.
  EXPECT_THAT(probe.err, HasSubstr("\nmax: guard keeps Q"));
  for (const std::string level : {"fine", "max"}) {
    // The plain ratios are sizes before the guard has its say, so it is switched off to compare
    // with them.
    convert({"--camera-level", level, "--no-fidelity-guard"});
    // The probe prints four decimals, which alone can be off by 0.00005.
    EXPECT_NEAR(converted_fraction(), number_at(probe.out, {"ratios", level}), 1e-4) << level;
  }
  const Outcome guarded = convert({"--camera-level", "max"});
  EXPECT_NEAR(converted_fraction(), number_at(probe.out, {"guarded", "max"}), 1e-4);
  EXPECT_EQ(number_at(guarded.out, {"steps_finer"}), number_at(probe.out, {"guard_steps", "max"}));
}

// The same change of file type as a --remap file, whose tables the conversion applies to decoded pictures.
Path write_remap_file(const Path& file, double gain) {
  // The file is the tables one after another as raw 32-bit integers in the machine's own byte
  // order, with no header or lengths.
  const RemapTables remap = gain_remap_tables({.gain = gain});
  Bytes bytes;
  for (const auto& table : remap.tables) {
    // Taken before the resize, as the place where this table starts. The address is formed only
    // after it, because growing the vector may move its bytes.
    const std::size_t end = bytes.size();
    bytes.resize(end + table.size() * sizeof(std::int32_t));
    std::memcpy(&bytes[end], table.data(), table.size() * sizeof(std::int32_t));
  }
  write_file(file, bytes);
  return file;
}

// The ratio that the plan expects, as its line on standard error gives it.
double planned_ratio(const std::string& err) {
  // Reads the number between the first parenthesis and the "x on " after it: "(1.40x on " gives
  // 1.40.
  const std::size_t start = err.find('(') + 1;
  return parse_number<double>(err.substr(start, err.find("x on ", start) - start)).value();
}

TEST_F(Planning, ConversionsLandOnTheirTarget) {
  film(12);
  // In the synthetic camera light goes with the square of the level, so a gain of the square root
  // of 2 stands for twice the light.
  const Path remap = write_remap_file(folder_ / "one-stop.remap", std::numbers::sqrt2);
  // By way of the picture there is no mix, and a whole step may be the nearest to the target.
  const struct {
    Words options, environment;
    double tolerance;
  } cases[] = {{{}, {}, 0.02},
               {{"--weights", "all:-1"}, {}, 0.02},
               {{"--codec", "NR3D", "--tags", "r3d"}, {}, 0.02},
               {{"--codec", "NR3D", "--tags", "r3d"}, {"VL_NO_COEFF_CONVERT=1"}, 0.1},
               {{"--remap", remap}, {}, 0.1}};
  // Taken by value, since the table is const and each run appends the target to its own options.
  for (auto [options, environment, tolerance] : cases) {
    options.insert(options.end(), {"--target-ratio", "1.4"});
    const Outcome outcome = convert(options, environment);
    // A fraction of 0.72 gives 1.008 and passes at 0.02; one of 0.75 gives 1.05 and passes only at
    // the wider 0.1.
    EXPECT_NEAR(converted_fraction() * 1.4, 1, tolerance) << outcome.err;
    // The plan measured the conversion that ran, with the levels that it gave the clip.
    EXPECT_NEAR(converted_fraction() * planned_ratio(outcome.err), 1, 0.02) << outcome.err;
    // Had the source not been moved to the output's levels first, the gain would pass for extra detail.
    EXPECT_NEAR(number_at(outcome.out, {"score", "detail"}), 1, 0.02) << outcome.err;
  }
}

TEST_F(Planning, AResizedConversionIsPlannedAndGuardedAtItsNewSize) {
  camera::write_clip(source_, {.width = 960, .height = 540, .margin_x = 8, .margin_y = 4, .frames = 2});
  const Outcome outcome = convert({"--camera-level", "detail", "--resize", "640", "360"});
  EXPECT_THAT(outcome.err, StartsWith("camera level 1.970x at 640x360: Q"));
  // A camera level is a ceiling and is not filled up with a mix, so the result may fall short of
  // it but not go over: the fraction lies above 0.457 and at most at 0.508 of the full-size
  // source.
  EXPECT_THAT(converted_fraction() * 1.97, testing::AllOf(testing::Le(1), testing::Gt(0.9)));
  EXPECT_NEAR(number_at(outcome.out, {"score", "detail"}), 1, 0.02);
  // No grid is given for a width of 962, which is more than the source's 960.
  EXPECT_FALSE(resize_grid(source_, 962, 540));
}

TEST_F(Planning, GuardKeepsFaintTextureAndLeavesARobustClipAlone) {
  film();
  // The coarsest setting passes here, so the guard keeps the pick and has no failures to list.
  EXPECT_THAT(convert({"--camera-level", "max"}).out,
              HasSubstr(R"("kept":"Q6 R8","steps_finer":0,"size_pick_failed":[],"passed":true)"));
  EXPECT_THAT(convert({"--camera-level", "max"}, {"VL_NO_FIDELITY_GUARD="}).out,
              HasSubstr(R"("fidelity":{"checked":false,"guard":"off"},)"));

  std::filesystem::remove(source_);
  film_faint_texture();
  // A ratio this high forces a coarse pick that loses the faint texture. The guard has to name the
  // lost detail and then end on a finer setting that passes.
  const Outcome outcome = convert({"--target-ratio", "6"});
  EXPECT_THAT(outcome.err, HasSubstr(R"( failed ["detail")"));
  EXPECT_THAT(outcome.out, HasSubstr(R"("passed":true)"));
  // The same figure as the detail limit for a normal source in the guard's own tests.
  EXPECT_GE(number_at(outcome.out, {"score", "detail"}), 0.6);
  // The kept setting must be the one the conversion reports as its qp and rp. Whole doubles print
  // without a decimal point here, so 6.0 reads as Q6.
  EXPECT_THAT(outcome.out, HasSubstr(fmt::format(R"("kept":"Q{} R{}")", number_at(outcome.out, {"qp"}),
                                                 number_at(outcome.out, {"rp"}))));
}

TEST_F(Planning, ASampleThatFailsSavesNothingAndProvesNothing) {
  film(1);
  const Bytes good = load_sample_frames(source_).front();
  Bytes overlong = good;  // it decodes, but the transcoder refuses it
  overlong.push_back(0);
  // One byte more than a frame's prefix, all zero, so there is no picture to decode.
  const Bytes stump(FRAME_PREFIX_LEN + 1, 0);

  SampleTrials alone({good}), mixed({stump, good, overlong}), hopeless({stump, overlong});
  // The bytes that the good sample saves. The failed ones add their full sizes to the total and
  // nothing to the saving: with 300 bytes saved out of 3000 in all, the fraction is 0.9.
  const double saved = (1 - alone.measure_size_fraction({})) * good.size();
  EXPECT_NEAR(mixed.measure_size_fraction({}), 1 - saved / (stump.size() + good.size() + overlong.size()),
              1e-9);
  // Scores come from the good sample alone, so failed neighbours don't change them.
  EXPECT_EQ(fidelity_json(*mixed.measure_candidate({}).score),
            fidelity_json(*alone.measure_candidate({}).score));
  // With no sample transcoded nothing is saved, which is a fraction of exactly 1, and without a
  // score the guard returns no result at all.
  EXPECT_EQ(hopeless.measure_size_fraction({}), 1);
  EXPECT_FALSE(run_fidelity_guard(hopeless.scores(), {}, {}));
}

// Whether there is a GPU transcoder depends on the machine, so either answer passes, while the
// thread count must equal what this process sees. The extra argument has no effect.
TEST(SystemCheck, PrintsItsLine) {
  const Outcome check = run_engine({"system-check", "ignored"});
  EXPECT_EQ(check.status, 0);
  EXPECT_THAT(check.out, MatchesRegex(R"(\{"gpu_transcoder":(true|false),"gpu_resize":false,"cpu_threads":)" +
                                      std::to_string(available_cores()) + "\\}\n"));
}

}  // namespace
}  // namespace vl
