/*
 * Resolves a source path and ties a parsed movie to the key its file had before parsing, so that
 * later reads can tell whether the offsets in the movie still apply.
 */
#include "convert/source_clip.h"

namespace vl {

Path canonical_source(const Path& source) {
  std::error_code failure;
  Path canonical = std::filesystem::canonical(source, failure);
  if (failure) throw path_error(source, Error::from_errno(failure.value()));
  return canonical;
}

Path canonical_source(const Path& source, const Path& output) {
  Path canonical = canonical_source(source);
  if (output == canonical || output == source) throw Error("Output must be a new file");
  return canonical;
}

SourceClip::SourceClip(const Path& canonical)
    : path(canonical), key(stat_file(path)), movie(parse_movie(path)) {}

const Track& SourceClip::raw_video_track() const {
  const Track* video = movie.raw_video_track();
  if (!video) throw Error("Expected one Nikon RAW video track");
  return *video;
}

File SourceClip::open_unchanged() const {
  File file = File::open(path);
  // Compares the key of the file that was opened, not of the path, so a swap just before opening
  // is noticed too.
  if (file.key() != key) throw Error("Source file changed or was replaced before reading");
  return file;
}

void SourceClip::require_unchanged() const {
  if (stat_file(path) != key) throw Error("Source changed during reading");
}

}  // namespace vl
