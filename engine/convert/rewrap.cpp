/*
 * Makes a byte-for-byte copy of a clip and patches the parts that depend on the file type: first
 * the moov, then the prefix of each video frame that holds calibration records to convert. The
 * edited moov is prepared in memory, the copy is patched and synced, and it is then parsed again
 * and the source's key compared before the copy is kept. An exception on the way leaves the output
 * to its destructor, unless a cancel keeps it as incomplete.
 */
#include "convert/rewrap.h"

#include <array>

#include "base/cancel.h"
#include "base/json.h"
#include "base/stopwatch.h"
#include "base/text.h"
#include "convert/output_file.h"
#include "convert/source_clip.h"
#include "movie/header_edits.h"
#include "movie/prefix.h"
#include "movie/tags.h"

namespace vl {
namespace {

// Edits a copy of the parsed moov and leaves the source's as it was. The same codec passes
// straight through to retagging; a different one is refused unless VL_ALLOW_RELABEL is set.
Bytes relabelled_moov(const SourceClip& source, FourCC codec) {
  const Track& video = source.raw_video_track();
  if (video.codec != codec && !env_present("VL_ALLOW_RELABEL")) {
    throw Error("Changing the file type re-encodes the clip; use convert --codec and --tags");
  }
  Bytes moov = source.movie.moov;
  set_codec(moov, video, codec);
  retag_clip(moov, codec, source.path);
  return moov;
}

// Prefixes are read from the source but patched into the output at the same offsets, which holds
// only because the output is a plain copy. Prefixes without a converted record aren't written.
RecordCounts convert_prefixes(const File& source, const Track& video, FourCC codec, OutputFile& output) {
  RecordCounts total;
  std::array<std::uint8_t, FRAME_PREFIX_LEN> prefix;
  for (const SampleSpan& sample : list_samples(video, video.chunks)) {
    stop_if_cancelled();
    check_sample_size(sample.size);
    source.read_at(sample.offset, prefix);
    const RecordCounts counts = convert_frame_metadata(prefix, codec);
    if (counts.converted > 0) output.patch(sample.offset, prefix);
    total.converted += counts.converted;
    total.unrecognised += counts.unrecognised;
  }
  return total;
}

void check_rewrap_output(const SourceClip& source, const Path& output, FourCC codec) {
  const Movie copy = parse_movie(output);
  const Track* video = copy.raw_video_track();
  if (copy.tracks.size() != source.movie.tracks.size() || !video || video->codec != codec) {
    throw Error("Rewrap check failed");
  }
  source.require_unchanged();
}

// Returns the number of calibration records that were converted.
std::uint64_t write_copy(const SourceClip& source, ByteView moov, FourCC codec, OutputFile& output) {
  const File file = File::open(source.path);
  output.copy_byte_range(file, 0, file.size());
  // This goes over the old moov in place, so the edits must keep its length: a longer one would
  // run into the bytes that follow it.
  output.patch(source.movie.moov_atom.offset, moov);
  const RecordCounts counts = convert_prefixes(file, source.raw_video_track(), codec, output);
  output.sync();
  check_rewrap_output(source, output.path(), codec);
  // Checked after all frames, so that the message gives the total for the clip. Throwing here
  // means the copy is not kept.
  if (counts.unrecognised > 0) {
    throw Error::format("{} per-frame calibration records weren't recognised; the clip was left unconverted",
                        counts.unrecognised);
  }
  return counts.converted;
}

std::string status_json(const SourceClip& source, const Path& output, FourCC codec, std::uint64_t converted,
                        double seconds) {
  // The unchanged source is stated as a constant because write_copy throws before this point if
  // its key differs.
  return fmt::format(
      R"({{"status":"generated","engine":"velmora-native","mode":"rewrap","calibration_records_converted":{},)"
      R"("source":{},"output":{},"codec":{},"source_bytes":{},"output_bytes":{},"saving_percent":0,)"
      R"("frames":{},"elapsed_seconds":{},"source_stat_unchanged":true}})",
      converted, json_string(source.path.string()), json_string(output.string()),
      json_string(fourcc_text(codec)), source.key.size, stat_file(output).size,
      source.raw_video_track().sample_count, json_number(seconds));
}

}  // namespace

std::string rewrap_clip(const Path& source_path, const Path& output_path, FourCC codec,
                        const std::optional<Path>& report) {
  const Path canonical = canonical_source(source_path, output_path);
  require_no_output(output_path);
  const SourceClip source(canonical);
  // Done before the output is created, so a refused change of type leaves no file behind.
  const Bytes moov = relabelled_moov(source, codec);

  const Stopwatch clock;
  OutputFile output(output_path);
  // Only now that the output exists can it be told whether a link leads to it.
  const Path report_path = report.value_or(default_report_path(output_path));
  if (same_file(report_path, source.path) || same_file(report_path, output_path)) {
    throw Error("The report must not replace the source or the output");
  }
  std::uint64_t converted = 0;
  try {
    converted = write_copy(source, moov, codec, output);
  } catch (...) {
    if (cancel_requested()) output.keep_incomplete();
    throw;
  }
  output.keep();

  const std::string status = status_json(source, output_path, codec, converted, clock.seconds());
  replace_report(report_path, status);
  return status;
}

}  // namespace vl
