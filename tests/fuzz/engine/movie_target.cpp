// A movie, with its frame prefixes and clip tags, through every reader and every command that writes a copy.
#include "camera/clip.h"
#include "camera/codestream.h"
#include "convert/convert.h"
#include "convert/excerpt.h"
#include "convert/rewrap.h"
#include "fuzz/engine/targets.h"
#include "movie/samples.h"
#include "plan/camera_rates.h"
#include "plan/sample_frames.h"
#include "preview/camera_colour.h"

namespace fuzz {
namespace {

using namespace vl;

enum class Command : std::uint8_t { CONVERT, CHANGE_TYPE, RESIZE, REWRAP, EXCERPT };
// Must equal the number of enumerators: seeds() counts up to it and write_copy() reduces the knob
// by it, so that 7 means RESIZE.
constexpr int COMMANDS = 5;

// These bytes open every stored input, so a change to their order or number changes what existing
// inputs mean.
struct Knobs {
  std::uint8_t command = 0;
  std::uint8_t r3d = 0;  // when odd
  // Passed on unreduced, so an excerpt may be asked to start at 0 or beyond the last frame. The
  // defaults fit the three frames of a seed.
  std::uint8_t first_frame = 1, frames = 2;
};
using Input = KnobsAndData<Knobs>;

constexpr FrameSize SEED_SIZE{24, 8}, RESIZED{16, 4};

// Called once parse_movie has taken the file. The calls inside attempt may still refuse it; a
// refusal from the others escapes run() and is a finding.
void read_movie(const Path& movie) {
  attempt([&] { inspect_clip(movie); });
  resize_grid(movie, RESIZED.width, RESIZED.height);
  const ClipRate rate = read_clip_rate(movie);
  is_normal_source(rate);
  for (const ProbeLevel& level : PROBE_LEVELS) camera_level_ratio(rate, level.name, /*as_4k=*/false);
  attempt([&] { wb_matrix_json(read_camera_colour(read_frame_at_position(movie, 0.5))); });
}

// Codec and tags hang on the same bit, so they agree: r3d 3 gives CODEC_NR3D with "r3d". The
// default case is EXCERPT, the only value left after the reduction.
std::string write_copy(const Path& source, const Path& output, const Knobs& knobs) {
  const FourCC codec = knobs.r3d % 2 ? CODEC_NR3D : CODEC_NRAW;
  const std::string tags = knobs.r3d % 2 ? "r3d" : "nev";
  switch (static_cast<Command>(knobs.command % COMMANDS)) {
    case Command::CONVERT: return convert_clip(source, output, {});
    case Command::CHANGE_TYPE:
      return convert_clip(source, output, {.codec = codec, .tags = tags, .remap = level_change()});
    case Command::RESIZE: return convert_clip(source, output, {.resize = RESIZED});
    case Command::REWRAP: return rewrap_clip(source, output, codec, std::nullopt);
    default: return make_excerpt(source, output, knobs.first_frame, knobs.frames);
  }
}

class MovieTarget : public Target {
 public:
  // Two file types, two containers, five commands and both values of r3d make 40 seeds. Each clip
  // is written over the last one at source_, so it is read back before the next is made.
  std::vector<Bytes> seeds() override {
    const camera::Container containers[] = {{.previews = false},
                                            {.moov_first = true,
                                             .wide_offsets = false,
                                             .fixed_frame_size = true,
                                             .sound = false,
                                             .previews = false}};
    const Bytes frame = camera::random_frame({.width = SEED_SIZE.width, .height = SEED_SIZE.height}).bytes;
    std::vector<Bytes> seeds;
    for (const camera::FileType type : {camera::FileType::NRaw, camera::FileType::R3d}) {
      for (const camera::Container& container : containers) {
        // At this rate there is little sound.
        const camera::Clip clip{.type = type,
                                .width = SEED_SIZE.width,
                                .height = SEED_SIZE.height,
                                .frames = 3,
                                .rate = {6000, 1},
                                .container = container};
        const Bytes movie = read_file(camera::write_clip(source_, clip, {frame}));
        for (std::uint8_t command = 0; command < COMMANDS; ++command) {
          for (const std::uint8_t r3d : {0, 1}) seeds.push_back(Input{{command, r3d}, movie}.bytes());
        }
      }
    }
    return seeds;
  }

  void run(ByteView bytes) override {
    const auto input = Input::of(bytes);
    if (!input) return;
    write_file(source_, input->data);
    if (!attempt([&] { parse_movie(source_); })) return;
    read_movie(source_);

    // A new folder for each input, so that copy.NEV can exist only if this run made it.
    const support::TempDir folder;
    const Path output = folder / "copy.NEV";
    const bool written = attempt([&] { write_copy(source_, output, input->knobs); });
    // Checked after a refusal too, since a command that gives up halfway must not have touched its
    // source either.
    require(std::ranges::equal(read_file(source_), input->data), "the source is unchanged");
    // This holds in both directions: a refusal that leaves copy.NEV behind fails, and so does a
    // success without the file.
    require(exists(output) == written, "only a finished copy has the output's name");
    require(!written || attempt([&] { find_video_samples(output); }), "a finished copy is a movie");
  }

 private:
  // Initialised from scratch_, which exists by then because the base class is constructed first.
  const Path source_ = scratch_ / "A001.NEV";
};

}  // namespace

std::unique_ptr<Target> movie_target() { return std::make_unique<MovieTarget>(); }

}  // namespace fuzz
