// Develops whole frames of one clip for playback, on any number of threads.
#pragma once

#include <mutex>

#include "movie/samples.h"
#include "preview/bmp.h"
#include "preview/develop_params.h"

namespace vl {

struct PlayerRequest {
  std::uint64_t frame = 0;  // beyond the end means the last
  Path picture;             // the BMP file to write
  std::uint64_t width = 960;
  Exposure exposure;
};

// One thread's memory, kept from frame to frame.
struct PlayerScratch {
  Bytes sample;
  BayerPlanes planes;
  BmpPicture picture;
};

class Player {
 public:
  explicit Player(const Path& clip) : clip_(clip), samples_(clip) {}

  std::size_t frame_count() const { return samples_.count(); }

  // Writes the picture and returns the JSON line that describes it, or the failure.
  std::string answer(const PlayerRequest& request, PlayerScratch& scratch);

 private:
  void render(std::uint64_t frame, const PlayerRequest& request, PlayerScratch& scratch);

  const Path clip_;
  const VideoSamples samples_;
  // The first frame that is decoded decides the colour of all, so that playback does not flicker.
  std::once_flag colour_decided_;
  std::optional<CameraColour> colour_;
  DevelopParams params_;
};

}  // namespace vl
