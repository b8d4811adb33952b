// preview ORIGINAL COMPRESSED [options]: one pair of developed pictures.
// previewd: the same for every line of standard input.
#include "cli/commands.h"
#include "cli/daemon.h"
#include "cli/output.h"
#include "cli/requests.h"

namespace vl {
namespace {

std::string preview_lines(const Args& args, PreviewCache& cache) {
  const auto [original, copy] = render_preview(read_preview_request(args), cache);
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
    if (const auto request = parse_preview_line(*line)) {
      print_line(answer(request->id, request->args, cache));
    }
  }
  return 0;
}

}  // namespace vl
