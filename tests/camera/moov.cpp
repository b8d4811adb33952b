/*
 * Builds a QuickTime movie header by nesting boxes from the inside out. moov_box lists the tracks,
 * video first and then sound and timecode if the container has them, and passes each through
 * track_header and media. A Track carries what differs between them, so the functions below it are
 * shared. sample_tables picks a track's chunks out of the common list by their media, and their
 * order there becomes the chunk numbering. Offsets are written as they stand in Contents, so they
 * must be final in the header that goes into the file.
 */
#include "camera/moov.h"

namespace camera {
namespace {

constexpr std::uint32_t ONE = 0x10000;  // in 16.16 fixed point

// What differs between the kinds of track.
struct Track {
  Media media;
  std::string_view handler;
  // Ticks per second, and the ticks that one sample lasts.
  std::uint32_t time_scale, sample_ticks;
  std::uint32_t fixed_sample_size;  // 0 lists the frames' sizes
  Fields media_header, description;
};

// The movie counts time as the video does.
std::uint32_t duration(const Clip& clip) { return clip.frames * clip.rate.frame_ticks; }

// The last number is also one: the matrix's right-hand column is in 2.30 fixed point, the rest in
// 16.16.
Fields identity_matrix() { return Fields().u32(ONE).zeros(12).u32(ONE).zeros(12).u32(0x40000000); }

// The 1 after the reserved bytes points at the first data reference, the one that media() writes
// in "dref".
Fields sample_entry(std::string_view format, vl::ByteView fields) {
  return Fields().box(format, Fields().zeros(6).u16(1).add(fields));
}

// With a fixed frame size the first frame's size stands for all, and `at` throws if there is no
// frame. Otherwise the 0 makes sample_tables list them.
Track video_track(const Clip& clip, const Contents& contents) {
  Fields picture;
  picture.zeros(16).u16(clip.coded_width()).u16(clip.coded_height());
  picture.u32(72 * ONE).u32(72 * ONE).u32(0).u16(1).zeros(32).u16(24).u16(0xffff);
  return {Media::Video,
          "vide",
          clip.rate.time_scale,
          clip.rate.frame_ticks,
          clip.container.fixed_frame_size ? contents.frame_sizes.at(0) : 0,
          Fields().box("vmhd", Fields().u32(1).zeros(8)),
          sample_entry(clip.type == FileType::R3d ? "NR3D" : "NRAW", picture)};
}

// A sample here is one tick long and holds both channels, so sound chunks must count in units of 4
// bytes. The rate is in 16.16 fixed point, where 48000 still fits 32 bits.
Track sound_track() {
  return {Media::Sound,
          "soun",
          SOUND_RATE,
          1,
          SOUND_SAMPLE_LEN,
          Fields().box("smhd", Fields().zeros(8)),
          sample_entry("sowt", Fields().zeros(8).u16(2).u16(16).u32(0).u32(SOUND_RATE * ONE))};
}

// One sample lasts the whole clip, so a single timecode sample makes this track as long as the
// video.
Track timecode_track(const Clip& clip) {
  Fields counting;
  counting.zeros(8)
      .u32(clip.rate.time_scale)
      .u32(clip.rate.frame_ticks)
      .u8(frames_per_second(clip.rate))
      .u8(0);
  return {Media::Timecode,
          "tmcd",
          clip.rate.time_scale,
          duration(clip),
          TIMECODE_LEN,
          Fields().box("nmhd", Fields().u32(0)),
          sample_entry("tmcd", counting)};
}

// Version and flags, a count, and the entries.
Fields table(std::uint32_t count, vl::ByteView entries) { return Fields().u32(0).u32(count).add(entries); }

std::uint32_t sample_count(const Contents& contents, Media media) {
  std::uint32_t samples = 0;
  for (const Chunk& chunk : contents.chunks) samples += chunk.media == media ? chunk.count : 0;
  return samples;
}

// "stsc" gets an entry only where the number of samples per chunk changes. Chunks of 10, 10 and 4
// samples give two: from chunk 1, 10 each, and from chunk 3, 4 each.
Fields sample_tables(const Clip& clip, const Contents& contents, const Track& track) {
  const bool wide = clip.container.wide_offsets;
  Fields offsets, grouping;
  std::uint32_t chunks = 0, groups = 0, samples_per_chunk = 0;
  for (const Chunk& chunk : contents.chunks) {
    if (chunk.media != track.media) continue;
    ++chunks;
    // The same flag names the box at the end, "co64" or "stco", so that readers expect entries of
    // this width.
    wide ? offsets.u64(chunk.offset) : offsets.u32(chunk.offset);
    if (std::exchange(samples_per_chunk, chunk.count) == chunk.count) continue;
    ++groups;
    grouping.u32(chunks).u32(chunk.count).u32(1);
  }

  const std::uint32_t samples = sample_count(contents, track.media);
  Fields sizes;
  sizes.u32(0).u32(track.fixed_sample_size).u32(samples);
  // The count above comes from the chunks but the entries from `frame_sizes`, so the video chunks
  // must add up to exactly that many frames.
  if (track.fixed_sample_size == 0) {
    for (const std::uint32_t size : contents.frame_sizes) sizes.u32(size);
  }
  return Fields()
      .box("stsd", table(1, track.description))
      .box("stts", table(1, Fields().u32(samples).u32(track.sample_ticks)))
      .box("stsc", table(groups, grouping))
      .box("stsz", sizes)
      .box(wide ? "co64" : "stco", table(chunks, offsets));
}

// The length is in the track's own time scale, unlike the one in track_header, which uses the
// movie's: 48000 sound samples are 48000 ticks, one second.
Fields media(const Clip& clip, const Contents& contents, const Track& track) {
  const std::uint32_t ticks = sample_count(contents, track.media) * track.sample_ticks;
  Fields information = track.media_header;
  // Flag 1 on the "url " entry says that the samples lie in this same file.
  information.box("dinf", Fields().box("dref", table(1, Fields().box("url ", Fields().u32(1)))));
  information.box("stbl", sample_tables(clip, contents, track));
  return Fields()
      .box("mdhd", Fields().zeros(12).u32(track.time_scale).u32(ticks).u32(0))
      .box("hdlr", Fields().u32(0).text("mhlr").text(track.handler).zeros(13))
      .box("minf", information);
}

Fields track_header(const Clip& clip, Media media, std::uint32_t id) {
  // Tracks without a picture get a size of zero.
  const std::uint32_t scale = media == Media::Video ? ONE : 0;
  Fields header;
  header.u32(0xf).zeros(8).u32(id).u32(0).u32(duration(clip)).zeros(12);
  header.u16(media == Media::Sound ? 0x100 : 0).u16(0).add(identity_matrix());
  return header.u32(clip.coded_width() * scale).u32(clip.coded_height() * scale);
}

}  // namespace

Fields moov_box(const Clip& clip, const Contents& contents, vl::ByteView metadata) {
  std::vector<Track> tracks = {video_track(clip, contents)};
  if (clip.container.sound) tracks.push_back(sound_track());
  if (clip.container.timecode) tracks.push_back(timecode_track(clip));

  Fields header, moov;
  header.zeros(12).u32(clip.rate.time_scale).u32(duration(clip)).u32(ONE).u16(0x100).zeros(10);
  // Tracks are numbered from 1 in list order, so this last field, the next free number, is one
  // more than their count.
  moov.box("mvhd", header.add(identity_matrix()).zeros(24).u32(tracks.size() + 1));
  // One edit plays each track from its start, at normal speed, for the clip's whole length.
  const Fields edits = Fields().box("elst", table(1, Fields().u32(duration(clip)).u32(0).u32(ONE)));
  std::uint32_t id = 0;
  for (const Track& track : tracks) {
    moov.box("trak", Fields()
                         .box("tkhd", track_header(clip, track.media, ++id))
                         .box("edts", edits)
                         .box("mdia", media(clip, contents, track)));
  }
  moov.box("udta", Fields().box("NCDT", metadata));
  return Fields().box("moov", moov);
}

}  // namespace camera
