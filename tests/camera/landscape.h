// Paints one frame of the scene, a point at a time.
#pragma once

#include "camera/scene.h"
#include "camera/texture.h"

namespace camera {

struct Palette;

// Inside, `u` runs across the picture from 0 to 16/9 and `v` down it from 0 to 1.
class Landscape {
 public:
  Landscape(const Scene& scene, std::size_t width, std::size_t height, std::size_t frame);

  Rgb colour_at(std::size_t x, std::size_t y) const;

 private:
  static constexpr std::size_t RIDGES = 3;

  // The outlines that cross one column of the picture, as heights `v`.
  struct Column {
    float u;
    std::array<float, RIDGES> ridges;  // farthest first
    float trees, shore;
  };

  Column column_at(float u) const;
  float tree_line(float u) const;

  Rgb sky(float u, float v) const;
  Rgb ridge(const Column& column, std::size_t index, float v) const;
  Rgb backdrop(const Column& column, float v) const;
  Rgb with_balloon(Rgb behind, float u, float v) const;
  Rgb water(const Column& column, float v) const;
  Rgb shore(const Column& column, float v) const;
  Rgb with_chart(Rgb behind, float u, float v) const;

  // How much of a pixel lies inside a shape whose edge is `depth` away.
  float coverage(float depth) const;

  Scene scene_;
  const Palette& palette_;
  float time_;   // in frames
  float pixel_;  // the height of one
  Texture coarse_, fine_;
  std::vector<Column> columns_;
};

}  // namespace camera
