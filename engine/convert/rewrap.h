// Copies a clip without touching its frames, giving it the labels, tags and calibration of a file type.
#pragma once

#include <optional>
#include <string>

#include "base/file.h"
#include "movie/atom.h"

namespace vl {

// Returns the status, a JSON object that also replaces the report file. A failed copy is deleted and a
// cancelled one is kept as OUTPUT.incomplete; a good one stays even when the report fails.
std::string rewrap_clip(const Path& source, const Path& output, FourCC codec,
                        const std::optional<Path>& report);

}  // namespace vl
