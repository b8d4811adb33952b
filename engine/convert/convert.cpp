/*
 * Turns a source clip and a set of options into a new file and a JSON status. The job is prepared
 * first: the source's moov is edited in memory for the sample size table, size, codec and tags,
 * and the chunks of all tracks are put in file order, so a layout that can't be handled fails
 * before an output is created. The frame loop then fills the output, and the status is built
 * before the output is kept. The same status text goes into the report and back to the caller.
 */
#include "convert/convert.h"

#include <algorithm>
#include <cerrno>

#include "base/json.h"
#include "convert/frame_loop.h"
#include "movie/tags.h"

namespace vl {
namespace {

// Walks the chunks by offset with a rising lower bound: each must start at or after the end of the
// one before and end inside the mdat's payload, while gaps may remain. With a payload from 100 to
// 200, chunks at 100 (size 40) and 150 (size 50) pass, but one at 130 (size 10) would throw. The
// frame loop copies the gaps and needs this order.
std::vector<Chunk> chunks_in_file_order(const Movie& movie) {
  const auto mdats = atoms_of_type(movie.atoms, "mdat");
  if (mdats.size() != 1) throw Error("Unsupported layout: this file has more than one media data section");

  std::vector<Chunk> chunks;
  for (const Track& track : movie.tracks) {
    chunks.insert(chunks.end(), track.chunks.begin(), track.chunks.end());
  }
  std::ranges::stable_sort(chunks, {}, &Chunk::offset);
  std::uint64_t free_from = mdats[0].payload();
  for (const Chunk& chunk : chunks) {
    const std::uint64_t end = offset_after(chunk.offset, chunk.size);
    if (chunk.offset < free_from || end > mdats[0].end()) throw Error("Overlapping/out-of-range chunk");
    free_from = end;
  }
  return chunks;
}

ConvertJob prepare_job(const Path& source, const ConvertOptions& options) {
  ConvertJob job{SourceClip(source), options};
  Movie& movie = job.source.movie;
  // The frame loop later sets a size for each video sample, which one fixed size for all can't
  // hold. Expanding the table moves atoms in the moov, so the tracks are parsed again.
  if (const Track& video = job.source.raw_video_track(); video.fixed_sample_size != 0) {
    movie.moov = expand_sample_size_table(movie.moov, video);
    movie.tracks = parse_tracks(movie.moov);
  }
  // Looked up again, because the assignment above replaces the tracks that the earlier reference
  // pointed into.
  const Track& video = job.source.raw_video_track();
  if (options.resize) job.size_change = set_active_size(movie.moov, video, *options.resize);
  if (options.codec) set_codec(movie.moov, video, *options.codec);
  // A remap from the caller wins. `video` still holds the codec as parsed, since set_codec edits
  // the moov's bytes and not the track.
  if (!options.remap) job.options.remap = codec_change_remap(video, options.codec);
  if (options.tags) {
    job.calibration = codec_of_tag_set(*options.tags);
    retag_clip(movie.moov, *job.calibration, options.reported_source.value_or(source));
  }
  job.chunks = chunks_in_file_order(movie);
  return job;
}

// The codec shown is the source's, also when the output is labelled with another.
std::string tracks_json(const std::vector<Track>& tracks) {
  std::string entries;
  for (const Track& track : tracks) {
    if (!entries.empty()) entries += ',';
    entries += fmt::format(R"({{"handler":{},"codec":{},"samples":{},"payload_identical":{}}})",
                           json_string(fourcc_text(track.handler)), json_string(fourcc_text(track.codec)),
                           track.sample_count, !track.is_video());
  }
  return '[' + entries + ']';
}

std::string status_json(const ConvertJob& job, const Path& output, double seconds) {
  const ConvertOptions& options = job.options;
  // Taken from the file system, so the output must be fully written by now; transcode_movie syncs
  // it before it returns.
  const std::uint64_t source_bytes = job.source.key.size, output_bytes = stat_file(output).size;
  const std::uint64_t frames = job.source.raw_video_track().sample_count;
  const std::string mode = options.resize
                               ? fmt::format("resize-{}x{}", options.resize->width, options.resize->height)
                               : "requantize";
  // The saving is negative when the output has grown: 1000 bytes turned into 600 give 40, into
  // 1200 give -20. `fidelity_json` goes in unquoted and must be valid JSON already.
  return fmt::format(
      R"({{"status":"generated","engine":"velmora-native","source":{},"output":{},"mode":"{}",)"
      R"("qp":{},"rp":{},"threads":{},"verify_mode":{},"gpu":{},)"
      R"("source_bytes":{},"output_bytes":{},"saving_percent":{},"frames":{},"elapsed_seconds":{},"fps":{},)"
      R"("source_stat_unchanged":true,"weights":{},"opaque_per_frame_metadata_preserved_except_lengths":true,)"
      R"("fidelity":{},"tracks":{}}})",
      json_string(job.source.path.string()), json_string(output.string()), mode, options.quant.q,
      options.quant.r, options.threads, json_string(options.verify_mode), options.gpu, source_bytes,
      output_bytes, json_number((1 - static_cast<double>(output_bytes) / source_bytes) * 100), frames,
      json_number(seconds), json_number(frames / seconds), json_string(options.weights),
      options.fidelity_json.value_or("null"), tracks_json(job.source.movie.tracks));
}

OutputFile create_output(const Path& path) {
  try {
    return OutputFile(path);
  } catch (const Error& error) {
    throw path_error(path, error);
  }
}

bool is_full_disk(const std::exception& failure) {
  // The cast gives null for exceptions of other types, which then don't count as a full disk.
  const auto* error = dynamic_cast<const Error*>(&failure);
  return error && error->os_error() == ENOSPC;
}

std::string write_output(const ConvertJob& job, const Path& path) {
  const Stopwatch clock;
  OutputFile output = create_output(path);
  try {
    transcode_movie(job, output, clock);
    // Built before keep(), so that a failure here still counts as a failed conversion and takes
    // the catch path.
    std::string status = status_json(job, path, clock.seconds());
    output.keep();
    return status;
  } catch (const std::exception& failure) {
    if (!is_full_disk(failure)) output.keep_incomplete();
    throw;
  }
}

}  // namespace

std::string convert_clip(const Path& source, const Path& output, const ConvertOptions& options) {
  const std::string status = write_output(prepare_job(canonical_source(source, output), options), output);
  write_report(options.report.value_or(default_report_path(output)), status);
  return status;
}

}  // namespace vl
