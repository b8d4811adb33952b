// Pictures through the real program: preview, previewd and player.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <csignal>
#include <numeric>

#include "base/error.h"
#include "base/text.h"
#include "camera/clip.h"
#include "movie/samples.h"
#include "preview/renderer.h"
#include "support/process.h"

namespace vl {
namespace {

using support::engine_command;
using support::Outcome;
using support::Process;
using support::Words;
using testing::HasSubstr;
using testing::StartsWith;

// The end of an answer line, closing brace included. It also fits an R3D copy shown beside an NRaw
// original, because both pictures use the original's log encoding.
const std::string NRAW_COLOUR =
    R"("wb":[1.8750,1.5000],"matrix":[0.605607,0.381270,-0.036421,0.228239,1.048340,-0.276578,0.006258,)"
    R"(-0.173072,1.255871],"log":"nlog","camera_wb":[1.8750,1.5000]})";

// The pixel of a BMP file at these fractions of its width and height.
Rgb pixel_at(const Bytes& bmp, double x, double y) {
  // Reads an uncompressed 24-bit file with a 54-byte header. Both fractions must be at least 0 and
  // below 1, since y = 1 would make the row number wrap around.
  const std::size_t width = load_le<std::uint32_t>(&bmp[18]), height = load_le<std::uint32_t>(&bmp[22]);
  // Rows are stored from the bottom up, so y = 0 is the last row in the file.
  const std::size_t row = height - 1 - static_cast<std::size_t>(y * height);
  // Rows are padded to a multiple of four bytes: 10 pixels take 30 bytes and occupy 32.
  const std::uint8_t* pixel =
      &bmp[54 + row * ((3 * width + 3) / 4 * 4) + 3 * static_cast<std::size_t>(x * width)];
  return {1.0 * pixel[2], 1.0 * pixel[1], 1.0 * pixel[0]};
}

// Works out what each patch should look like without using the renderer: its Rec. 709 light goes
// through the matrix for the gamut that belongs to the log curve, is multiplied by the exposure
// and then encoded. The picture may differ by 3 of 255 steps. The matrix rows sum to 1, so grey
// stays grey.
void expect_chart(const Bytes& bmp, LogType log, Rgb exposure = {1, 1, 1}) {
  constexpr Matrix3 REC709_TO_REC2020 = {0.6274, 0.3293, 0.0433, 0.0691, 0.9195,
                                         0.0114, 0.0164, 0.0880, 0.8956};
  constexpr Matrix3 REC709_TO_RED_WIDE = {0.5420, 0.3602, 0.0978, 0.0770, 0.7680,
                                          0.1550, 0.0589, 0.2735, 0.6676};
  const Matrix3& gamut = log == LogType::NLog ? REC709_TO_REC2020 : REC709_TO_RED_WIDE;
  for (const camera::Patch& patch : camera::chart_patches()) {
    for (std::size_t c = 0; c < 3; ++c) {
      const double light = std::inner_product(patch.colour.begin(), patch.colour.end(), &gamut[3 * c], 0.0);
      EXPECT_NEAR(pixel_at(bmp, patch.x, patch.y)[c], encode_log(log, light * exposure[c]), 3) << patch.name;
    }
  }
}

class Pictures : public testing::Test {
 protected:
  // The name decides the type and overrides whatever the clip says: .R3D gives R3d, anything else
  // NRaw.
  Path film(const std::string& name, camera::Clip clip = {}) const {
    clip.type = name.ends_with(".R3D") ? camera::FileType::R3d : camera::FileType::NRaw;
    return camera::write_clip(folder_ / name, clip);
  }

  // Damages the codestream of one frame.
  static void spoil(const Path& clip, std::size_t frame) {
    // Only the first byte after the frame prefix changes. Sizes and the sample table stay valid,
    // so the clip still opens and its other frames decode.
    Bytes file = read_file(clip);
    file[find_video_samples(clip)[frame].offset + FRAME_PREFIX_LEN] = 0;
    write_file(clip, file);
  }

