// Writes a converted movie front to back: new frames in place of the old, every other byte as it was.
#pragma once

#include "base/stopwatch.h"
#include "convert/convert.h"
#include "convert/output_file.h"
#include "convert/source_clip.h"
#include "movie/header_edits.h"

namespace vl {

// A conversion that has passed every check that needs no frame.
struct ConvertJob {
  // Its moov is already the output's, but for the sample sizes and the chunk offsets.
  SourceClip source;
  ConvertOptions options;
  std::optional<SizeChange> size_change;
  std::optional<FourCC> calibration;  // the codec whose calibration records the frames get
  std::vector<Chunk> chunks;          // of all tracks, in file order; inside the one mdat, and apart
};

// Leaves the output complete and on disk.
void transcode_movie(const ConvertJob& job, OutputFile& output, const Stopwatch& clock);

}  // namespace vl
