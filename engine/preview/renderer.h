// Renders a frame of an original beside a frame of its copy, developed alike so that they can be compared.
#pragma once

#include "preview/crop.h"
#include "preview/develop_params.h"
#include "preview/frame_cache.h"

namespace vl {

struct PreviewSide {
  std::string clip;
  std::optional<std::uint64_t> frame;  // beyond the end means the last
  CropSettings crop;
  Exposure exposure;
  Path picture;  // the BMP file to write
};

struct PreviewRequest {
  std::array<PreviewSide, 2> sides;  // the original, then the copy
  double at = 0.5;                   // where in its clip a side without a frame is, from 0 to 1
  std::uint64_t out_width = 0;       // the pictures' greatest width; 0 for no scaling
  std::uint64_t denoise_radius = 0;  // frames before and after; at most 3 are used
};

// Writes both pictures and returns a JSON line about each.
std::array<std::string, 2> render_preview(const PreviewRequest& request, PreviewCache& cache);

// An error's text as the JSON string of an answer line, where quotes become apostrophes.
std::string answer_error_json(const std::exception& failure);

}  // namespace vl