  Words arguments(const Path& original, const Path& copy, std::string_view options) const {
    Words words = {original, copy, "--out-a", a_, "--out-b", b_};
    // Options are split at spaces, so an option's value cannot contain one. The paths are added
    // whole and may.
    for (const std::string_view word : split(options, ' ')) words.emplace_back(word);
    return words;
  }

  // Writes to the same a_ and b_ as the daemon requests do, so a test that compares the two must
  // read the daemon's pictures before calling this.
  Outcome preview(const Path& original, const Path& copy, std::string_view options = "") const {
    Words words = arguments(original, copy, options);
    words.insert(words.begin(), "preview");
    return support::run_engine(words);
  }

  // All the lines with which previewd answers.
  std::string ask(Process& daemon, const Words& fields) const {
    // Sends a request with the id 7 and its fields separated by tabs, then gathers lines until the
    // one that reports 7 as done. If the daemon closes its output first, value() throws and the
    // test fails instead of waiting.
    daemon.write(fmt::format("7\t{}\n", fmt::join(fields, "\t")));
    std::string answer;
    while (answer.find(R"({"done":7)") == answer.npos) answer += daemon.read_line().value() + '\n';
    return answer;
  }

  // The folder is declared before the paths because members are initialised in that order and the
  // paths are built from it.
  const support::TempDir folder_;
  const Path a_ = folder_ / "a.bmp", b_ = folder_ / "b.bmp";
};

TEST_F(Pictures, ShowTheSceneInTheOriginalsLogEncoding) {
  // Without texture and noise the patches are flat, so a single pixel can stand for each.
  const camera::Clip clip = {.width = 640, .height = 360, .frames = 1, .scene = {.texture = 0, .noise = 0}};
  const Path nraw = film("A.NEV", clip), r3d = film("A.R3D", clip);
  for (const auto& [original, copy, log] :
       {std::tuple(nraw, r3d, LogType::NLog), {r3d, nraw, LogType::Log3G10}}) {
    // One stop down on the copy halves its light, hence the exposure of 0.5 below.
    ASSERT_EQ(preview(original, copy, "--crop 0.5 0.5 1 --stops-b -1").status, 0);
    expect_chart(read_file(a_), log);
    expect_chart(read_file(b_), log, {0.5, 0.5, 0.5});

    // The player's last field is one stop up, which doubles the light. It overwrites the first
    // picture, which has been checked by now.
    Process(engine_command({"player", original})).finish(fmt::format("0\t{}\t320\t1\n", a_.string()));
    expect_chart(read_file(a_), log, {2, 2, 2});
  }
}

TEST_F(Pictures, AreDescribedByOneLineEach) {
  const Path original = film("say \"a\\b\".NEV", {.frames = 2}),
             copy = film("B.R3D", {.width = 128, .frames = 3});
  const SampleTable table = find_video_samples(original);
  const Outcome outcome = preview(original, copy, "--out-width 48 --crop-b 0 0 0.25");
  const auto lines = split(outcome.out, '\n');
  // Two answer lines, and the empty piece after the last line break.
  ASSERT_EQ(lines.size(), 3u) << outcome.err;
  const std::string statistics = R"(.*,"clipped":[0-9]+\.[0-9]{4},"noise":[0-9]+\.[0-9]{2},"wb".*)";
  // Frame 1 is shown, the middle one of two, while the average covers both. The default crop of a
  // quarter gives 64 x 36 of the 256 x 144 grid. The quotes in the file name are dropped and its
  // backslash is doubled.
  EXPECT_THAT(lines[0],
              StartsWith(fmt::format(
                  R"({{"file":"{}/say a\\b.NEV","width":48,"height":27,"grid":[256,144],"frame_bytes":{},)"
                  R"("avg_frame_bytes":{:.0f},"frames":2,"crop":[64,36],"clipped":)",
                  folder_.path().string(), table[1].size, (table[0].size + table[1].size) / 2.0)));
  // A quarter of 128 is 32 samples, fewer than the 48 asked for, and the picture is not enlarged
  // to fill them.
  EXPECT_THAT(lines[1], HasSubstr(R"("width":32,"height":18,"grid":[128,144],)"));
  for (const std::string_view line : {lines[0], lines[1]}) {
    EXPECT_THAT(std::string(line),
                testing::AllOf(testing::MatchesRegex(statistics), testing::EndsWith(NRAW_COLOUR)));
  }
}

TEST_F(Pictures, FollowTheirOptions) {
  const Path clip = film("A.NEV");
  Process daemon(engine_command({"previewd"}));
  const auto pictures = [&](std::string_view options) {
    ask(daemon, arguments(clip, clip, options));
    return std::pair(read_file(a_), read_file(b_));
  };
  const auto usual = pictures("--frame-a 3 --frame-b 3 --crop 0.5 0.5 0.25");
  // A negative frame, a stop value that is no number and an option without its value fall back to
  // the defaults. With six frames the default frame is 6 / 2 = 3.
  EXPECT_EQ(pictures("--frame-a -1 --stops x --out-width"), usual);

  // Both spellings give the same pair, which is not the usual one.
  const std::pair<const char*, const char*> cases[] = {
      {"--at 7", "--frame-a 99999 --frame-b +5"},
      {"--stops 9", "--stops 4 --stops-b 4"},
      {"--temp 500 --tint -500", "--temp 100 --tint -100 --temp-b 100 --tint-b -100"},
      {"--crop 0.3 0.7 0.5 --aspect 1 --crop-b 0.2 x 0.3",
       "--crop 0.3 0.7 0.5 --aspect 1 --crop-b 0.2 0.7 0.3 --aspect-b 1"},
      {"--denoise 7", "--denoise 3"}};
  // The pairs show that values are limited: frames to the last one, 5, stops to 4, temperature and
  // tint to 100 either way, denoising to 3. They also show that an option without -b serves both
  // pictures, and that an unreadable -b value takes the shared one, as the x does with 0.7.
  for (const auto& [one, other] : cases) {
    const auto pair = pictures(one);
    EXPECT_EQ(pair, pictures(other)) << one;
    // Without this check an option that was ignored would pass, since both spellings would give
    // the usual pair.
    EXPECT_TRUE(pair.first != usual.first && pair.second != usual.second) << one;
  }

  // The -b option must leave the first picture untouched. Warmer means more red and less blue, and
  // a positive tint lowers green.
  const auto [untouched, warmer] = pictures("--temp-b 60");
  const Rgb before = pixel_at(untouched, 0.5, 0.5), after = pixel_at(warmer, 0.5, 0.5);
  EXPECT_EQ(untouched, usual.first);
  EXPECT_TRUE(after[0] > before[0] && after[2] < before[2]);
  EXPECT_LT(pixel_at(pictures("--tint 60").first, 0.5, 0.5)[1], before[1]);
}

TEST_F(Pictures, DenoisingUsesTheNeighboursThatExist) {
  const Path still = film("A.NEV", {.frames = 5, .scene = {.texture = 0, .noise = 150, .motion = 0}});
  const auto noise = [&](const std::string& options) {
    const std::string line = preview(still, still, "--crop 0.5 0.1 0.5 --aspect 5 " + options).out;
    // The search string has 8 characters, and stod stops at the comma after the number. The first
    // match belongs to the first picture.
    return std::stod(line.substr(line.find("\"noise\":") + 8));
  };
  // Averaging n frames divides the noise by √n. Two neighbours on either side of frame 2 make five
  // frames; at frame 0 nothing comes before, so one neighbour makes two.
  EXPECT_NEAR(noise("--denoise 2") / noise(""), 1 / std::sqrt(5), 0.08);
  EXPECT_NEAR(noise("--denoise 1 --at 0") / noise("--at 0"), 1 / std::sqrt(2), 0.08);

  // Around frame 2, one neighbour on either side reaches frames 1 to 3 and never touches the
  // damage. Two reach frame 4, and the whole picture fails.
  spoil(still, 4);
  EXPECT_EQ(preview(still, still, "--denoise 1").status, 0);
  EXPECT_EQ(preview(still, still, "--denoise 2").status, 1);
}

TEST_F(Pictures, PreviewdKeepsAnsweringAfterBadRequests) {
  const Path clip = film("A.NEV");
  spoil(clip, 0);
  const Bytes footage = read_file(clip);
  Process daemon(engine_command({"previewd"}));
  const auto failure = [](const std::string& text) { return R"({"done":7,"error":")" + text + "\"}\n"; };

