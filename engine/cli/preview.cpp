// preview ORIGINAL COMPRESSED [options]: one pair of developed pictures.
// previewd: the same for every line of standard input, which holds an id and those arguments between tabs.
#include "cli/commands.h"
#include "cli/daemon.h"
#include "cli/output.h"
#include "preview/renderer.h"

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

PreviewRequest read_request(const Args& args) {
  PreviewRequest request;
  request.at = args.valid_number<double>("--at").value_or(request.at);
  request.out_width = args.valid_number<std::uint64_t>("--out-width").value_or(0);
  request.denoise_radius = args.valid_number<std::uint64_t>("--denoise").value_or(0);
  auto& [original, copy] = request.sides;
  read_view(args, "", original);
  copy = original;
  read_view(args, "-b", copy);
  read_files(args, args[1], "-a", original);
  read_files(args, args[2], "-b", copy);
  return request;
}

std::string preview_lines(const Args& args, PreviewCache& cache) {
  const auto [original, copy] = render_preview(read_request(args), cache);
  return original + '\n' + copy;
}

// Always ends with the line that tells the client that request `id` is done.
std::string answer(std::string_view id, const Args& args, PreviewCache& cache) try {
  return fmt::format("{}\n{{\"done\":{}}}", preview_lines(args, cache), id);
} catch (const std::exception& failure) {
  return fmt::format(R"({{"done":{},"error":{}}})", id, answer_error_json(failure));
}

}  // namespace

int run_preview(const Args& args) {
  PreviewCache cache;
  print_line(preview_lines(args, cache));
  return 0;
}

int run_previewd(const Args&) {
  start_parent_watchdog();
  PreviewCache cache;
  while (const auto line = read_request_line()) {
    const auto fields = split(*line, '\t');
    if (fields.size() < 3) continue;
    std::vector<std::string> arguments(fields.begin(), fields.end());
    arguments[0] = "preview";
    print_line(answer(fields[0], Args(std::move(arguments)), cache));
  }
  return 0;
}

}  // namespace vl
