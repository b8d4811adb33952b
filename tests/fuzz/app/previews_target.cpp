// A movie, searched for the JPEG previews that the camera embeds.
#include "camera/clip.h"
#include "fuzz/app/targets.h"
#include "jobs/camera_preview.h"
#include "model/catalogues.h"

namespace fuzz {
namespace {

class PreviewsTarget : public Target {
 public:
  std::vector<vl::Bytes> seeds() override {
    std::vector<vl::Bytes> seeds;
    // The two clips differ in file type, index position and offset width, so both container
    // layouts are among the seeds.
    for (const bool other : {false, true}) {
      const camera::Clip clip{
          .type = other ? camera::FileType::R3d : camera::FileType::NRaw,
          .width = 16,
          .height = 8,
          .frames = 1,
          .container = {.moov_first = other, .wide_offsets = !other, .sound = false, .timecode = false}};
      // The clip is written to the same path that later holds the fuzzed input, then read back as
      // bytes.
      seeds.push_back(vl::read_file(camera::write_clip(movie_, clip, {vl::Bytes()})));
    }
    return seeds;
  }

  void run(vl::ByteView input) override {
    vl::write_file(movie_, input);
    const auto preview = velmora::readCameraPreview(movie_.c_str(), velmora::CODEC_NRAW);
    // Finding no preview is a valid answer for a damaged movie.
    if (!preview) return;
    // Without a large preview the small one stands in and is simply checked twice.
    for (const QByteArray& jpeg : {preview->small, preview->large.value_or(preview->small)}) {
      // FF D8 opens every JPEG. The second condition requires the preview to be one unbroken piece
      // of the input, so bytes from outside the file would be noticed.
      require(jpeg.startsWith("\xFF\xD8") && toByteArray(input).contains(jpeg),
              "a preview is a JPEG of the movie");
    }
  }

 private:
  const vl::Path movie_ = scratch_ / "A001.NEV";
};

}  // namespace

std::unique_ptr<Target> previewsTarget() { return std::make_unique<PreviewsTarget>(); }

}  // namespace fuzz
