// Makes a new frame codestream by way of the picture: decode, remap the levels, resample, encode, check.
// Without a grid this is the pixel-domain form of a change of file type.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "planes/remap.h"
#include "resize/frame_encoder.h"
#include "resize/resize_grid.h"
#include "resize/stage_times.h"

namespace vl {

struct ResizeSettings {
  std::optional<ResizeGrid> grid;
  std::shared_ptr<const RemapTables> remap;
  std::string weights;          // as --weights gave it; empty keeps the source's table
  StageTimes* times = nullptr;  // gathers where the time goes
};

// Streams a frame's rows through all the stages. Keep one for each thread: its tables and buffers serve frame
// after frame, also after a failure.
class FrameResizer {
 public:
  explicit FrameResizer(ResizeSettings settings);
  FrameResizer(FrameResizer&&) noexcept;
  ~FrameResizer();

  // Replaces the content of `out`. With `check`, the result is decoded again.
  void resize_frame(ByteView codestream, QuantPair pair, bool check, Bytes& out);

  // Stops before quantising, so that assemble_codestream can try many settings.
  ResizedBands resize_frame_to_bands(ByteView codestream);

 private:
  class Stages;
  std::unique_ptr<Stages> stages_;
};

// For a single frame.
Bytes resize_frame(ByteView codestream, const ResizeSettings& settings, QuantPair pair, bool check = false);
ResizedBands resize_frame_to_bands(ByteView codestream, const ResizeSettings& settings);

}  // namespace vl
