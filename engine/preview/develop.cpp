#include "preview/develop.h"

#include "preview/picture_rows.h"

namespace vl {
namespace {

// One row of photosites, whose even and odd columns lie in two planes.
class MosaicRow {
 public:
  MosaicRow(const BayerPlanes& frame, std::size_t y)
      : columns_{frame.row(2 * (y % 2), y / 2).data(), frame.row(2 * (y % 2) + 1, y / 2).data()} {}

  std::int64_t operator[](std::size_t x) const { return columns_[x % 2][x / 2]; }

 private:
  std::array<const std::int32_t*, 2> columns_;
};

std::size_t channel_at(std::size_t x, std::size_t y) { return x % 2 + y % 2; }

// The photosite's own value for its channel, and the means of its neighbours for the other two. Neighbours
// beyond the frame are the nearest ones inside.
Rgb demosaic_anywhere(const BayerPlanes& frame, std::size_t x, std::size_t y) {
  const auto around = [](std::size_t at, std::size_t size) {
    return std::array{at - (at > 0), at, std::min(at + 1, size - 1)};
  };
  Rgb sums{}, counts{}, code;
  for (const std::size_t row : around(y, 2 * frame.height)) {
    for (const std::size_t column : around(x, 2 * frame.width)) {
      sums[channel_at(column, row)] += static_cast<double>(MosaicRow(frame, row)[column]);
      ++counts[channel_at(column, row)];
    }
  }
  for (std::size_t channel = 0; channel < 3; ++channel) code[channel] = sums[channel] / counts[channel];
  code[channel_at(x, y)] = static_cast<double>(MosaicRow(frame, y)[x]);
  return code;
}

// The same for a photosite that has all eight neighbours.
Rgb demosaic_inside(const std::array<MosaicRow, 3>& rows, std::size_t x, std::size_t y) {
  const auto& [above, here, below] = rows;
  const auto own = static_cast<double>(here[x]);
  const auto beside = static_cast<double>(here[x - 1] + here[x + 1]);
  const auto upright = static_cast<double>(above[x] + below[x]);
  const bool red_row = y % 2 == 0;
  if (channel_at(x, y) == 1) {
    return red_row ? Rgb{beside / 2, own, upright / 2} : Rgb{upright / 2, own, beside / 2};
  }
  const auto diagonal = static_cast<double>(above[x - 1] + above[x + 1] + below[x - 1] + below[x + 1]);
  const double green = (beside + upright) / 4;
  return red_row ? Rgb{own, green, diagonal / 4} : Rgb{diagonal / 4, green, own};
}

// The photosite under the centre of each of `count` pixels that span `size` photosites from `start`.
std::vector<std::size_t> sample_positions(std::size_t start, std::size_t size, std::size_t count) {
  const double step = static_cast<double>(size) / static_cast<double>(count);
  std::vector<std::size_t> positions(count);
  for (std::size_t i = 0; i < count; ++i) {
    positions[i] = start + static_cast<std::size_t>(step * (static_cast<double>(i) + 0.5));
  }
  return positions;
}

// The red, green and blue of one row of pixels, on their way from code values to light.
using ChannelRows = std::array<std::vector<double>, 3>;

void demosaic_row(const BayerPlanes& frame, std::span<const std::size_t> columns, std::size_t y,
                  ChannelRows& channels) {
  const bool inner_row = y > 0 && y + 1 < 2 * frame.height;
  const std::array rows = {MosaicRow(frame, y - inner_row), MosaicRow(frame, y),
                           MosaicRow(frame, y + inner_row)};
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const std::size_t x = columns[i];
    const bool inside = inner_row && x > 0 && x + 1 < 2 * frame.width;
    const auto [red, green, blue] = inside ? demosaic_inside(rows, x, y) : demosaic_anywhere(frame, x, y);
    channels[0][i] = red;
    channels[1][i] = green;
    channels[2][i] = blue;
  }
}

void encode_row(const ChannelRows& channels, const LogTable& curve, MutableBytes pixels) {
  for (std::size_t c = 0; c < 3; ++c) {
    const std::span<const double> lights = channels[c];
    for (std::size_t i = 0; i < lights.size(); ++i) pixels[3 * i + 2 - c] = curve.encode(lights[i]);
  }
}

}  // namespace

void render_crop_image(const BayerPlanes& frame, const CropWindow& window, const DevelopParams& params,
                       std::uint64_t out_width, BmpPicture& picture) {
  const std::size_t width = out_width == 0 ? window.width : std::min<std::size_t>(out_width, window.width);
  const std::size_t height = round_within(
      static_cast<double>(width * window.height) / static_cast<double>(window.width), 1, window.height);
  picture.resize(width, height);

  const auto columns = sample_positions(window.x, window.width, width);
  const auto rows = sample_positions(window.y, window.height, height);
  for_each_band(height, [&](std::size_t top, std::size_t bottom) {
    ChannelRows channels;
    channels.fill(std::vector<double>(width));
    for (std::size_t i = top; i < bottom; ++i) {
      demosaic_row(frame, columns, rows[i], channels);
      develop_light(params, {channels[0], channels[1], channels[2]});
      encode_row(channels, LogTable::of(params.log), picture.row(i));
    }
  });
}

}  // namespace vl
