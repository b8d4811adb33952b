// The original that a run reads, and the proof that it stayed the same all the while.
#pragma once

#include "movie/movie.h"

namespace vl {

// Absolute, with links resolved.
Path canonical_source(const Path& source);
// The same, for a run that is to write `output`.
Path canonical_source(const Path& source, const Path& output);

struct SourceClip {
  explicit SourceClip(const Path& canonical);

  const Track& raw_video_track() const;
  // Both fail unless the file is still the one that was parsed.
  File open_unchanged() const;
  void require_unchanged() const;

  Path path;
  FileKey key;  // from before parsing
  Movie movie;
};

}  // namespace vl
