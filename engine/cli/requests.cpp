/*
 * Turns command arguments and tab-separated lines into requests. A preview line is rebuilt as an
 * argument list, so the daemon and the one-shot command share read_preview_request; a player line
 * is read by field position instead.
 */
#include "cli/requests.h"

namespace vl {
namespace {

// Overrides `side`'s view with the options that end in `suffix`.
void read_view(const Args& args, const std::string& suffix, PreviewSide& side) {
  const auto read = [&](double& value, const std::string& option, std::size_t nth = 1) {
    value = args.valid_number<double>(option + suffix, nth).value_or(value);
  };
  read(side.crop.centre_x, "--crop", 1);
  read(side.crop.centre_y, "--crop", 2);
  read(side.crop.width, "--crop", 3);
  read(side.crop.aspect, "--aspect");
  read(side.exposure.stops, "--stops");
  read(side.exposure.temperature, "--temp");
  read(side.exposure.tint, "--tint");
}

void read_files(const Args& args, const std::string& clip, const std::string& suffix, PreviewSide& side) {
  const auto picture = args.option_value("--out" + suffix);
  if (!picture) throw Error::format("--out{} needed", suffix);
  side.clip = clip;
  side.frame = args.valid_number<std::uint64_t>("--frame" + suffix);
  side.picture = *picture;
}

}  // namespace

PreviewRequest read_preview_request(const Args& args) {
  PreviewRequest request;
  request.at = args.valid_number<double>("--at").value_or(request.at);
  request.out_width = args.valid_number<std::uint64_t>("--out-width").value_or(0);
  request.denoise_radius = args.valid_number<std::uint64_t>("--denoise").value_or(0);
  auto& [original, copy] = request.sides;
  read_view(args, "", original);
  // Copied before the "-b" options are read, so the second side inherits the first one's view:
  // with --stops 1 --tint-b 5 it has 1 stop and a tint of 5.
  copy = original;
  read_view(args, "-b", copy);
  // Files take "-a" here, although the same side's view options have no suffix.
  read_files(args, args[1], "-a", original);
  read_files(args, args[2], "-b", copy);
  return request;
}

std::optional<PreviewLine> parse_preview_line(std::string_view line) {
  const auto fields = split(line, '\t');
  if (fields.size() < 3) return std::nullopt;
  std::vector<std::string> arguments(fields.begin(), fields.end());
  // The id gives up its place to the command name, which leaves the two clips at args[1] and
  // args[2].
  arguments[0] = "preview";
  return PreviewLine{std::string(fields[0]), Args(std::move(arguments))};
}

std::optional<PlayerRequest> parse_player_line(std::string_view line) {
  std::vector<std::string_view> fields = split(line, '\t');
  if (fields.size() < 4) return std::nullopt;
  // Makes fields 4 and 5 indexable when temperature and tint are left out, and drops anything
  // after the sixth field.
  fields.resize(6);
  PlayerRequest request;
  const auto read = [&]<typename T>(T& value, std::size_t field) {
    // A field that does not parse leaves the default.
    value = parse_number<T>(fields[field]).value_or(value);
  };
  read(request.frame, 0);
  request.picture = fields[1];
  read(request.width, 2);
  read(request.exposure.stops, 3);
  read(request.exposure.temperature, 4);
  read(request.exposure.tint, 5);
  return request;
}

}  // namespace vl
