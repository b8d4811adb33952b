// Develops a window of a frame into an 8-bit log picture.
#pragma once

#include "preview/bmp.h"
#include "preview/crop.h"
#include "preview/develop_params.h"

namespace vl {

// The picture is `out_width` wide, or as large as the window when that is 0 or the window is smaller.
// Scaling picks photosites and does not average them, so that the picture shows the clip's true noise.
void render_crop_image(const BayerPlanes& frame, const CropWindow& window, const DevelopParams& params,
                       std::uint64_t out_width, BmpPicture& picture);

}  // namespace vl
