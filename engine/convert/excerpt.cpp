/*
 * Copies a range of video frames, and the samples of the other tracks for the same time, into a
 * new movie. A plan comes first: the video's range is fitted to the clip and turned into seconds,
 * the other tracks' samples are chosen from those seconds, and each track's range is split into
 * runs of bytes within source chunks. The writer then gives the runs their new offsets, builds the
 * moov around them and copies the bytes. The result is parsed again, and the source checked for
 * changes, before the output is kept.
 */
#include "convert/excerpt.h"

#include <algorithm>
#include <cmath>

#include "base/json.h"
#include "convert/excerpt_moov.h"
#include "convert/output_file.h"
#include "convert/source_clip.h"

namespace vl {
namespace {

// A track's time scale and sample duration are divisors in the conversions below, where a zero
// would give infinities or NaN instead of sample numbers.
std::uint32_t require_ticks(std::uint32_t ticks) {
  if (ticks == 0) throw Error("Invalid timing: a time scale or a sample duration is zero");
  return ticks;
}

// The mvhd and the mdhd begin alike.
std::uint32_t read_time_scale(ByteView moov, const Atom& parent, FourCC header, const char* unknown_version) {
  ByteReader in(payload_of(moov, expect_one_atom(moov, parent, header)));
  if (in.u8() != 0) throw Error(unknown_version);
  // In version 0, four bytes of version and flags and two 4-byte dates come first, which puts the
  // time scale at 12. Version 1 has 8-byte dates, hence the check above.
  return require_ticks(in.seek(12).u32());
}

TrackCut read_timing(ByteView moov, const Track& track) {
  const std::uint32_t time_scale =
      read_time_scale(moov, track.mdia, "mdhd", "Unsupported media header version");
  ByteReader stts(payload_of(moov, expect_one_atom(moov, track.stbl, "stts")));
  // With exactly one entry, a single duration holds for the whole track, so times and sample
  // numbers convert by plain multiplication. An empty table is refused too.
  if (stts.seek(4).u32() != 1) throw Error("Variable frame timing is not supported for excerpts");
  return {.time_scale = time_scale, .sample_delta = require_ticks(stts.seek(12).u32())};
}

void choose_samples(TrackCut& cut, std::uint32_t available, double start_seconds, double seconds) {
  const auto samples_in = [&](double time) { return time * cut.time_scale / cut.sample_delta; };
  cut.first = std::min<double>(available, std::round(samples_in(start_seconds)));
  cut.count = std::min<double>(available - cut.first, std::round(samples_in(seconds)));
  if (cut.count > 0 || available == 0) return;
  // Samples that outlast the excerpt, as timecode does: keep the one that covers the start, and end it
  // with the picture.
  cut.first = std::min<double>(available - 1, std::floor(samples_in(start_seconds)));
  cut.count = 1;
  // A timecode sample of 2400 ticks at 24 a second covers 100 s. For 2 s from 10 s on, the count
  // above rounds to 0, so sample 0 is kept and its duration becomes 48 ticks. The lower limit of 1
  // avoids a zero duration.
  cut.sample_delta = std::clamp<double>(std::round(seconds * cut.time_scale), 1, cut.sample_delta);
}

// Intersects each chunk with the cut, with exclusive ends. For a chunk of samples 10 to 19 and a
// cut of 10 samples from 14, the run holds samples 14 to 19, and the sizes of 10 to 13 are skipped
// to find its offset; the next chunk supplies 20 to 23. A cut of zero samples gives no runs.
std::vector<ExcerptRun> find_runs(const Track& track, const TrackCut& cut) {
  std::vector<ExcerptRun> runs;
  for (const Chunk& chunk : track.chunks) {
    const std::uint32_t first = std::max(chunk.first_sample, cut.first);
    const std::uint32_t end = std::min(chunk.first_sample + chunk.sample_count, cut.first + cut.count);
    if (first >= end) continue;
    const std::uint64_t skipped = track.size_of_samples(chunk.first_sample, first - chunk.first_sample);
    runs.push_back(
        {offset_after(chunk.offset, skipped), track.size_of_samples(first, end - first), end - first});
  }
  return runs;
}

ExcerptPlan plan_excerpt(const Movie& movie, std::uint64_t start_frame, std::uint64_t frame_count) {
  const Track* video = movie.first_video_track();
  if (!video) throw Error("No video track");
  const Atom root = find_atom(movie.moov, 0, movie.moov.size());
  ExcerptPlan plan{read_time_scale(movie.moov, root, "mvhd", "Unsupported movie header version")};
  for (const Track& track : movie.tracks) plan.cuts.push_back(read_timing(movie.moov, track));
  // Has to come before the subtractions below, which would wrap around at zero.
  if (video->sample_count == 0) throw Error("no frames");

  // The cuts stand in track order, so the video's position among the tracks is also that of its
  // cut.
  TrackCut& picture = plan.cuts[video - movie.tracks.data()];
  picture.first = std::min<std::uint64_t>(start_frame, video->sample_count - 1);
  // In a clip of 100 frames, a request for 10 from 98 gives 98 and 99, and one for 0 from 500
  // gives frame 99 alone.
  picture.count = std::clamp<std::uint64_t>(frame_count, 1, video->sample_count - picture.first);
  const auto seconds_of = [&](double frames) { return frames * picture.sample_delta / picture.time_scale; };
  plan.frames = picture.count;
  plan.seconds = seconds_of(picture.count);

  for (std::size_t i = 0; i < plan.cuts.size(); ++i) {
    const Track& track = movie.tracks[i];
    if (&track != video) {
      choose_samples(plan.cuts[i], track.sample_count, seconds_of(picture.first), plan.seconds);
    }
    plan.cuts[i].runs = find_runs(track, plan.cuts[i]);
  }
  return plan;
}

// The runs of all tracks keep the order that they have in the source.
std::vector<ExcerptRun*> runs_in_file_order(ExcerptPlan& plan) {
  // These point into the plan itself, so offsets set through them reach build_excerpt_moov. The
  // vectors of runs must not grow while the pointers are in use.
  std::vector<ExcerptRun*> runs;
  for (TrackCut& cut : plan.cuts) {
    for (ExcerptRun& run : cut.runs) runs.push_back(&run);
  }
  std::ranges::stable_sort(runs, {}, &ExcerptRun::source_offset);
  return runs;
}

// Reads the written file back, to catch a lost track or a wrong number of frames. Sample contents
// are not compared.
void check_excerpt(const Path& output, const ExcerptPlan& plan) {
  const Movie written = parse_movie(output);
  const Track* video = written.first_video_track();
  if (written.tracks.size() != plan.cuts.size() || !video || video->sample_count != plan.frames) {
    throw Error("Excerpt check failed");
  }
}

// The layout is ftyp, moov, mdat.
void write_excerpt_file(const SourceClip& source, ExcerptPlan& plan, const Path& path) {
  const auto ftyps = atoms_of_type(source.movie.atoms, "ftyp");
  if (ftyps.empty()) throw Error("No file type box");
  const File file = source.open_unchanged();

  // The offsets in the moov depend on its length, so it is built once to learn that, and again with them.
  const auto runs = runs_in_file_order(plan);
  const std::uint64_t moov_length = build_excerpt_moov(source.movie, plan).size();
  // The mdat gets the extended header whatever its size, so the start of the data doesn't depend
  // on how much data there is.
  const std::uint64_t data_start = ftyps[0].size + moov_length + EXTENDED_ATOM_HEADER_LEN;
  std::uint64_t end = data_start;
  // Lays the runs end to end: from 1000, runs of 300 and 200 bytes get the offsets 1000 and 1300,
  // and `end` becomes 1500.
  for (ExcerptRun* run : runs) run->offset = std::exchange(end, offset_after(end, run->size));
  const Bytes moov = build_excerpt_moov(source.movie, plan);
  // A different length would shift the data away from every offset just written into the moov.
  if (moov.size() != moov_length) throw Error("Excerpt header size changed");

  OutputFile output(path);
  output.copy_byte_range(file, ftyps[0].offset, ftyps[0].size);
  output.append(moov);
  output.append(atom_header("mdat", end - data_start, EXTENDED_ATOM_HEADER_LEN));
  // Must follow the order in which the offsets were given out, as the position of each run comes
  // only from appending.
  for (const ExcerptRun* run : runs) output.copy_byte_range(file, run->source_offset, run->size);
  output.sync();
  check_excerpt(path, plan);
  source.require_unchanged();
  // Comes last, so that an exception from the sync or from either check leaves the output unkept.
  output.keep();
}

}  // namespace

std::string make_excerpt(const Path& source_path, const Path& output, std::uint64_t start_frame,
                         std::uint64_t frame_count) {
  const Path canonical = canonical_source(source_path);
  require_no_output(output);
  const SourceClip source(canonical);
  ExcerptPlan plan = plan_excerpt(source.movie, start_frame, frame_count);
  write_excerpt_file(source, plan, output);
  // Frames and seconds are the plan's, after fitting to the clip, and can differ from the request.
  return fmt::format(
      R"({{"status":"generated","mode":"excerpt","output":{},"frames":{},"seconds":{},"bytes":{}}})",
      json_string(output.string()), plan.frames, json_number(plan.seconds, 3), stat_file(output).size);
}

}  // namespace vl
