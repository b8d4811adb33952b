// The frames that the renderer decoded last, so that a new crop or exposure costs no decoding.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "movie/samples.h"
#include "preview/camera_colour.h"
#include "preview/denoise.h"

namespace vl {

struct PreviewFrame {
  BayerPlanes planes;
  // Of a frame as it was decoded.
  std::optional<CameraColour> colour;
  std::optional<std::int32_t> white;
  // Of a denoised frame.
  NoiseSigmas sigmas{};
};

// One state of the file at a path.
struct ClipKey {
  std::string path;
  std::optional<FileKey> file;

  bool operator==(const ClipKey&) const = default;
};

struct KnownClip {
  ClipKey key;
  SampleTable samples;
};

struct FrameKey {
  ClipKey clip;
  std::uint64_t frame = 0;
  std::uint64_t denoise_radius = 0;

  bool operator==(const FrameKey&) const = default;
};

// Entries leave in the order in which they came.
class PreviewCache {
 public:
  // A file that has been replaced or changed is read again, under a key that its old frames do not have. One
  // that has gone stays as it was known. Valid until the next call.
  const KnownClip& clip_at(const std::string& path);

  // Null when the frame is not here.
  std::shared_ptr<const PreviewFrame> find(const FrameKey& key) const;
  std::shared_ptr<const PreviewFrame> insert(const FrameKey& key, PreviewFrame frame);

  // Planes to decode into. Touching fresh memory costs more than the decoding, so old planes are kept.
  BayerPlanes take_spare_planes();
  void keep_spare_planes(BayerPlanes planes);

 private:
  std::deque<KnownClip> clips_;
  std::deque<std::pair<FrameKey, std::shared_ptr<PreviewFrame>>> frames_;
  std::vector<BayerPlanes> spare_planes_;
};

}  // namespace vl
