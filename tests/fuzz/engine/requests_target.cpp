// A request line, as previewd and as the player read it. The paths in it are replaced by the target's own.
#include "camera/clip.h"
#include "cli/requests.h"
#include "fuzz/engine/targets.h"

namespace fuzz {
namespace {

using namespace vl;

class RequestsTarget : public Target {
 public:
  // Besides ordinary views, these hold the largest 64-bit unsigned number as a frame, a
  // temperature near the limit of a double, and nan and infinities where fractions are expected.
  std::vector<Bytes> seeds() override {
    return text_seeds({
        "1\ta\tb\t--out-a\ta\t--out-b\tb\t--at\t0.5\t--out-width\t40\t--denoise\t2",
        "2\ta\ta\t--out-a\ta\t--out-b\tb\t--frame-a\t1\t--frame-b\t18446744073709551615",
        "3\tb\ta\t--out-a\ta\t--out-b\tb\t--crop\t0.5\t0.1\t1\t--aspect\t1.5\t--crop-b\t0\t1\t0.3\t--aspect-"
        "b\t0",
        "4\ta\tb\t--out-a\ta\t--out-b\tb\t--stops\t-1.5\t--temp\t20\t--tint\t-9\t--stops-b\t4\t--temp-"
        "b\t1e308",
        "5\ta\tb\t--out-a\ta\t--out-b\tb\t--at\tnan\t--crop\tnan\tinf\tnan\t--aspect\t-inf\t--tint-b\tnan",
        "2\tpicture\t960\t0.5\t-30\t12",
        "0\tpicture\t0\tnan\tinf",
    });
  }

  // Both parsers get every line, and a line that neither takes is no finding.
  void run(ByteView input) override {
    const std::string_view line(reinterpret_cast<const char*>(input.data()), input.size());
    if (const auto request = parse_preview_line(line)) attempt([&] { preview(request->args); });
    if (auto request = parse_player_line(line)) {
      request->picture = picture_;
      require(player_.answer(*request, buffers_).find("error") == std::string::npos,
              "the player shows a frame");
    }
  }

 private:
  void preview(const Args& args) {
    PreviewRequest request = read_preview_request(args);
    for (PreviewSide& side : request.sides) {
      // Any path but "a" becomes the copy, so a mutated line cannot lead to a file outside the
      // scratch folder.
      side.clip = side.clip == "a" ? original_ : copy_;
      side.picture = picture_;
    }
    // read_preview_request may refuse, which the attempt in run() absorbs. After that a refusal
    // becomes a std::logic_error, which attempt does not catch, so it reaches the fuzzer.
    require(attempt([&] { render_preview(request, cache_); }), "any view of sound clips can be shown");
  }

  // The two clips differ in size and length, so a frame number that exists in one may be past the
  // end of the other.
  const Path original_ = camera::write_clip(scratch_ / "A001.NEV", {.width = 80, .height = 44, .frames = 5});
  const Path copy_ = camera::write_clip(
      scratch_ / "A001.R3D", {.type = camera::FileType::R3d, .width = 40, .height = 24, .frames = 2});
  const Path picture_ = scratch_ / "picture.bmp";
  PreviewCache cache_;
  // Must be declared after original_, from which it is built. Like the cache and the buffers it
  // lives on from input to input, so a finding may depend on earlier lines.
  Player player_{original_};
  PlayerScratch buffers_;
};

}  // namespace

std::unique_ptr<Target> requests_target() { return std::make_unique<RequestsTarget>(); }

}  // namespace fuzz
