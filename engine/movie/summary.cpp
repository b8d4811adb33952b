/*
 * Works out a clip's picture size, duration and frame rate from its parsed moov. clip_summary
 * accepts any video track and prefers to fall back on the coded size over failing when the active
 * size is unusable. inspect_clip demands a single raw track and reports the coded size. Both get
 * the frame rate from the sample count and the duration in the mdhd.
 */
#include "movie/summary.h"

#include "base/json.h"
#include "movie/movie.h"
#include "movie/size_fields.h"

namespace vl {
namespace {

constexpr std::uint64_t MIN_VISUAL_ENTRY_SIZE = 40;

double duration_seconds(ByteView moov, const Track& track) {
  const Atom mdhd = expect_one_atom(moov, track.mdia, "mdhd");
  if (mdhd.payload() >= moov.size() || moov[mdhd.payload()] > 1) throw Error("Unknown media timing version");
  const bool wide = moov[mdhd.payload()] == 1;
  ByteReader in(moov);
  // After the version and flags come two times, 4 bytes wide in version 0 and 8 in version 1,
  // hence 4 + 2 * 4 = 12 or 4 + 2 * 8 = 20. The duration follows the time scale directly.
  const std::uint32_t time_scale = in.seek(mdhd.payload() + (wide ? 20 : 12)).u32();
  const std::uint64_t duration = wide ? in.u64() : in.u32();
  // A duration of 240000 at scale 24000 is 10 seconds, so 240 samples make 24 frames per second. A
  // zero scale gives 0, which frame_rate also turns into 0.
  return time_scale == 0 ? 0 : static_cast<double>(duration) / time_scale;
}

double frame_rate(const Track& track, double seconds) {
  return seconds > 0 ? track.sample_count / seconds : 0;
}

FrameSize active_size(ByteView moov, FrameSize coded) {
  const auto marker = find_marker(moov, CAMERA_METADATA);
  // The height is the later of the two fields. Without this test a moov that ends early would make
  // the read throw.
  if (!marker || *marker + ACTIVE_SIZE_FIELDS.height + 2 >= moov.size()) return coded;
  const FrameSize active = ACTIVE_SIZE_FIELDS.read(moov, *marker);
  return active.width != 0 && active.height != 0 && active.fits_in(coded) ? active : coded;
}

}  // namespace

ClipSummary clip_summary(const Path& path) {
  const Movie movie = parse_movie(path);
  const Track* video = movie.first_video_track();
  if (!video) throw Error("No video track");
  const double seconds = duration_seconds(movie.moov, *video);
  const FrameSize coded = CODED_SIZE_FIELDS.read(movie.moov, video->sample_entry.payload());
  return {.active = active_size(movie.moov, coded),
          .coded = coded,
          .fps = frame_rate(*video, seconds),
          .frames = video->sample_count,
          .sample_bytes = video->size_of_samples(0, video->sample_count)};
}

std::string inspect_clip(const Path& path) {
  const Movie movie = parse_movie(path);
  const Track* video = movie.raw_video_track();
  if (!video) throw Error("Not the supported Nikon RAW family (ordinary RED R3D is not supported)");
  if (video->sample_entry.size < MIN_VISUAL_ENTRY_SIZE) throw Error("Invalid visual sample description");
  const FrameSize coded = CODED_SIZE_FIELDS.read(movie.moov, video->sample_entry.payload());
  const double seconds = duration_seconds(movie.moov, *video);
  return fmt::format(R"({{"codec":{},"width":{},"height":{},"frames":{},"duration":{},"fps":{}}})",
                     json_string(fourcc_text(video->codec)), coded.width, coded.height, video->sample_count,
                     json_number(seconds), json_number(frame_rate(*video, seconds)));
}

}  // namespace vl
