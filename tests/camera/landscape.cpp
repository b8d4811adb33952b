/*
 * Computes, one photosite at a time, a painted lake view with a colour chart. The constructor sets
 * the palette, the time and, for each x, a Column with the heights of ridges, trees and shore.
 * colour_at() compares v with these and blends the layers that show, and water() calls backdrop()
 * again for its reflection. Heights v run down from 0 to 1 and u runs from 0 to 16/9, so on a 16:9
 * frame both share one unit. coverage() softens the edges, and the chart comes last, over the
 * texture.
 */
#include "camera/landscape.h"

#include <algorithm>
#include <cmath>

namespace camera {

struct Palette {
  Rgb zenith, mid_sky, horizon, glow, cloud, rock, forest, water, sand, daylight;
  // The sun's place is in the units of u and v. The last is the peak of its bloom, 6.4 in three
  // palettes and 0.15 in the fourth, so light may go far above 1.
  float sun_u, sun_v, sunlight;
};

namespace {

constexpr float ASPECT = 16.0f / 9;
constexpr float WATERLINE = 0.62f;
constexpr float SUN_RADIUS = 0.024f;

constexpr std::size_t CHART_COLUMNS = 6, CHART_ROWS = 3;
constexpr float CHART_LEFT = 0.735f, CHART_TOP = 0.745f;  // as fractions of the frame
constexpr float CHART_PITCH_X = 0.032f, CHART_PITCH_Y = 0.057f;

// In the order of Light.
constexpr Palette PALETTES[] = {{.zenith = {0.035f, 0.06f, 0.2f},
                                 .mid_sky = {0.3f, 0.17f, 0.29f},
                                 .horizon = {1.0f, 0.42f, 0.14f},
                                 .glow = {1.3f, 0.6f, 0.17f},
                                 .cloud = {0.85f, 0.33f, 0.24f},
                                 .rock = {0.04f, 0.033f, 0.085f},
                                 .forest = {0.009f, 0.014f, 0.02f},
                                 .water = {0.008f, 0.018f, 0.04f},
                                 .sand = {0.13f, 0.075f, 0.05f},
                                 .daylight = {0.85f, 0.68f, 0.55f},
                                 .sun_u = 1.16f,
                                 .sun_v = 0.33f,
                                 .sunlight = 6.4f},
                                {.zenith = {0.05f, 0.16f, 0.52f},
                                 .mid_sky = {0.16f, 0.36f, 0.72f},
                                 .horizon = {0.52f, 0.68f, 0.84f},
                                 .glow = {0.8f, 0.75f, 0.6f},
                                 .cloud = {0.95f, 0.95f, 0.97f},
                                 .rock = {0.045f, 0.1f, 0.12f},
                                 .forest = {0.016f, 0.055f, 0.018f},
                                 .water = {0.008f, 0.07f, 0.085f},
                                 .sand = {0.4f, 0.29f, 0.18f},
                                 .daylight = {1, 1, 1},
                                 .sun_u = 1.48f,
                                 .sun_v = 0.13f,
                                 .sunlight = 6.4f},
                                {.zenith = {0.1f, 0.26f, 0.38f},
                                 .mid_sky = {0.38f, 0.5f, 0.48f},
                                 .horizon = {0.95f, 0.72f, 0.42f},
                                 .glow = {1.0f, 0.78f, 0.4f},
                                 .cloud = {0.92f, 0.76f, 0.62f},
                                 .rock = {0.035f, 0.085f, 0.095f},
                                 .forest = {0.012f, 0.035f, 0.028f},
                                 .water = {0.014f, 0.045f, 0.05f},
                                 .sand = {0.24f, 0.17f, 0.1f},
                                 .daylight = {0.95f, 0.88f, 0.74f},
                                 .sun_u = 0.92f,
                                 .sun_v = 0.27f,
                                 .sunlight = 6.4f},
                                {.zenith = {0.004f, 0.008f, 0.03f},
                                 .mid_sky = {0.014f, 0.028f, 0.085f},
                                 .horizon = {0.085f, 0.085f, 0.19f},
                                 .glow = {0.12f, 0.16f, 0.25f},
                                 .cloud = {0.07f, 0.085f, 0.15f},
                                 .rock = {0.006f, 0.01f, 0.028f},
                                 .forest = {0.003f, 0.005f, 0.009f},
                                 .water = {0.002f, 0.005f, 0.012f},
                                 .sand = {0.022f, 0.025f, 0.036f},
                                 .daylight = {0.55f, 0.42f, 0.3f},
                                 .sun_u = 1.25f,
                                 .sun_v = 0.19f,
                                 .sunlight = 0.15f}};

Rgb operator+(Rgb a, Rgb b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Rgb operator*(Rgb a, Rgb b) { return {a[0] * b[0], a[1] * b[1], a[2] * b[2]}; }
Rgb operator*(Rgb a, float gain) { return {a[0] * gain, a[1] * gain, a[2] * gain}; }
Rgb mix(Rgb from, Rgb to, float share) { return from * (1 - share) + to * share; }

float unit(float value) { return std::min(std::max(value, 0.0f), 1.0f); }

// Eases from 0 at `from` to 1 at `to`.
float ramp(float value, float from, float to) {
  // The curve is flat at both ends: a share of 0.25 gives 0.15625. `from` and `to` must differ.
  const float share = unit((value - from) * (1 / (to - from)));
  return share * share * (3 - 2 * share);
}

std::vector<Patch> lay_out_chart() {
  std::vector<Patch> patches = {
      {"dark skin", {0.17f, 0.085f, 0.055f}}, {"light skin", {0.55f, 0.31f, 0.22f}},
      {"sky", {0.11f, 0.2f, 0.34f}},          {"foliage", {0.1f, 0.15f, 0.05f}},
      {"lavender", {0.23f, 0.22f, 0.44f}},    {"orange", {0.69f, 0.21f, 0.03f}},
      {"blue", {0.03f, 0.05f, 0.3f}},         {"green", {0.06f, 0.3f, 0.07f}},
      {"red", {0.43f, 0.035f, 0.04f}},        {"yellow", {0.82f, 0.58f, 0.03f}},
      {"magenta", {0.5f, 0.09f, 0.3f}},       {"cyan", {0.02f, 0.24f, 0.37f}},
      {"white", {0.9f, 0.9f, 0.9f}},          {"light grey", {0.58f, 0.58f, 0.58f}},
      {"grey", {0.36f, 0.36f, 0.36f}},        {"middle grey", {0.18f, 0.18f, 0.18f}},
      {"dark grey", {0.09f, 0.09f, 0.09f}},   {"black", {0.03f, 0.03f, 0.03f}}};
  for (std::size_t i = 0; i < patches.size(); ++i) {
    // Patch 8 is in column 2 of row 1, so its centre is at 0.815, 0.8305.
    patches[i].x = CHART_LEFT + (static_cast<float>(i % CHART_COLUMNS) + 0.5f) * CHART_PITCH_X;
    patches[i].y = CHART_TOP + (static_cast<float>(i / CHART_COLUMNS) + 0.5f) * CHART_PITCH_Y;
  }
  return patches;
}

}  // namespace

const std::vector<Patch>& chart_patches() {
  static const std::vector<Patch> patches = lay_out_chart();
  return patches;
}

Landscape::Landscape(const Scene& scene, std::size_t width, std::size_t height, std::size_t frame)
    : scene_(scene),
      palette_(PALETTES[static_cast<std::size_t>(scene.light)]),
      time_(static_cast<float>(frame) * scene.motion),
      pixel_(1 / static_cast<float>(height)),
      coarse_(scene.seed, 64),
      fine_(scene.seed + 1, 2) {
  for (std::size_t x = 0; x < width; ++x) {
    // Sampled at the photosite's centre. The outlines depend on x alone, so they are worked out
    // here once and not for each photosite.
    columns_.push_back(column_at((static_cast<float>(x) + 0.5f) / static_cast<float>(width) * ASPECT));
  }
}

Rgb Landscape::colour_at(std::size_t x, std::size_t y) const {
  const Column& column = columns_[x];
  const float v = (static_cast<float>(y) + 0.5f) * pixel_;
  const float land = coverage(v - column.shore);

  Rgb colour{};
  // Work that the land would hide completely is skipped; at a share of 1 the black start is
  // discarded.
  if (land < 1) colour = v < WATERLINE ? backdrop(column, v) : water(column, v);
  if (land > 0) colour = mix(colour, shore(column, v), land);

  // The fine detail is tied to the photosites, so that a small frame has as much of it as a large one.
  const float roughness = v < column.ridges[0] ? 0.001f : 0.007f + 0.06f * land;
  const float detail = fine_.at(static_cast<float>(x) * 0.37f, static_cast<float>(y) * 0.37f);
  // The gain is kept from going below zero when the texture is strong. The chart is added
  // afterwards, so its patches stay flat.
  return with_chart(colour * std::max(1 + scene_.texture * roughness * detail, 0.0f), column.u, v);
}

// An edge fades over two pixels: a depth of 0 gives 0.5, one pixel inside gives 1 and one outside
// gives 0.
float Landscape::coverage(float depth) const { return unit(0.5f + depth / (2 * pixel_)); }

Landscape::Column Landscape::column_at(float u) const {
  Column column{.u = u, .trees = tree_line(u)};
  // The mountains part towards a valley, which keeps the sun clear.
  const float valley = 0.35f + 0.65f * ramp(std::abs(u - palette_.sun_u), 0.05f, 0.7f);
  for (std::size_t i = 0; i < RIDGES; ++i) {
    const auto nearness = static_cast<float>(i);
    // Folding the noise at zero turns its crossings into sharp summits. As v grows downwards, the
    // peaks are subtracted below; index 0 is the farthest ridge and rises highest.
    const float peaks = 1 - 1.5f * std::abs(coarse_.at(u * (110 + 20 * nearness), 37 + 71 * nearness));
    const float crags = coarse_.at(u * 900, 53 * nearness);
    column.ridges[i] =
        0.49f + 0.052f * nearness - (0.19f - 0.04f * nearness) * valley * peaks + 0.009f * crags;
  }
  // Apart from the noise, the bank climbs from 0.99 on the left to 0.83 on the right, where the
  // chart stands.
  column.shore = 0.99f - 0.16f * ramp(u, 0.35f, 1.7f) + 0.022f * coarse_.at(u * 260, 200);
  return column;
}

// Pines stand along the far bank, taller towards the sides. Each is a stack of tiers.
float Landscape::tree_line(float u) const {
  constexpr float SPACING = 0.011f;
  const float stature = 0.016f + 0.085f * ramp(std::abs(u - 1), 0.4f, 1.05f);
  const int nearest = static_cast<int>(u / SPACING);
  float tallest = 0.2f * stature;
  // A trunk outside these seven slots is at least 0.033 away, as long as uniform() stays within 0
  // to 1. The drop there is over 0.148, beyond the 0.101 that the stature can reach.
  for (int tree = nearest - 3; tree <= nearest + 3; ++tree) {
    // The random values hang on the tree's own number, so neighbouring columns draw the same tree.
    // Numbers below zero wrap to large ones.
    const auto id = static_cast<std::uint32_t>(tree);
    const float trunk = (static_cast<float>(tree) + uniform(hash(id, 0, scene_.seed))) * SPACING;
    const float drop = 4.5f * std::abs(u - trunk);
    // Wins back 0.6 of the drop within each 0.008 of it and loses that at once at the next tier,
    // which leaves a saw-toothed outline.
    const float tiers = 0.6f * std::fmod(drop, 0.008f);
    tallest = std::max(tallest, stature * (0.45f + 0.55f * uniform(hash(id, 1, scene_.seed))) - drop + tiers);
  }
  return WATERLINE - tallest;
}

Rgb Landscape::sky(float u, float v) const {
  Rgb colour = mix(mix(palette_.zenith, palette_.mid_sky, ramp(v, -0.08f, 0.33f)), palette_.horizon,
                   ramp(v, 0.2f, 0.54f));
  // Clouds flatten towards the horizon.
  const float distance = 1 / (0.8f - std::min(v, 0.6f));
  // The distance is 1.25 at v 0 and stays at 5 from v 0.6 down, so its divisor cannot reach zero.
  // Time shifts the pattern sideways.
  const float vapour = coarse_.at((u - 0.9f) * 75 * distance + 0.12f * time_, 230 * distance);
  colour = mix(colour, palette_.cloud, 0.75f * ramp(vapour, 0.04f, 0.6f) * ramp(v, -0.12f, 0.2f));

  const float du = u - palette_.sun_u, dv = v - palette_.sun_v, squared = du * du + dv * dv;
  colour = colour + palette_.glow * (0.9f / (1 + 110 * squared));
  // The sun blooms widely. At a hard clipped edge the wavelet would ring beyond the codestream's range.
  const float bloom = palette_.sunlight / ((1 + 220 * squared) * (1 + 220 * squared));
  // Near the rim this is close to the radius less the distance, without a square root.
  const float disc = coverage((SUN_RADIUS * SUN_RADIUS - squared) / (2 * SUN_RADIUS));
  return colour + Rgb{1, 0.86f, 0.66f} * bloom + Rgb{1, 1, 1} * (0.7f * disc);
}

Rgb Landscape::ridge(const Column& column, std::size_t index, float v) const {
  constexpr float HAZE[RIDGES] = {0.4f, 0.17f, 0.04f};
  const float depth = v - column.ridges[index];
  const float gullies = coarse_.at(column.u * 620 + depth * 330, v * 420 + 90 * static_cast<float>(index));
  const Rgb air = mix(palette_.mid_sky, palette_.horizon, 0.3f);
  const Rgb face = mix(palette_.rock, air, HAZE[index]) * (1 + 0.3f * gullies);
  // The foot of a ridge sinks into the same air, up to a share of 0.3 from 0.2 below the crest.
  return mix(face, air, 0.3f * ramp(depth, 0, 0.2f));
}

// Everything beyond the water, painted from the nearest layer that hides what is behind it.
Rgb Landscape::backdrop(const Column& column, float v) const {
  const float forest = coverage(v - column.trees);
  Rgb colour{};
  if (forest < 1) {
    // Searches from the nearest ridge back to one that covers fully, then adds the partly covering
    // ones in front. If ridge 1 covers and ridge 2 half covers, it starts with ridge 1 and mixes
    // in ridge 2 at 0.5. Layer 0 means that no ridge hides the sky.
    std::size_t layer = RIDGES;
    while (layer > 0 && coverage(v - column.ridges[layer - 1]) < 1) --layer;
    colour = layer == 0 ? sky(column.u, v) : ridge(column, layer - 1, v);
    for (; layer < RIDGES; ++layer) {
      const float share = coverage(v - column.ridges[layer]);
      if (share > 0) colour = mix(colour, ridge(column, layer, v), share);
    }
  }
  if (forest > 0) {
    colour = mix(colour, palette_.forest * (1 + 0.8f * coarse_.at(column.u * 5200, v * 3100)), forest);
  }
  // Added here and not in colour_at(), so the balloon can show in the water as well.
  return with_balloon(colour, column.u, v);
}

Rgb Landscape::with_balloon(Rgb behind, float u, float v) const {
  constexpr float RADIUS = 0.085f;
  constexpr Rgb GORES[] = {
      {0.62f, 0.04f, 0.03f}, {0.9f, 0.5f, 0.04f}, {0.85f, 0.8f, 0.68f}, {0.02f, 0.25f, 0.33f}};
  constexpr Rgb WICKER = {0.09f, 0.04f, 0.015f};
  // It drifts to and fro. From here on lengths are in radii, from the centre of the envelope.
  const float swing = std::abs(time_ / 240 - 2 * static_cast<float>(static_cast<int>(time_ / 480)) - 1);
  // The swing goes from 1 to 0 and back over 480 units of time, which moves the centre between
  // 0.44, 0.21 and 0.74, 0.15.
  const float x = (u - 0.74f + 0.3f * swing) / RADIUS, y = (v - 0.15f - 0.06f * swing) / RADIUS;
  if (std::abs(x) > 1.1f || y < -1.1f || y > 1.9f) return behind;

  // The smaller distance to a side is the depth inside a box; RADIUS turns it back into the units
  // that coverage() takes.
  const float basket = coverage(RADIUS * std::min(0.13f - std::abs(x), 0.1f - std::abs(y - 1.72f)));
  // The ropes lean in from 0.19 at their top to about 0.11 at the basket.
  const float rope_gap = std::abs(std::abs(x) - 0.19f + 0.3f * (y - 1.38f));
  const float ropes = y > 1.38f && y < 1.65f ? coverage(RADIUS * (0.004f - rope_gap)) : 0;
  const Rgb colour = mix(behind, WICKER * palette_.daylight, std::max(basket, ropes));

  // A circle above and a cone below meet at y 0.55, where both have a half-width of about 0.835.
  // The lower limit avoids a division by zero at the crown.
  const float half_width = y < 0.55f ? std::sqrt(std::max(1 - y * y, 1e-6f)) : 0.835f - 0.75f * (y - 0.55f);
  const float depth =
      y < 0.55f ? 1 - std::hypot(x, y) : std::min(0.8f * (half_width - std::abs(x)), 1.4f - y);
  const float across = std::clamp(x / half_width, -1.0f, 1.0f);
  // Follows the angle around the envelope, so the gores narrow towards its sides. Adding 8 keeps
  // the range at about 2 to 14, positive for the cast to an index.
  const float gore = std::asin(across) * 3.8f + 8;
  const float bulge = std::sin(3.1416f * (gore - std::floor(gore)));
  const float shade = (0.72f + 0.3f * across - 0.16f * y) * (0.8f + 0.2f * bulge);
  const Rgb cloth = GORES[static_cast<std::size_t>(gore) % std::size(GORES)] * palette_.daylight * shade;
  return mix(colour, cloth, coverage(RADIUS * depth));
}

Rgb Landscape::water(const Column& column, float v) const {
  constexpr float BRIGHTEST_GLINT = 3;
  const float near = v - WATERLINE;
  // About 14 at the far bank and 2.2 at the bottom of the frame, so the ripples are finest far
  // away.
  const float distance = 1 / (near + 0.07f);
  const float ripple = coarse_.at((column.u - 0.9f) * 55 * distance, 420 * distance + 0.8f * time_);
  Rgb mirrored = backdrop(column, WATERLINE - near * (1 + 0.2f * ripple));
  // Caps the mirrored sun, whose bloom alone can reach 6.4 at its centre.
  for (float& light : mirrored) light = std::min(light, BRIGHTEST_GLINT);
  // The reflection weakens towards the viewer, from 0.62 at the far bank to about a third at the
  // bottom.
  return palette_.water + mirrored * ((0.62f - 0.75f * near) * (1 + 0.2f * ripple));
}

// Sand, wet at the water's edge and mottled like skin.
Rgb Landscape::shore(const Column& column, float v) const {
  // The sand has 0.35 of its brightness at the water's edge and all of it from 0.035 further down.
  const float dry = 0.35f + 0.65f * ramp(v - column.shore, 0, 0.035f);
  const float drifts = coarse_.at(column.u * 330, v * 1500), pores = coarse_.at(column.u * 7000, v * 11000);
  return palette_.sand * (dry * (1 + 0.35f * drifts + 0.3f * pores));
}

Rgb Landscape::with_chart(Rgb behind, float u, float v) const {
  constexpr Rgb BOARD = {0.012f, 0.012f, 0.013f};
  constexpr float BORDER = 0.007f;
  constexpr float HALF_WIDTH = CHART_COLUMNS * CHART_PITCH_X * ASPECT / 2;
  constexpr float HALF_HEIGHT = CHART_ROWS * CHART_PITCH_Y / 2;
  const float right = u - CHART_LEFT * ASPECT, down = v - CHART_TOP;
  if (right < -2 * BORDER || down < -2 * BORDER) return behind;

  // Counts inwards from the nearer side, so one expression serves both legs.
  const float side = HALF_WIDTH - std::abs(right - HALF_WIDTH);
  // Positive on the board, and above BORDER within the patch grid.
  const float board = BORDER + std::min(side, HALF_HEIGHT - std::abs(down - HALF_HEIGHT));
  const float legs = std::min({0.003f - std::abs(side - 0.04f), down, 2 * HALF_HEIGHT + 0.05f - down});
  const Rgb colour = mix(behind, BOARD, coverage(std::max(board, legs)));
  // Past this point `right` and `down` are positive, as the casts to an index need.
  if (board <= BORDER) return colour;

  const auto column = std::min(static_cast<std::size_t>(right / (CHART_PITCH_X * ASPECT)), CHART_COLUMNS - 1);
  const auto row = std::min(static_cast<std::size_t>(down / CHART_PITCH_Y), CHART_ROWS - 1);
  const Patch& patch = chart_patches()[row * CHART_COLUMNS + column];
  // A patch's width is a fraction of the frame's, hence ASPECT. Between patches the depth is
  // negative and the board shows.
  const float depth = std::min(PATCH_WIDTH * ASPECT / 2 - std::abs(u - patch.x * ASPECT),
                               PATCH_HEIGHT / 2 - std::abs(v - patch.y));
  return mix(colour, patch.colour, coverage(depth));
}

}  // namespace camera
