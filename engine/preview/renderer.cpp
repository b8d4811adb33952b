/*
 * Turns a request into two pictures, the original's and the copy's, with a JSON line for each.
 * Both sides are located in their clips, and their plain frames come from the cache or are decoded
 * together; each is then denoised if asked, developed and measured. The original goes first
 * because its colour setup and, where the log types agree, its noise thresholds carry over to the
 * copy. Only the calling thread touches the cache; worker threads are handed their planes.
 */
#include "preview/renderer.h"

#include <fmt/core.h>

#include <future>

#include "base/json.h"
#include "base/parallel.h"
#include "planes/plane_decoder.h"
#include "preview/develop.h"

namespace vl {
namespace {

constexpr std::uint64_t MAX_DENOISE_RADIUS = 3;

using SharedFrame = std::shared_ptr<const PreviewFrame>;

// One side of a request on its way to a picture.
struct Side {
  // Refers to the caller's request, which has to outlive this side.
  const PreviewSide& request;
  // Its denoise radius stays 0, which marks the plain frame.
  FrameKey key;
  std::uint64_t frames = 0, frame_bytes = 0;
  double average_frame_bytes = 0;
  SharedFrame plain;
  SharedFrame shown;  // denoised, or the plain frame again

  // Reads `plain`, so it may be called only after load_plain_frames.
  LogType log() const { return clip_log_type(request.clip, plain->colour); }
};

Side locate_frame(const PreviewSide& request, double at, PreviewCache& cache) {
  // These references last only until the next clip_at, so whatever the side keeps is copied out of
  // them.
  const auto& [clip, table] = cache.clip_at(request.clip);
  const std::uint64_t last = table.size() - 1;
  // In a clip of 101 frames the last index is 100, so an `at` of 0.5 gives frame 50.
  const std::uint64_t frame =
      request.frame ? std::min(*request.frame, last) : round_within(at * static_cast<double>(last), 0, last);
  std::uint64_t total_bytes = 0;
  for (const SampleSpan& sample : table) total_bytes += sample.size;
  return {request,
          {clip, frame},
          table.size(),
          table[frame].size,
          static_cast<double>(total_bytes) / static_cast<double>(table.size())};
}

PreviewFrame read_preview_frame(const FrameKey& key, BayerPlanes planes) {
  const Bytes sample = read_frame_sample(key.clip.path, key.frame);
  decode_bayer_planes(codestream_of(sample), planes);
  // Measured before the planes are moved into the result, and kept with the frame so that a new
  // crop or exposure need not measure again.
  const auto white = estimate_white_level(planes);
  return {std::move(planes), read_camera_colour(sample), white};
}

// Decodes what the cache lacks, both sides at once.
void load_plain_frames(std::array<Side, 2>& sides, PreviewCache& cache) {
  // When both sides want the same frame, it is decoded once and shared; two decodings would insert
  // it twice.
  const std::size_t distinct = sides[0].key == sides[1].key ? 1 : 2;
  std::array<std::future<PreviewFrame>, 2> decoding;
  for (std::size_t i = 0; i < distinct; ++i) {
    sides[i].plain = cache.find(sides[i].key);
    if (sides[i].plain) continue;
    // The spare planes are taken here, on the calling thread, and given to the task, which
    // therefore needs no access to the cache.
    decoding[i] = std::async(std::launch::async, read_preview_frame, sides[i].key, cache.take_spare_planes());
  }
  // A second loop, because get() waits: both decodings must have started before the first is
  // collected. If one throws, the other future still waits for its task when it is destroyed.
  for (std::size_t i = 0; i < distinct; ++i) {
    if (decoding[i].valid()) sides[i].plain = cache.insert(sides[i].key, decoding[i].get());
  }
  if (distinct == 1) sides[1].plain = sides[0].plain;
}

std::vector<BayerPlanes> decode_neighbours(const FrameKey& key, PreviewCache& cache) {
  const VideoSamples samples(key.clip.path);
  std::vector<std::uint64_t> indices;
  std::vector<BayerPlanes> neighbours;
  // The subtraction is limited so that the unsigned index cannot wrap. Frame 1 with a radius of 3
  // starts at 0 and yields 0, 2, 3 and 4, so there are fewer neighbours near the ends of a clip.
  for (std::uint64_t index = key.frame - std::min(key.frame, key.denoise_radius);
       index <= key.frame + key.denoise_radius && index < samples.count(); ++index) {
    if (index == key.frame) continue;
    indices.push_back(index);
    neighbours.push_back(cache.take_spare_planes());
  }
  // Both vectors have their final size by now, so each thread can fill its own element without a
  // lock.
  parallel_for(indices.size(), default_thread_count(), [&](std::size_t i, auto) {
    decode_bayer_planes(codestream_of(samples.read(indices[i])), neighbours[i]);
  });
  return neighbours;
}

// Without `sigmas` the frame's own are used.
SharedFrame denoised_frame(const Side& side, std::uint64_t radius, const NoiseSigmas* sigmas,
                           PreviewCache& cache) {
  // The radius sets this entry apart from the plain frame and from other strengths of denoising.
  const FrameKey key = {side.key.clip, side.key.frame, radius};
  if (SharedFrame known = cache.find(key)) return known;

  std::vector<BayerPlanes> neighbours = decode_neighbours(key, cache);
  PreviewFrame frame = {.planes = cache.take_spare_planes(),
                        .sigmas = sigmas ? *sigmas : estimate_noise_sigmas(side.plain->planes)};
  denoise_frame(side.plain->planes, neighbours, frame.sigmas, frame.planes);
  // The neighbours serve only this blend; their memory goes back for the next decoding.
  for (BayerPlanes& planes : neighbours) cache.keep_spare_planes(std::move(planes));
  return cache.insert(key, std::move(frame));
}

// The copy is developed exactly as the original is. One of the other file type has its own calibration, but
// still the original's log encoding.
DevelopParams copy_colour_setup(const Side& copy, const DevelopParams& original) {
  // With equal log types the original's setup is used whole, even if the copy records another
  // camera colour, so differing metadata does not show as a difference between the pictures.
  if (copy.log() == original.log) return original;
  DevelopParams params =
      preview_colour_setup(copy.shown->planes, copy.plain->colour, copy.log(), original.log);
  // Without recorded colour, the setup above measured the gains from the copy's own frame. The
  // original's replace them, so that both sides share one balance.
  if (!copy.plain->colour) params.wb = original.wb;
  return params;
}

// Writes the picture and returns its line. `camera_json` is what the camera recorded for the original.
std::string render_side(const Side& side, DevelopParams params, std::uint64_t out_width,
                        std::string_view camera_json) {
  params.exposure = side.request.exposure.multipliers();
  // The estimate comes from the plain frame even when a denoised one is shown, because
  // denoised_frame stores none.
  params.white = clip_level(side.plain->planes, side.plain->white);
  const BayerPlanes& planes = side.shown->planes;
  const CropWindow window = crop_window(planes, side.request.crop);

  // Measuring only reads the planes, so it can run beside the rendering. It borrows local
  // variables, and should rendering throw, the future's destructor waits for the task before they
  // go.
  auto measuring = std::async(std::launch::async,
                              [&] { return crop_clip_noise(planes, window, side.plain->white, side.log()); });
  BmpPicture picture;
  render_crop_image(planes, window, params, out_width, picture);
  picture.write(side.request.picture);
  const CropStatistics statistics = measuring.get();

  std::string file = side.request.clip;
  // Quotes are dropped from the name, not escaped: a"b.mov is reported as ab.mov.
  std::erase(file, '"');
  return fmt::format(
      R"({{"file":{},"width":{},"height":{},"grid":[{},{}],"frame_bytes":{},"avg_frame_bytes":{:.0f},)"
      R"("frames":{},"crop":[{},{}],"clipped":{:.4f},"noise":{:.2f}{}{}}})",
      json_string(file), picture.width(), picture.height(), 2 * planes.width, 2 * planes.height,
      side.frame_bytes, side.average_frame_bytes, side.frames, window.width, window.height,
      statistics.clipped, statistics.noise, camera_json, look_json_suffix(params));
}

}  // namespace

std::array<std::string, 2> render_preview(const PreviewRequest& request, PreviewCache& cache) {
  for (const PreviewSide& side : request.sides) {
    // Each picture is checked against both clips, before anything is written, so that the copy's
    // picture cannot replace the original's clip either.
    for (const PreviewSide& source : request.sides) refuse_picture_over_clip(side.picture, source.clip);
  }
  std::array sides = {locate_frame(request.sides[0], request.at, cache),
                      locate_frame(request.sides[1], request.at, cache)};
  // Has to come before any use of log() or of the recorded colour below.
  load_plain_frames(sides, cache);
  auto& [original, copy] = sides;
  const std::uint64_t radius = std::min(request.denoise_radius, MAX_DENOISE_RADIUS);
  const std::string camera_json = wb_matrix_json(original.plain->colour);

  original.shown = radius == 0 ? original.plain : denoised_frame(original, radius, nullptr, cache);
  const DevelopParams params =
      preview_colour_setup(original.shown->planes, original.plain->colour, original.log(), original.log());
  // The original's picture is on disk before the copy is denoised, and stays there if the copy
  // then fails.
  const std::string original_line = render_side(original, params, request.out_width, camera_json);

  // The same thresholds filter both sides, unless their code values differ in scale.
  const NoiseSigmas* sigmas = copy.log() == original.log() ? &original.shown->sigmas : nullptr;
  // `sigmas` points into original.shown, whose shared pointer keeps it alive even if an insert
  // drops that frame from the cache.
  copy.shown = radius == 0 ? copy.plain : denoised_frame(copy, radius, sigmas, cache);
  return {original_line, render_side(copy, copy_colour_setup(copy, params), request.out_width, camera_json)};
}

std::string answer_error_json(const std::exception& failure) {
  std::string text = error_text(failure);
  std::ranges::replace(text, '"', '\'');
  return json_string(text);
}

}  // namespace vl
