// An 8-bit picture, kept in memory as the 24-bit BMP file that it will become.
#pragma once

#include "base/file.h"

namespace vl {

class BmpPicture {
 public:
  // Keeps the memory of the picture before. The pixels are unset until their rows are written.
  void resize(std::size_t width, std::size_t height);

  std::size_t width() const { return width_; }
  std::size_t height() const { return height_; }
  // Row `y` from the top: three bytes a pixel, in the order blue, green, red.
  MutableBytes row(std::size_t y);

  // Replaces an existing file.
  void write(const Path& path) const { write_file(path, file_); }

 private:
  std::size_t stride() const { return (3 * width_ + 3) / 4 * 4; }

  std::size_t width_ = 0, height_ = 0;
  Bytes file_;
};

// A picture replaces whatever has its name, which must never be the footage that it shows.
void refuse_picture_over_clip(const Path& picture, const Path& clip);

}  // namespace vl
