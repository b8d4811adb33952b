/*
 * Runs the engine's lab subcommands on small generated clips and checks what they print, the files
 * they dump and the changes they make to a clip. Each fixture test gets its own folder and a fresh
 * clip of three frames, so a test that patches the clip cannot disturb another. Dumped samples are
 * compared with planes decoded inside the test itself. The last test leaves the engine out and
 * calls measure_pictures on synthetic pictures whose metrics can be worked out by hand.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "camera/clip.h"
#include "cli/lab/frames.h"
#include "cli/lab/picture_metrics.h"
#include "planes/plane_decoder.h"
#include "support/process.h"

namespace vl {
namespace {

using support::read_text;
using support::run_engine;
using support::Words;

// The members are initialised in the order written, and clip_ and dump_ need folder_ to exist
// first.
class Laboratory : public testing::Test {
 protected:
  const support::TempDir folder_;
  const Path clip_ = camera::write_clip(folder_ / "clip.NEV", {.frames = 3}), dump_ = folder_ / "dump";
  const std::string roi_ = "4,4,100,60";
};

TEST_F(Laboratory, EverySubcommandAnswers) {
  // The extra clips each serve a kind of case: smaller is a lossy conversion of clip_, other has a
  // different width and so cannot be compared with it, and damaged holds a frame of 100 zero bytes
  // that yields no measurement.
  const Path smaller = folder_ / "smaller.NEV",
             other = camera::write_clip(folder_ / "other.NEV", {.width = 128});
  const Path damaged = camera::write_clip(folder_ / "damaged.NEV", {}, {Bytes(100, 0)});
  ASSERT_EQ(run_engine({"convert", clip_, smaller, "--qp", "7"}).status, 0);
  // The first number must be below 0.1 yet hold a digit other than zero, so a comparison of
  // identical pictures would not match.
  const std::string lossy =
      R"("rms_log":0\.0[0-9]*[1-9][0-9]*,"roi_rms_log":0\.0[0-9]{4},"roi_detail":[01]\.[0-9]{3},)"
      R"("roi_streak":0\.[0-9]{5})";
  const std::string differ = "Error: \"The frames differ in size or layout\"\n";
  // What is printed, on either stream, as a regular expression.
  const std::pair<Words, std::string> cases[] = {
      {{"nrmt", clip_}, "011001000000000100\n.*\n01900011000fc112e1f0ce\n.*"},
      {{"nrmt", clip_, "0190"}, "patched 0 of 3 frames\n"},
      {{"nrmt", clip_, "0190", "0190"}, "Error: \"value must be 11 bytes\"\n"},
      {{"bands", smaller, "99"},
       "grid 256x144 comps 4 nlx 5 nly 1 precincts 36 slice_h 16 source Q=7 R=16 bytes=[0-9]+\n"
       "band comp local width lines gain prio \\| src R2 R3 R4 R7\n([ 0-9]{38}\\|[ 0-9]{16}\n){25}"},
      {{"qr-hist", smaller}, "0\\.0[0-9] MB/frame; camera Q/R per precinct:\n  Q7 R16: 100\\.0%\n"},
      {{"planestats", clip_, "--at", "x"}, "planes 128x72\n((R|G1|G2|B)( -?[0-9]+){201}\n){4}"},
      {{"planedump", clip_, "x", dump_, "0"},
       R"(\{"w":128,"h":72,"bw":128,"bh":72,"block":1,"pct":\[(\[(-?[0-9]+,?){7}\],?){4}\],"wb":.*)"},
      {{"bayer-dump", clip_, "3", dump_}, "Error: \"frame out of range\"\n"},
      {{"planediff", clip_, clip_},
       R"((..: rms 0\.00  max 0  bias 0\.000   by level bias/rms:( |[0-9]+\+:\+0\.0/0\([0-9]+%\))+)"
       "\n){4}"},
      {{"planediff", clip_, clip_, "--gain", "0"},
       R"( R: rms [0-9]{4}\.[0-9]{2} .* 0\+:\+[0-9.]+/[0-9]+\(100%\) .*)"},
      {{"coef-cmp", clip_, clip_, "0"},
       "band comp local [^\n]*\n([ 0-9]{16}\\|[ .0-9]{13}\\|  1\\.000 \\|   0\\.000 \\|  0\\.000 \\|   "
       "0\\.0\n){25}"},
      {{"coef-cmp", clip_, other, "0"}, differ},
      {{"lab-cmp", clip_, smaller, roi_, "0", "2"},
       R"((\{"frame":[02],"bytes":[0-9]+,)" + lossy + "\\}\n){2}"},
      {{"lab-cmp", clip_, other, roi_, "0"}, differ},
      {{"lab-cmp", clip_, clip_, "1,2,3", "0"}, "Error: \"ROI must be x0,y0,x1,y1\"\n"},
      {{"lab-eval", clip_, "0", roi_, "7:16", "5-16"},
       R"(\{"q":7,"r":16,"source_bytes":[0-9]+,"bytes":[0-9]+,)" + lossy + "\\}\nError: \"Q:R\"\n"},
      {{"wgt-eval", clip_, "0", "7", "16", "0,0,999,999", "-", "all:+1"},
       "source_bytes [0-9]+\n"
       R"((\{"spec":"(all:\+1)?","bytes":[0-9]+,)" +
           lossy + ",\"roi_rg_drift\":-?0\\.00[0-9]+\\}\n){2}"},
      {{"coeffconv", clip_, "x", "y", "z"},
       "offsets \\(non-zero bands\\): \\[[0-9]+\\]\ntime per frame [^\n]*\nbytes: "
       "[^\n]*\\([-+][0-2]\\.[0-9]{2}%\\)\n"
       "(..: rms vs exact map: shipping [0-9]\\.[0-9]{2}  coefficient [0-9]\\.[0-9]{2}   rms between "
       "[^\n]*\n){4}"},
      {{"fidelity-sweep", clip_, "--settings", "5,8", "6,8", "--mix", "3"},
       "(Q[56] R8   [12]\\.[0-9]{2}x  detail [^\n]*  streak S/M/H [^\n]*  (PASS|FAIL[^\n]*)\n){2}"},
      {{"fidelity-sweep", damaged, "--settings", "5,8"}, "Q5 R8    infx .*  FAIL \\[\"unmeasured\"\\]\n"},
      {{"fidelity-sweep", clip_, "--guard", "6,8", "--codec", "NR3D"},
       "guard from Q6 R8: -> Q[^\n]* \\| detail .*"},
      {{"fidelity-sweep", clip_, "--guard", "9,9"}, "guard: not applicable\n"},
      {{"fidelity-sweep", clip_, "--resize", "4032", "2268"}, "Error: \"bad --resize\"\n"}};
  for (const auto& [arguments, expected] : cases) {
    // The two streams are joined because a command may print results before it fails: lab-eval
    // answers for "7:16" and then rejects "5-16". The pattern has to match the whole text, and the
    // status must be 0 exactly when nothing went to the error stream.
    const support::Outcome outcome = run_engine(arguments);
    EXPECT_THAT(outcome.out + outcome.err, testing::MatchesRegex(expected)) << arguments[0];
    EXPECT_EQ(outcome.status, outcome.err.empty() ? 0 : 1);
  }
}

TEST_F(Laboratory, DumpsHoldThePlanesAndNeverReplaceTheClip) {
  // Read before the first dump, so that the comparison further down covers each command that might
  // have written to the clip.
  const std::string original = read_text(clip_);
  const BayerPlanes planes = decode_bayer_planes(read_clip_frame(clip_, 1));

  run_engine({"bayer-dump", clip_, "1", dump_});
  const Bytes samples = read_file(dump_);
  // The dump is 8 bytes of header, with the height at byte 4, and then four planes of 128x72
  // samples of 4 bytes each.
  ASSERT_EQ(samples.size(), 8 + 4 * 4 * 128 * 72u);
  EXPECT_EQ(load_le<std::int32_t>(&samples[4]), 72);
  // Skipping the 72 rows of the first plane, two rows of the second and three columns gives sample
  // 9475, at byte 37908. It must equal column 3 of row 2 in G1.
  EXPECT_EQ(load_le<std::int32_t>(&samples[8 + 4 * (128 * (72 + 2) + 3)]), planes.row(PLANE_G1, 2)[3]);

  run_engine({"planedump", clip_, "1", dump_, "2"});
  const Bytes means = read_file(dump_);
  // Blocks of 2x2 leave 64x36 means per plane, with no header. The file had 147464 bytes from the
  // dump before and must now have 36864, so nothing of the old content may remain behind the new.
  ASSERT_EQ(means.size(), 4 * 4 * 64 * 36u);
  const auto upper = planes.row(PLANE_B, 70), lower = planes.row(PLANE_B, 71);
  // The last mean belongs to the last block of the last plane, which covers columns 126 and 127 of
  // rows 70 and 71 in B.
  EXPECT_EQ(load_le<float>(&means[means.size() - 4]),
            (upper[126] + upper[127] + lower[126] + lower[127]) / 4.0f);

  // The link has another path than the clip but leads to the same file, so comparing the two paths
  // as text would not notice it.
  create_symlink(clip_, folder_ / "link");
  for (const char* subcommand : {"planedump", "bayer-dump"}) {
    EXPECT_EQ(run_engine({subcommand, clip_, "0", folder_ / "link"}).err,
              "Error: \"The dump must not replace the clip\"\n");
  }
  // A plain truth check, since EXPECT_EQ would print both clips in full on a failure.
  EXPECT_TRUE(read_text(clip_) == original);

  const support::TempDir dumps;
  const Words environment = {"VL_LAB_DUMP=" + dumps.path().string(), "VL_LAB_TAG=t"};
  run_engine({"wgt-eval", clip_, "1", "5", "16", roi_, "-", "c0:+1,c2:-1"}, environment);
  EXPECT_EQ(read_file(dumps / "src.bin"), samples);
  run_engine({"lab-eval", clip_, "1", roi_, "5:16"}, environment);
  // The tag starts the names of the wgt-eval results. In the weights part, colon, comma and plus
  // become underscores while the minus stays, so "c0:+1,c2:-1" turns into "c0__1_c2_-1".
  EXPECT_THAT(support::files_in(dumps.path()),
              testing::ElementsAre("q5r16.bin", "src.bin", "tbase.bin", "tc0__1_c2_-1.bin"));
}

TEST_F(Laboratory, NrmtRewritesTheMatchingRecordOfEveryFrame) {
  std::string expected = read_text(clip_);
  const std::string tail = "\x12\xe1\xf0\xce";
  // Builds the expected clip by hand. This relies on the four bytes occurring nowhere but in the
  // records, and it ends because the replacement does not contain them. The explicit length keeps
  // the zero byte inside the string.
  for (auto at = expected.find(tail); at != expected.npos; at = expected.find(tail)) {
    expected.replace(at, 4, std::string("\xab\x0f\0\xce", 4));
  }
  // The value is read in pairs of digits: "aB" gives ab, "+f" gives 0f, "zz" gives 00, and the
  // single "9" at the end is dropped, which leaves the 11 bytes a value needs.
  EXPECT_EQ(run_engine({"nrmt", clip_, "01900011", "01900011000fc1aB+fzzce9"}).out,
            "patched 3 of 3 frames\n");
  EXPECT_TRUE(read_text(clip_) == expected);
}

TEST(PictureMetrics, MeasureKnownChanges) {
  // Columns one stop apart, and what a change of each level does to them.
  const auto picture = [](const auto& stops_at) {
    BayerPlanes planes({50, 10});
    for (std::size_t plane = 0; plane < PLANE_COUNT; ++plane) {
      // Each plane is filled row by row, 50 columns to a row. One stop more doubles the distance
      // from the black level, from 256 to 512.
      for (std::size_t i = 0; i < 500; ++i)
        planes.planes[plane][i] = BLACK_LEVEL + (256 << stops_at(plane, i % 50, i / 50));
    }
    return planes;
  };
  const BayerPlanes reference = picture([](int, int x, int) { return x % 2; });
  const auto expect = [&](const BayerPlanes& test, const Roi& roi, const PictureMetrics& expected) {
    const PictureMetrics found = measure_pictures(reference, test, roi);
    for (const auto metric :
         {&PictureMetrics::rms_log, &PictureMetrics::roi_rms_log, &PictureMetrics::roi_detail,
          &PictureMetrics::roi_streak, &PictureMetrics::roi_rg_drift}) {
      EXPECT_NEAR(found.*metric, expected.*metric, 1e-12);
    }
  };
  const Roi all{0, 0, 50, 10};
  const BayerPlanes striped = picture([](int, int x, int y) { return x % 2 + y % 2; });
  // Only R changes, by one stop: one plane in four is off by 1, so the rms is sqrt(1/4) = 0.5, and
  // red drifts from green by that stop.
  expect(picture([](int plane, int x, int) { return x % 2 + (plane == PLANE_R); }), all, {0.5, 0.5, 1, 0, 1});
  // Flattening the picture moves the odd columns by a stop, half of the samples, hence sqrt(0.5).
  // The region is column 2 alone, which is even and unchanged, so its own rms is 0.
  expect(picture([](int, int, int) { return 0; }), {2, 0, 3, 10}, {std::sqrt(0.5), 0, 0, 0, 0});
  expect(striped, all, {std::sqrt(0.5), std::sqrt(0.5), 2, 1, 0});
  // The same striped picture as above, but a region 38 columns wide instead of 50 is expected to
  // report no streak.
  expect(striped, {1, 0, 39, 10}, {std::sqrt(0.5), std::sqrt(0.5), 2, 0, 0});
}

}  // namespace
}  // namespace vl
