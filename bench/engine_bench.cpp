// Runs the real engine on a 6K clip, and prints its speed as a multiple of md5sum's over the same clip.
// Usage: engine_bench FOLDER, a memory-backed folder with 4 GB to spare.
#include <fmt/core.h>

#include <algorithm>
#include <functional>

#include "base/error.h"
#include "base/stopwatch.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using support::Words;
using support::operator+;

// Also bounds the frame numbers that play() and compare() ask for.
constexpr int FRAMES = 240;
// Odd, so that the median is one real run: index 2 of the sorted 0 to 4.
constexpr int MEASURED_RUNS = 5;

struct Measurement {
  double seconds_per_frame = 0;
  long peak_kilobytes = 0;
};

using Run = std::function<Measurement()>;

// The first run only warms up: memory that is touched for the first time can cost ten times as much.
Measurement median_of(const Run& run) {
  run();
  std::vector<Measurement> runs(MEASURED_RUNS);
  std::ranges::generate(runs, run);
  std::ranges::sort(runs, {}, &Measurement::seconds_per_frame);
  // The time is the median, so with 4, 5, 6, 7 and 30 ms the result is 6 and one slow run does no
  // harm. The memory is the highest of the measured runs, not that of the median run.
  return {runs[MEASURED_RUNS / 2].seconds_per_frame,
          std::ranges::max(runs, {}, &Measurement::peak_kilobytes).peak_kilobytes};
}

// The whole life of a process that gets `input` and works on `frames` frames.
Measurement time_process(const Words& command, int frames = FRAMES, std::string_view input = {}) {
  const vl::Stopwatch watch;
  const support::Outcome outcome = support::Process(command, {"VL_DS_CPU=1"}).finish(input);
  const double seconds = watch.seconds();
  // A zero status is not enough: output with an error field counts as a failure too, or a run that
  // stopped early would pass for a fast one. The message takes the first two words, so a command
  // needs at least two.
  if (outcome.status != 0 || outcome.out.find(R"("error":")") != std::string::npos) {
    throw vl::Error::format("{} {} failed: {}{}", command[0], command[1], outcome.err, outcome.out);
  }
  return {seconds / frames, outcome.peak_kilobytes};
}

// The constructor makes one clip, and every row measures work on that same clip. The clip and the
// last output stay in the folder afterwards.
class Bench {
 public:
  explicit Bench(const fs::path& folder) : clip_(folder / "A001.NEV"), work_(folder / "work") {
    // Used here to run the command and check that it worked; the measurement is dropped.
    time_process({support::built("velmora-camera"), clip_, "--width", "6048", "--height", "3402", "--fps",
                  "23.976", "--frames", std::to_string(FRAMES), "--distinct", "8"});
    fmt::print("6048 x 3402, {} frames of {:.1f} MB; medians of {} runs\n\n", FRAMES,
               fs::file_size(clip_) / 1e6 / FRAMES, MEASURED_RUNS);
  }

  void print_table() {
    const Words plain = {"--qp", "5", "--rp", "16"}, fast = plain + Words{"--verify-mode", "fast"};
    fmt::print("| whole process | frames a second | x md5sum | aim | peak memory |\n|---|--:|--:|--:|--:|\n");
    // Has to be measured before any row is printed, since print_row() divides its time by that of
    // the row.
    yardstick_ = median_of([&] { return time_process({"md5sum", clip_}); });
    print_row("`md5sum` (the yardstick)", "", yardstick_);
    row("`cp`", "", [&] { return time_process({"cp", clip_, fresh("copy")}); });
    row("`convert --qp 5 --rp 16 --verify-mode fast`", "5", convert(fast));
    row("the same with `--verify-mode full`", "4", convert(plain + Words{"--verify-mode", "full"}));
    row("`--camera-level detail --verify-mode every`", "2",
        convert({"--camera-level", "detail", "--verify-mode", "every"}));
    row("`--codec NR3D --tags r3d`, fast checks", "3",
        convert(fast + Words{"--codec", "NR3D", "--tags", "r3d"}));
    row("`--resize 4032 2268`, fast checks", "0.9", convert(fast + Words{"--resize", "4032", "2268"}));
    row("`probe`", "1", [&] { return time_process(support::engine_command({"probe", clip_})); });
    row("`player`, 1280 wide", "0.6", [&] { return play(); });
    row("`previewd`, new pairs of frames", "0.067", [&] { return compare(); });

    fmt::print(
        "\n| threads, fast checks | frames a second | x md5sum | | peak memory |\n|---|--:|--:|--:|--:|\n");
    for (const char* threads : {"1", "2", "4", "8"}) row(threads, "", convert(fast, threads));
  }