  // Neither an empty line nor one with too few fields is answered. An answer would appear in the
  // text gathered by the next request and break its comparison.
  daemon.write("\n1\ttoo few fields\n");
  EXPECT_EQ(ask(daemon, {"x", "y"}), failure("--out-a needed"));
  EXPECT_EQ(ask(daemon, {"x", "y", "--out-a", "z"}), failure("--out-b needed"));
  EXPECT_EQ(ask(daemon, {clip, clip, "--out-a", a_, "--out-b", folder_ / "no/b.bmp"}),
            failure("No such file or directory (os error 2)"));
  // The path is spelled differently but leads to the clip itself, so comparing the two strings
  // would not catch it.
  EXPECT_EQ(ask(daemon, {clip, clip, "--out-a", a_, "--out-b", folder_ / "./A.NEV"}),
            failure("The picture would replace the clip"));
  EXPECT_THAT(ask(daemon, arguments(clip, clip, "--frame-b 0")), StartsWith(R"({"done":7,"error":")"));
  // A carriage return at the end of a request is dropped; otherwise the listing below would show
  // another file name.
  EXPECT_EQ(ask(daemon, {clip, clip, "--out-a", a_, "--out-b", b_.string() + '\r'}),
            preview(clip, clip).out + "{\"done\":7}\n");
  // The failed requests leave no partial or temporary files behind.
  EXPECT_THAT(support::files_in(folder_.path()), testing::ElementsAre("A.NEV", "a.bmp", "b.bmp"));
  EXPECT_EQ(read_file(clip), footage);
  EXPECT_EQ(daemon.finish().status, 0);

  // Unlike the bad requests above, text that is not UTF-8 ends the program with status 1.
  EXPECT_EQ(Process(engine_command({"previewd"})).finish("1\t\xff\tb\n").status, 1) << "not UTF-8";
}

TEST_F(Pictures, PreviewdKeepsTheLastFourFrames) {
  const Path clip = film("A.NEV");
  Process daemon(engine_command({"previewd"}));
  const auto shows = [&](int a, int b) {
    return ask(daemon, arguments(clip, clip, fmt::format("--frame-a {} --frame-b {}", a, b)))
        .ends_with("7}\n");
  };
  EXPECT_TRUE(shows(0, 1) && shows(2, 3));
  // Frames are dropped in the order they were loaded, even if just used: frame 0 goes although
  // this request shows it. Its picture must still come out right, which the comparison with a
  // fresh preview checks.
  EXPECT_TRUE(shows(0, 4)) << "frame 4 pushes out the frame that is shown beside it";
  const Bytes beside = read_file(a_);
  preview(clip, clip, "--frame-a 0");
  EXPECT_EQ(read_file(a_), beside);

  // With the clip gone, only frames still in memory can be shown: 1 to 4 can, 0 cannot.
  std::filesystem::remove(clip);
  EXPECT_TRUE(shows(1, 2) && shows(3, 4));
  EXPECT_FALSE(shows(0, 1));
}

TEST_F(Pictures, PreviewdShowsTheFileThatIsThereNow) {
  const Path original = film("A.NEV"), copy = film("B.NEV");
  const std::string options = "--frame-a 1 --frame-b 1 --denoise 1";
  Process daemon(engine_command({"previewd"}));
  ask(daemon, arguments(original, copy, options));

  // The rename puts another clip under a name whose frames the daemon already holds. Recognising a
  // clip by its path alone would show the old picture.
  std::filesystem::rename(film("C.NEV", {.frames = 3, .scene = {.light = camera::Light::Night}}), copy);
  const std::string answer = ask(daemon, arguments(original, copy, options));
  // Read before the next line, where preview overwrites the file.
  const Bytes picture = read_file(b_);
  EXPECT_EQ(answer, preview(original, copy, options).out + "{\"done\":7}\n");
  EXPECT_EQ(picture, read_file(b_));
}

TEST_F(Pictures, PlayerAnswersEveryRequest) {
  const Path clip = film("A.NEV");
  spoil(clip, 1);
  const std::string folder = folder_.path();
  // The fields are frame, picture path, width and stops, then optionally temperature and tint. The
  // third request has only three fields and is skipped; the last lacks its line break yet still
  // counts.
  const Outcome outcome = Process(engine_command({"player", clip}))
                              .finish(fmt::format("1\t{0}/1.bmp\t128\t0\n"
                                                  "100000\t{0}/5.bmp\t10\t0\t20\t-20\n"
                                                  "2\t{0}/2.bmp\t128\n"
                                                  "3\t{0}/no/3.bmp\t128\t0\n"
                                                  "4\t{0}/A.NEV\t128\t0\n"
                                                  "x\t{0}/0.bmp\twide\t",
                                                  folder));
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.out, StartsWith("{\"frames\":6}\n"));
  // The order of the answers is left open. Frame 100000 becomes the last one, 5, and a width of 10
  // is raised to 64. The unreadable frame and width in the last request become frame 0 and the
  // full 256.
  EXPECT_THAT(
      split(outcome.out, '\n'),
      testing::UnorderedElementsAre(R"({"frames":6})", StartsWith(R"({"frame":1,"error":")"),
                                    R"({"frame":5,"width":64,"height":36,)" + NRAW_COLOUR,
                                    R"*({"frame":3,"error":"No such file or directory (os error 2)"})*",
                                    R"({"frame":4,"error":"The picture would replace the clip"})",
                                    R"({"frame":0,"width":256,"height":144,)" + NRAW_COLOUR, ""));
  EXPECT_THAT(support::files_in(folder), testing::ElementsAre("0.bmp", "5.bmp", "A.NEV"));

