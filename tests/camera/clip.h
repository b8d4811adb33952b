// Whole clips as the synthetic camera records them: frames behind their prefixes, clip tags, previews, sound
// and timecode. The writer shares no code with the engine's reader.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "base/bytes.h"
#include "camera/scene.h"

namespace camera {

enum class FileType { NRaw, R3d };
enum class BitRate { High, Normal };

struct FrameRate {
  std::uint32_t time_scale = 25, frame_ticks = 1;  // 29.97 is {30000, 1001}
};

// How the movie file is laid out.
struct Container {
  bool moov_first = false;
  bool wide_offsets = true;       // co64 tables and an extended mdat header, or stco and a short one
  bool fixed_frame_size = false;  // one size in the stsz; all frames must have it
  int frames_per_chunk = 2;
  bool sound = true;     // 48 kHz stereo, a chunk after every chunk of frames
  bool timecode = true;  // one sample for the whole clip
  bool previews = true;
  std::uint64_t hole = 0;  // unused bytes in the mdat before the first chunk; they take no room on disk
};

struct Clip {
  FileType type = FileType::NRaw;
  int width = 256, height = 144;   // of the active picture; even
  int margin_x = 0, margin_y = 0;  // on each side of it in the coded frame
  int frames = 6;
  int distinct_frames = 0;  // only so many are filmed, and then played back and forth; 0 films them all
  FrameRate rate;
  BitRate bit_rate = BitRate::High;
  std::uint32_t iso = 800;
  Scene scene;
  Container container;

  int coded_width() const { return width + 2 * margin_x; }
  int coded_height() const { return height + 2 * margin_y; }
  const Sensor& sensor() const { return type == FileType::NRaw ? NRAW_SENSOR : R3D_SENSOR; }
};

// Films the scene and writes the movie, making the folders on the way. Returns `path`.
std::filesystem::path write_clip(const std::filesystem::path& path, const Clip& clip = {});

// The same with given codestreams, which are played back and forth when the clip has more frames.
std::filesystem::path write_clip(const std::filesystem::path& path, const Clip& clip,
                                 const std::vector<vl::Bytes>& codestreams);

}  // namespace camera
