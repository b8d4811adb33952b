/*
 * Copies a movie atom by atom in source order, with new frames in place of the video samples. A
 * pipeline reads those samples in file order, and the writer takes one finished frame from it for
 * each video sample it reaches, so both sides must follow the same chunk order. Along the way the
 * writer enters new sample sizes and chunk offsets in its own copy of the moov. That copy is
 * written where the atom stands and again over itself at the end, which works because the edits
 * keep its length.
 */
#include "convert/frame_loop.h"

#include <algorithm>
#include <limits>

#include "base/text.h"
#include "convert/workers.h"
#include "vlgpu.h"

namespace vl {
namespace {

constexpr std::uint64_t FRAMES_PER_PROGRESS_LINE = 30;

// What VL_PROFILE reports.
struct Profile {
  // Decides both whether stage times are collected and whether a profile is printed.
  bool wanted = env_present("VL_PROFILE");
  StageTimes stages;
  GpuTally gpu;
};

// Filtering keeps the order of the job's chunks, so frame n here is the nth that the writer will
// ask for. The returned source refers to `file`, which must outlive it; an index past the last
// sample ends the stream.
FrameSource frames_in_file_order(const ConvertJob& job, const File& file) {
  std::vector<Chunk> chunks = job.chunks;
  std::erase_if(chunks, [&](const Chunk& chunk) { return !job.source.movie.tracks[chunk.track].is_video(); });
  return {[&file, samples = list_samples(job.source.raw_video_track(), chunks)](
              std::uint64_t index, Frame& into, std::stop_token) {
    if (index >= samples.size()) return false;
    read_nraw_sample(file, samples[index], into);
    return true;
  }};
}

// The active picture is taken to lie centred in the coded one: 4096 active columns of 4128 coded
// ones leave a margin of 16 on each side.
ResizeGrid grid_of(const SizeChange& change) {
  return {.active_w = change.old_active.width,
          .active_h = change.old_active.height,
          .margin_x = (change.old_coded.width - change.old_active.width) / 2,
          .margin_y = (change.old_coded.height - change.old_active.height) / 2,
          .dst_w = change.new_active.width,
          .dst_h = change.new_active.height};
}

// The workers write their figures into `profile`, so it must outlive the pipeline.
FramePipeline start_pipeline(const ConvertJob& job, const File& file, Profile& profile) {
  const ConvertOptions& options = job.options;
  EncoderConfig config{.transcode = {.quant = options.quant,
                                     .weights = options.weights,
                                     .verify_interval = options.verify_interval},
                       .picture = {.remap = options.remap,
                                   .weights = options.weights,
                                   .times = profile.wanted ? &profile.stages : nullptr},
                       .threads = options.threads,
                       .frames = job.source.raw_video_track().sample_count,
                       .gpu = options.gpu};
  if (job.size_change) config.picture.grid = grid_of(*job.size_change);

  FrameSource source = frames_in_file_order(job, file);
  // Refers to `source`, and so may only be called before the return statement moves that away.
  const auto first_frame = [&] {
    Frame first;
    source.read(0, first, {});
    return std::move(first.codestream);
  };
  FrameWorkers workers = choose_workers(std::move(config), first_frame, profile.gpu);
  return {std::move(source), std::move(workers), options.frames_in_flight};
}

class MovieWriter {
 public:
  MovieWriter(const ConvertJob& job, OutputFile& output, const Stopwatch& clock, Profile& profile)
      : job_(job),
        movie_(job.source.movie),
        output_(output),
        clock_(clock),
        source_(job.source.open_unchanged()),
        moov_(movie_.moov),
        pipeline_(start_pipeline(job, source_, profile)) {}

  void write() {
    std::uint64_t moov_offset = 0;
    for (const Atom& atom : movie_.atoms) {
      if (atom.kind == "moov") {
        // Its length is final already; its tables are not until the last chunk is placed.
        moov_offset = output_.size();
        output_.append(moov_);
      } else if (atom.kind == "mdat") {
        write_mdat(atom);
      } else {
        copy(atom.offset, atom.end());
      }
    }
    // Overwrites the earlier copy in place, now that every chunk offset and sample size is known.
    output_.patch(moov_offset, moov_);
  }

 private:
  void copy(std::uint64_t from, std::uint64_t to) { output_.copy_byte_range(source_, from, to - from); }

