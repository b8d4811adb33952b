// A small clip as bytes that a test can damage before it goes back to disk.
#pragma once

#include "camera/clip.h"
#include "movie/atom.h"
#include "support/files.h"

namespace vl {

// New bytes at a distance from the first place that holds a marker.
struct Damage {
  std::string marker;
  int distance = 0;
  std::string bytes;
};

class ClipBytes {
 public:
  // The frames are 10, 11 and 12 bytes that only begin as a codestream does.
  explicit ClipBytes(camera::Clip clip = {}) {
    clip.container.previews = false;
    std::vector<Bytes> frames;
    for (std::size_t size = 10; size <= (clip.container.fixed_frame_size ? 10 : 12); ++size) {
      frames.push_back({0xff, 0x10});
      frames.back().resize(size, size);
    }
    bytes = support::read_text(camera::write_clip(folder_ / "clip", clip, frames));
  }

  ClipBytes& damage(const Damage& damage) {
    bytes.replace(bytes.find(damage.marker) + damage.distance, damage.bytes.size(), damage.bytes);
    return *this;
  }

  std::filesystem::path file() const {
    support::write_text(folder_ / "clip", bytes);
    return folder_ / "clip";
  }

  std::string bytes;

 private:
  support::TempDir folder_;
};

inline std::string be32(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

}  // namespace vl
