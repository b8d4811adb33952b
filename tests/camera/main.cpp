// velmora-camera: records a synthetic clip, for trying the application and for measuring the engine.
#include <cmath>
#include <cstdio>
#include <map>

#include "camera/clip.h"
#include "cli/args.h"

namespace camera {
namespace {

// Printed to standard output for --help, and thrown as the error's text when the first argument is
// missing or is an option.
constexpr const char* USAGE = R"(velmora-camera CLIP.NEV|CLIP.R3D [options]
  --width N --height N    the picture (1920 x 1080); the camera's 6K is 6048 x 3402
  --margin N              around the picture in the coded frame (0)
  --frames N              the clip's length (24)
  --distinct N            film only N frames, and play them back and forth
  --fps N                 23.976, 25 (the default), 29.97, 50, 59.94 and so on
  --rate high|normal      the camera's bit rate (high)
  --light sunset|noon|morning|night
  --seed N                another landscape
  --texture X --noise X --motion X    their strength (1)
  --help                  this list)";

// Gives `usual` when the option is absent. A word outside the table throws here, before `at`
// could, so that the message names the option.
template <typename T>
T choice(const vl::Args& args, std::string_view name, const std::map<std::string, T>& choices, T usual) {
  const auto word = args.option_value(name);
  if (word && !choices.contains(*word)) throw vl::Error::format("Unknown value of {}", name);
  return word ? choices.at(*word) : usual;
}

// A rate with a fraction is one of television's: 1000/1001 of the whole number above it.
FrameRate frame_rate(double fps) {
  // 23.976 rounds up to 24 and gives 24000/1001, while 25 equals its own ceiling and gives 25/1.
  // The digits after the point are not kept: 23.98 gives 24000/1001 as well.
  const std::uint32_t whole = std::ceil(fps);
  return fps == whole ? FrameRate{whole, 1} : FrameRate{whole * 1000, 1001};
}

Clip clip_of(const vl::Args& args) {
  const auto size = [&](std::string_view name, int usual) -> int {
    // The 16-bit type keeps each of these numbers within 0 to 65535, so no negative one reaches
    // the clip's `int` fields.
    return args.number<std::uint16_t>(name).value_or(usual);
  };
  const auto strength = [&](std::string_view name) { return args.number<float>(name).value_or(1); };
  const auto extension = std::filesystem::path(args[0]).extension();
  const double fps = args.number<double>("--fps").value_or(25);
  // Written as a negation because a NaN fails both comparisons and so is refused too. The upper
  // bound also keeps the products in frame_rate well within 32 bits.
  if (!(fps >= 1 && fps <= 1000)) throw vl::Error("--fps must be 1..1000");

  // Any other extension, or none, makes the type NRaw. The one --margin value serves both
  // directions.
  const Clip clip{.type = extension == ".R3D" || extension == ".r3d" ? FileType::R3d : FileType::NRaw,
                  .width = size("--width", 1920),
                  .height = size("--height", 1080),
                  .margin_x = size("--margin", 0),
                  .margin_y = size("--margin", 0),
                  .frames = size("--frames", 24),
                  .distinct_frames = size("--distinct", 0),
                  .rate = frame_rate(fps),
                  .bit_rate = choice(args, "--rate", {{"high", BitRate::High}, {"normal", BitRate::Normal}},
                                     BitRate::High),
                  .scene = {.light = choice(args, "--light",
                                            {{"sunset", Light::Sunset},
                                             {"noon", Light::Noon},
                                             {"morning", Light::Morning},
                                             {"night", Light::Night}},
                                            Light::Sunset),
                            .seed = args.number<std::uint32_t>("--seed").value_or(0),
                            .texture = strength("--texture"),
                            .noise = strength("--noise"),
                            .motion = strength("--motion")}};
  // film_scene splits the picture into planes of half its width and height, so an odd size would
  // leave photosites without a place.
  if (clip.frames == 0 || clip.width < 64 || clip.height < 16 || clip.width % 2 != 0 ||
      clip.height % 2 != 0) {
    throw vl::Error("A clip needs a frame, and an even size of at least 64 x 16");
  }
  return clip;
}

}  // namespace
}  // namespace camera

int main(int argc, char** argv) {
  try {
    const vl::Args args({argv + 1, argv + argc});
    // Comes before the check for a clip's name, so that --help works alone.
    if (args.has_flag("--help") || args.has_flag("-h")) {
      fmt::print("{}\n", camera::USAGE);
      return 0;
    }
    if (args.size() == 0 || args[0].starts_with('-')) throw vl::Error(camera::USAGE);
    // The options are parsed before write_clip is entered, so a bad one throws before any writing
    // starts.
    camera::write_clip(args[0], camera::clip_of(args));
    return 0;
  } catch (const std::exception& failure) {
    fmt::print(stderr, "{}\n", vl::error_text(failure));
    return 1;
  }
}
