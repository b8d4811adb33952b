// The previews that the synthetic camera embeds in a clip.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "camera/clip_metadata.h"

// After <cstdio>, which it needs and does not include.
#include <jpeglib.h>

namespace camera {
namespace {

using Matrix = std::array<Rgb, 3>;

// Each row makes one output channel from linear red, green and blue. The rows of both matrices add
// up to 1, so greys stay grey.
constexpr Matrix REC709_TO_REC2020 = {{{0.627404f, 0.329283f, 0.043313f},
                                       {0.069097f, 0.919540f, 0.011362f},
                                       {0.016391f, 0.088013f, 0.895595f}}};
constexpr Matrix REC709_TO_WIDE_GAMUT = {{{0.541945f, 0.360146f, 0.097909f},
                                          {0.076993f, 0.767969f, 0.155038f},
                                          {0.058875f, 0.273495f, 0.667630f}}};
constexpr int QUALITY = 90;

// The two branches meet at about 0.4416 where light is 0.328. Middle grey, 0.18, gives 0.364, or
// 93 as a byte.
double n_log(double light) {
  return (light < 0.328 ? 650 * std::cbrt(light + 0.0075) : 150 * std::log(light) + 619) / 1023;
}

// Middle grey gives 1/3, or 85 as a byte.
double log_3g10(double light) { return 0.224282 * std::log10(155.975327 * (light + 0.01) + 1); }

vl::Bytes log_pixels(const std::vector<Rgb>& picture, FileType type) {
  const bool r3d = type == FileType::R3d;
  vl::Bytes pixels;
  for (const Rgb& colour : picture) {
    for (const Rgb& row : r3d ? REC709_TO_WIDE_GAMUT : REC709_TO_REC2020) {
      const double light = std::max(row[0] * colour[0] + row[1] * colour[1] + row[2] * colour[2], 0.0f);
      // The cap keeps bright light within a byte: n_log passes 1 at a light of about 14.8.
      pixels.push_back(std::lround(255 * std::min(r3d ? log_3g10(light) : n_log(light), 1.0)));
    }
  }
  return pixels;
}

// `pixels` must hold 3 * width * height bytes, row by row without padding.
vl::Bytes compress(vl::Bytes pixels, int width, int height) {
  jpeg_compress_struct jpeg;
  jpeg_error_mgr errors;
  jpeg.err = jpeg_std_error(&errors);
  jpeg_create_compress(&jpeg);
  // A null buffer makes libjpeg allocate one, which the caller must free. Pointer and length are
  // valid only after jpeg_finish_compress.
  unsigned char* stream = nullptr;
  unsigned long length = 0;
  jpeg_mem_dest(&jpeg, &stream, &length);
  jpeg.image_width = width;
  jpeg.image_height = height;
  jpeg.input_components = 3;
  jpeg.in_color_space = JCS_RGB;
  // Reads the input colour space, so that must be set by now. It also resets the quality, which
  // therefore follows.
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, QUALITY, TRUE);

  jpeg_start_compress(&jpeg, TRUE);
  for (int y = 0; y < height; ++y) {
    JSAMPROW row = &pixels[3 * width * y];
    jpeg_write_scanlines(&jpeg, &row, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);

  vl::Bytes bytes = vl::to_bytes({stream, length});
  std::free(stream);
  return bytes;
}

}  // namespace

// Never wider than the clip. The height is rounded down but stays at least 1: a 1920 x 1080 clip
// at width 640 gives 360 rows.
vl::Bytes preview_jpeg(const Clip& clip, int width) {
  width = std::min(width, clip.width);
  const int height = std::max(width * clip.height / clip.width, 1);
  return compress(log_pixels(scene_picture(clip.scene, width, height, 0), clip.type), width, height);
}

}  // namespace camera
