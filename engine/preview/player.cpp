/*
 * Answers a playback request by reading one sample, decoding it, developing the whole frame into a
 * BMP file and describing it in JSON. Each thread works in its own scratch, while the clip's
 * colour is settled once and shared. Later frames then differ only in their own white level and
 * the requested exposure.
 */
#include "preview/player.h"

#include <fmt/core.h>

#include "planes/plane_decoder.h"
#include "preview/develop.h"
#include "preview/renderer.h"

namespace vl {
namespace {

constexpr std::uint64_t LEAST_WIDTH = 64, GREATEST_WIDTH = 4096;

}  // namespace

std::string Player::answer(const PlayerRequest& request, PlayerScratch& scratch) {
  const std::uint64_t frame = std::min<std::uint64_t>(request.frame, frame_count() - 1);
  try {
    render(frame, request, scratch);
  } catch (const std::exception& failure) {
    return fmt::format(R"({{"frame":{},"error":{}}})", frame, answer_error_json(failure));
  }
  // Reached only after render has passed its call_once, so colour_ and params_ are settled.
  return fmt::format(R"({{"frame":{},"width":{},"height":{}{}{}}})", frame, scratch.picture.width(),
                     scratch.picture.height(), wb_matrix_json(colour_), look_json_suffix(params_));
}

void Player::render(std::uint64_t frame, const PlayerRequest& request, PlayerScratch& scratch) {
  refuse_picture_over_clip(request.picture, clip_);
  samples_.read(frame, scratch.sample);
  decode_bayer_planes(codestream_of(scratch.sample), scratch.planes);
  const BayerPlanes& planes = scratch.planes;
  // Other threads wait here until the first has stored both members; nothing writes them
  // afterwards, so they are read without a lock. If the decision throws, the next frame to arrive
  // makes it instead.
  std::call_once(colour_decided_, [&] {
    colour_ = read_camera_colour(scratch.sample);
    const LogType log = clip_log_type(clip_, colour_);
    params_ = preview_colour_setup(planes, colour_, log, log);
  });

  // A copy, since exposure and white belong to this request and the shared settings must stay as
  // they are.
  DevelopParams params = params_;
  params.exposure = request.exposure.multipliers();
  params.white = clip_level(planes, estimate_white_level(planes));
  render_crop_image(planes, {0, 0, 2 * planes.width, 2 * planes.height}, params,
                    std::clamp(request.width, LEAST_WIDTH, GREATEST_WIDTH), scratch.picture);
  scratch.picture.write(request.picture);
}

}  // namespace vl