  // Copies whatever lies between the chunks unchanged. For an mdat at 1000 with an 8-byte header
  // and chunks at 1008 (size 500) and 1600, the first copy is the old header, from 1000 to 1008,
  // and the second the gap from 1508 to 1600. The old header holds the place until the new size is
  // known.
  void write_mdat(const Atom& mdat) {
    const std::uint64_t start = output_.size();
    std::uint64_t copied_to = mdat.offset;
    for (const Chunk& chunk : job_.chunks) {
      copy(copied_to, chunk.offset);
      write_chunk(chunk);
      copied_to = chunk.offset + chunk.size;
    }
    copy(copied_to, mdat.end());

    const std::uint64_t size = output_.size() - start;
    // A short header can't hold a larger size, and widening it now would shift data whose offsets
    // are already in the moov.
    if (mdat.header_len == ATOM_HEADER_LEN && size > std::numeric_limits<std::uint32_t>::max()) {
      throw Error("32-bit mdat overflow");
    }
    output_.patch(start, atom_header(mdat.kind, size - mdat.header_len, mdat.header_len));
  }

  void write_chunk(const Chunk& chunk) {
    const Track& track = movie_.tracks[chunk.track];
    // Must come before anything of the chunk is written, while the output's size is still the
    // chunk's start.
    set_chunk_offset(moov_, track, chunk.index, output_.size());
    if (!track.is_video()) return copy(chunk.offset, chunk.offset + chunk.size);
    for (std::uint64_t i = 0; i < chunk.sample_count; ++i) {
      // The call writes the frame first and then yields its size, prefix included, for the table.
      set_sample_size(moov_, track, chunk.first_sample + i, write_next_frame());
      report_progress(++frames_, track.sample_count);
    }
  }

  // Returns the sample's size.
  std::uint32_t write_next_frame() {
    // Checked once for each frame, so a cancelled run stops between two frames and not inside one.
    stop_if_cancelled();
    Frame* frame = pipeline_.next();
    if (!frame) throw Error("Encoder ended early");
    const std::size_t length = frame->codestream.size();
    if (length < 2 || length > MAX_SAMPLE_SIZE) throw Error("Encoder returned an unbounded size");
    // The prefix holds the codestream's length and goes out first, so it can be finished only
    // after encoding.
    rewrite_prefix(frame->prefix, length);
    output_.append(frame->prefix.bytes);
    output_.append(frame->codestream);
    return FRAME_PREFIX_LEN + length;
  }

  void rewrite_prefix(FramePrefix& prefix, std::uint32_t codestream_length) const {
    prefix.set_codestream_length(codestream_length);
    if (job_.size_change) prefix.change_coded_size(job_.size_change->old_coded, job_.size_change->new_coded);
    // A single unrecognised record ends the conversion, so no output is kept with some of its
    // records still in the old format.
    if (job_.calibration && convert_frame_metadata(prefix.bytes, *job_.calibration).unrecognised > 0) {
      throw Error(
          "This clip's colour calibration records weren't recognised, so its format can't be converted yet");
    }
  }

  void report_progress(std::uint64_t frames, std::uint64_t total) const {
    // For a total of 70 frames this reports at 30, 60 and 70.
    if (frames % FRAMES_PER_PROGRESS_LINE != 0 && frames != total) return;
    job_.options.progress(
        fmt::format(R"({{"frames":{},"total":{},"elapsed_seconds":{:.2f},"output_bytes_so_far":{}}})", frames,
                    total, clock_.seconds(), output_.size()));
  }

  const ConvertJob& job_;
  const Movie& movie_;
  OutputFile& output_;
  const Stopwatch& clock_;
  const File source_;
  Bytes moov_;
  std::uint64_t frames_ = 0;
  // Declared last on purpose of order: it is built after `source_`, which its reader refers to,
  // and destroyed before it.
  FramePipeline pipeline_;
};

void print_profile(const ConvertJob& job, const Profile& profile) {
  if (job.options.gpu || (job.size_change && !job.options.remap)) {
    fmt::print(stderr, "gpu frames: {} of {}\n", profile.gpu.gpu_frames,
               job.source.raw_video_track().sample_count);
  }
  if (!profile.stages.empty()) print_stage_times(profile.stages);
  if (env_present("RZ_PROFILE")) rz_print_profile();
}

}  // namespace

void transcode_movie(const ConvertJob& job, OutputFile& output, const Stopwatch& clock) {
  Profile profile;
  // The writer is a temporary, so its pipeline is gone by the end of this statement, before the
  // profile is read.
  MovieWriter(job, output, clock, profile).write();
  if (profile.wanted) print_profile(job, profile);
  output.sync();
  // Checked after the last read, so that it covers the whole time in which the source was in use.
  job.source.require_unchanged();
}

}  // namespace vl
