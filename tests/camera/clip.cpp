/*
 * Codestreams are filmed in parallel, then wrapped in a movie file together with sound and
 * timecode. MovieWriter first plans the frame sizes and chunks, then writes the chunks and notes
 * where each one lands. The moov needs those offsets, so it is built twice: once to learn its
 * size, and again at the end with the real values. This works only because its size does not
 * depend on the offsets.
 */
#include "camera/clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/parallel.h"
#include "camera/clip_metadata.h"
#include "camera/film.h"
#include "camera/moov.h"

namespace camera {
namespace {

// Chunks are followed by a few unused bytes, which a copy must carry along.
constexpr std::string_view CHUNK_GAP = "-gap";

// Keeps references to the clip and the codestreams, so both must outlive the writer.
class MovieWriter {
 public:
  MovieWriter(const Clip& clip, const std::vector<vl::Bytes>& codestreams)
      : clip_(clip), codestreams_(codestreams) {
    for (int frame = 0; frame < clip.frames; ++frame) {
      contents_.frame_sizes.push_back(PREFIX_LEN + codestream(frame).size());
    }
    interleave_chunks();
  }

  void write(vl::File file) {
    const Container& container = clip_.container;
    const Fields ftyp = Fields().box("ftyp", Fields().text("qt  ").u32(0).text("qt  "));
    const Fields metadata = clip_metadata(clip_);
    const std::size_t moov_size = moov_box(clip_, contents_, metadata).size();

    const std::uint64_t mdat = ftyp.size() + (container.moov_first ? moov_size : 0);
    // With the moov last, wide offsets and no hole, ftyp takes 20 bytes and the mdat header 16, so
    // the first chunk starts at 36. The header itself is written later, when the size is known.
    std::uint64_t end = mdat + mdat_header(0).size() + container.hole;
    const auto put = [&](vl::ByteView bytes) {
      // exchange() returns the old end as the place to write and moves `end` past the new bytes.
      file.write_at(std::exchange(end, end + bytes.size()), bytes);
    };
    for (Chunk& chunk : contents_.chunks) {
      chunk.offset = end;
      write_chunk(chunk, put);
      put(vl::as_bytes(CHUNK_GAP));
    }
    file.write_at(0, ftyp);
    file.write_at(mdat, mdat_header(end - mdat));
    file.write_at(container.moov_first ? ftyp.size() : end, moov_box(clip_, contents_, metadata));
  }

 private:
  // Four codestreams give a period of 6 and play as 0 1 2 3 2 1 0 1. A single one has the period
  // 1, which avoids a remainder by zero.
  const vl::Bytes& codestream(std::size_t frame) const {
    const std::size_t period = std::max<std::size_t>(2 * codestreams_.size() - 2, 1);
    return codestreams_.at(std::min(frame % period, period - frame % period));
  }

  // At 29.97 frames per second and 48 kHz, frames 1 and 2 start at samples 1601 and 3203. Chunk
  // lengths are differences of these totals, so rounding does not add up over the clip.
  std::uint32_t sound_samples_before(std::uint64_t frame) const {
    return frame * clip_.rate.frame_ticks * SOUND_RATE / clip_.rate.time_scale;
  }

  void interleave_chunks() {
    // `step` must be at least 1 or the loop would not end. Five frames in steps of 2 make chunks
    // of 2, 2 and 1.
    const std::uint32_t frames = clip_.frames, step = clip_.container.frames_per_chunk;
    if (clip_.container.timecode) contents_.chunks.push_back({Media::Timecode, 0, 1});
    for (std::uint32_t first = 0; first < frames; first += step) {
      const std::uint32_t end = std::min(first + step, frames), sound = sound_samples_before(first);
      contents_.chunks.push_back({Media::Video, first, end - first});
      if (clip_.container.sound) {
        contents_.chunks.push_back({Media::Sound, sound, sound_samples_before(end) - sound});
      }
    }
  }

  // A 32-bit size of 1 announces the 64-bit size after the type. Either form has a fixed length,
  // so a header with size 0 serves for measuring.
  Fields mdat_header(std::uint64_t size) const {
    return clip_.container.wide_offsets ? Fields().u32(1).text("mdat").u64(size)
                                        : Fields().u32(size).text("mdat");
  }

  // A quiet fifth, one note on each channel.
  static Fields sound(const Chunk& chunk) {
    Fields samples;
    for (std::uint32_t i = chunk.first; i < chunk.first + chunk.count; ++i) {
      for (const double hertz : {220.0, 330.1}) {
        // The phase follows the sample's index in the whole clip, so the tone runs on smoothly
        // from chunk to chunk.
        const double level = 3000 * std::sin(2 * std::numbers::pi * hertz * i / SOUND_RATE);
        // u16() writes big-endian, so swapping first leaves the sample little-endian.
        samples.u16(vl::swap_bytes<std::uint16_t>(std::lround(level)));
      }
    }
    return samples;
  }

  void write_chunk(const Chunk& chunk, const auto& put) const {
    constexpr std::uint32_t TEN_O_CLOCK = 10 * 3600;
    // At 25 frames per second this is 36000 * 25 = 900000, a count of frames.
    if (chunk.media == Media::Timecode) return put(Fields().u32(TEN_O_CLOCK * frames_per_second(clip_.rate)));
    if (chunk.media == Media::Sound) return put(sound(chunk));
    for (std::uint32_t frame = chunk.first; frame < chunk.first + chunk.count; ++frame) {
      put(frame_prefix(clip_, frame, codestream(frame).size()));
      put(codestream(frame));
    }
  }

  const Clip& clip_;
  const std::vector<vl::Bytes>& codestreams_;
  Contents contents_;
};

vl::Bytes film_frame(const Clip& clip, std::size_t frame) {
  const std::size_t width = clip.coded_width(), height = clip.coded_height();
  const std::size_t bytes =
      frame_bytes(width, height, clip.bit_rate == BitRate::High ? HIGH_RATE : NORMAL_RATE);
  return film_codestream(clip.scene, clip.sensor(), width, height, frame, bytes);
}

}  // namespace

std::filesystem::path write_clip(const std::filesystem::path& path, const Clip& clip) {
  const int filmed = clip.distinct_frames > 0 ? std::min(clip.distinct_frames, clip.frames) : clip.frames;
  std::vector<vl::Bytes> codestreams(filmed);
  // The vector already has its full size and each task fills only its own slot, so no lock is
  // needed.
  vl::parallel_for(filmed, vl::default_thread_count(),
                   [&](std::size_t frame, std::size_t) { codestreams[frame] = film_frame(clip, frame); });
  return write_clip(path, clip, codestreams);
}

std::filesystem::path write_clip(const std::filesystem::path& path, const Clip& clip,
                                 const std::vector<vl::Bytes>& codestreams) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  MovieWriter(clip, codestreams).write(vl::File::overwrite(path));
  return path;
}

}  // namespace camera