 private:
  void row(const char* name, const char* aim, const Run& run) const { print_row(name, aim, median_of(run)); }

  void print_row(const char* name, const char* aim, const Measurement& measured) const {
    // At 0.002 s a frame for the yardstick and 0.0005 s for the row, this prints 2000 frames a
    // second and 4.00. The memory is divided as a whole number, so 1999 kilobytes print as 1 MB.
    fmt::print("| {} | {:.0f} | {:.2f} | {} | {} MB |\n", name, 1 / measured.seconds_per_frame,
               yardstick_.seconds_per_frame / measured.seconds_per_frame, aim,
               measured.peak_kilobytes / 1000);
    // Shows each row as soon as it is measured, even when the output goes to a pipe or a file.
    std::fflush(stdout);
  }

  // A name in an emptied folder.
  fs::path fresh(const char* name) const {
    // Deletes whatever an earlier call led to, so only one output takes up space at a time and a
    // path from before is no longer valid.
    fs::remove_all(work_);
    fs::create_directory(work_);
    return work_ / name;
  }

  Run convert(const Words& options, const char* threads = "8") const {
    // Copies the options, since the function runs after the caller's temporary list is gone. The
    // folder is emptied anew for each run, but before time_process() starts its watch.
    return [=, this] {
      return time_process(support::engine_command(
          Words{"convert", clip_, fresh("out"), "--threads", threads, "--cpu"} + options));
    };
  }

  Measurement play() const {
    const std::string picture = fresh("frame");
    std::string requests;
    // One line for each frame, with the number used twice: frame 7 is written to a path that ends
    // in "frame7.bmp". The text is complete before the clock starts.
    for (int frame = 0; frame < FRAMES; ++frame)
      requests += fmt::format("{0}\t{1}{0}.bmp\t1280\t0\n", frame, picture);
    return time_process(support::engine_command({"player", clip_}), FRAMES, requests);
  }

  // Whole frames, as the compare window first shows them, and none that the daemon has seen before.
  Measurement compare() const {
    constexpr int PAIRS = 20;
    const std::string picture = fresh("side");
    std::string requests;
    for (int pair = 0; pair < PAIRS; ++pair) {
      // Pair 3 compares frames 3 and 123 of the same clip. The sides use 0 to 19 and 120 to 139,
      // so no frame number comes up twice; that holds while PAIRS is at most half of FRAMES. Each
      // pair writes to the same two pictures.
      requests += fmt::format(
          "{0}\t{1}\t{1}\t--frame-a\t{0}\t--frame-b\t{2}\t--crop\t0.5\t0.5\t1\t--out-width\t1280\t"
          "--out-a\t{3}a.bmp\t--out-b\t{3}b.bmp\n",
          pair, clip_.string(), pair + FRAMES / 2, picture);
    }
    // Divides by the pairs, so a "frame" in this row's speed is a pair of frames.
    return time_process(support::engine_command({"previewd"}), PAIRS, requests);
  }

  const fs::path clip_, work_;
  Measurement yardstick_;
};

}  // namespace

// The try covers the whole body, so a wrong argument count and a failed process both end in a
// message on stderr and status 1.
int main(int argc, char** argv) try {
  if (argc != 2) throw vl::Error("Usage: engine_bench FOLDER");
  Bench(argv[1]).print_table();
} catch (const std::exception& failure) {
  fmt::print(stderr, "{}\n", failure.what());
  return 1;
}
