/*
 * Builds a BMP file in one buffer: resize() lays out the header, callers fill the pixels through
 * row(), and write() saves the buffer as it stands.
 */
#include "preview/bmp.h"

#include <algorithm>

#include "base/error.h"

namespace vl {
namespace {

constexpr std::size_t HEADER_SIZE = 54;
constexpr std::size_t INFO_HEADER_SIZE = 40;
constexpr std::size_t ONE_PLANE_OF_24_BITS = 1 | 24 << 16;
constexpr std::size_t PIXELS_PER_METRE = 2835;

}  // namespace

void BmpPicture::resize(std::size_t width, std::size_t height) {
  width_ = width;
  height_ = height;
  const std::size_t pixel_bytes = stride() * height;
  file_.resize(HEADER_SIZE + pixel_bytes);

  std::uint8_t* out = file_.data();
  const auto put = [&](std::initializer_list<std::size_t> fields) {
    for (const std::size_t field : fields) {
      store_le(out, static_cast<std::uint32_t>(field));
      out += 4;
    }
  };
  *out++ = 'B';
  *out++ = 'M';
  put({file_.size(), /*reserved*/ 0, HEADER_SIZE});
  put({INFO_HEADER_SIZE, width, height, ONE_PLANE_OF_24_BITS, /*compression*/ 0, pixel_bytes});
  put({PIXELS_PER_METRE, PIXELS_PER_METRE, /*colours used*/ 0, /*important colours*/ 0});

  // Rows are padded to a multiple of four bytes, so 5 pixels take 16 bytes, not 15. The reused
  // buffer may hold old pixels there.
  for (std::size_t y = 0; y < height; ++y) std::fill_n(row(y).data() + 3 * width, stride() - 3 * width, 0);
}

MutableBytes BmpPicture::row(std::size_t y) {
  // A positive height in the header means that rows are stored from the bottom up, so row 0 comes
  // last.
  return MutableBytes(file_).subspan(HEADER_SIZE + (height_ - 1 - y) * stride(), 3 * width_);
}

void refuse_picture_over_clip(const Path& picture, const Path& clip) {
  if (same_file(picture, clip)) throw Error("The picture would replace the clip");
}

}  // namespace vl