  const Outcome missing = support::run_engine({"player", folder_ / "B.NEV"});
  EXPECT_EQ(std::pair(missing.status, missing.out), std::pair(1, std::string()));
}

TEST_F(Pictures, DaemonsEndWithTheirParentThoughTheirInputStaysOpen) {
  const auto under_a_shell = [](const Words& arguments) {
    Words command = engine_command(arguments);
    // The shell stays in wait as the daemon's parent. A shell without job control gives background
    // commands an empty input, so the real one is kept as descriptor 3 and handed over explicitly.
    // The final "sh" only fills $0.
    command.insert(command.begin(), {"sh", "-c", R"(exec 3<&0; "$@" <&3 & wait)", "sh"});
    return command;
  };
  Process previewd(under_a_shell({"previewd"})), player(under_a_shell({"player", film("A.NEV")}));
  // An answer from each proves that both daemons are running before their shells are killed.
  ask(previewd, {"x", "y"});
  ASSERT_TRUE(player.read_line());
  for (const Process* shell : {&previewd, &player}) shell->signal(SIGKILL);
  // The test still holds the input open, so the daemons see no end of file. Their output closes
  // only once they have exited themselves, and that ends the read.
  for (Process* shell : {&previewd, &player}) EXPECT_EQ(shell->read_line(), std::nullopt);
}

TEST(AnswerLines, StayValidJsonWhateverTheError) {
  // Double quotes become single ones, the backslash is doubled, and control characters are written
  // as escapes, which keeps the answer on one line.
  EXPECT_EQ(answer_error_json(Error("\"a\\b\"\n\x01")), R"("'a\\b'\n\u0001")");
}

}  // namespace
}  // namespace vl
