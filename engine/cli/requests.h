// What a client may ask of preview, previewd and player. A request line holds its fields between tabs.
#pragma once

#include "cli/args.h"
#include "preview/player.h"
#include "preview/renderer.h"

namespace vl {

// From the arguments of `preview`, of which there are at least three.
PreviewRequest read_preview_request(const Args& args);

struct PreviewLine {
  std::string id;
  Args args;
};

// An id, then the arguments of `preview`. Nothing for a line with too few fields.
std::optional<PreviewLine> parse_preview_line(std::string_view line);

// The frame, the picture's path, its width, the stops, and optionally temperature and tint. Nothing for a
// line with too few fields.
std::optional<PlayerRequest> parse_player_line(std::string_view line);

}  // namespace vl
