// Converts a whole clip into a new file, and reports on it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "codec/quant_setting.h"
#include "movie/summary.h"
#include "planes/remap.h"

namespace vl {

struct ConvertOptions {
  QuantSetting quant;
  std::string weights;
  std::optional<FrameSize> resize;           // of the active picture
  std::optional<FourCC> codec;               // to label the output with
  std::optional<std::string> tags;           // "r3d" or "nev": whose tags and calibration the output gets
  std::shared_ptr<const RemapTables> remap;  // in place of the level change that `codec` calls for

  std::size_t threads = 1;
  // How many frames may be waiting or being written, besides those that the threads are working on.
  std::size_t frames_in_flight = 4;
  std::uint64_t verify_interval = 1;  // one precinct in so many is decoded again
  bool gpu = false;

  std::optional<Path> report;
  // The clip that an R3D NE output is named after inside, when that is not the source itself.
  std::optional<Path> reported_source;
  // Only for the status.
  std::string verify_mode = "full";
  std::optional<std::string> fidelity_json;

  // Gets a JSON object every 30 frames and after the last.
  std::function<void(const std::string&)> progress = [](const std::string&) {};
};

// Returns the status, a JSON object that also goes into the report file. After a failure no file has the
// output's name, unless only the report failed; what was written is kept as OUTPUT.incomplete, except on a
// full disk.
std::string convert_clip(const Path& source, const Path& output, const ConvertOptions& options);

}  // namespace vl
