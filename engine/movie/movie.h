// The structure of a movie file. Only the moov is read; the samples stay on disk.
#pragma once

#include <vector>

#include "base/file.h"
#include "movie/track.h"

namespace vl {

struct Movie {
  std::vector<Atom> atoms;  // the top level, in file order
  Atom moov_atom;
  Bytes moov;  // the whole atom, header included
  std::vector<Track> tracks;

  // Null when there is none.
  const Track* first_video_track() const;
  // Null unless the movie has exactly one video track, and that is N-RAW or R3D NE.
  const Track* raw_video_track() const;
};

Movie parse_movie(const Path& path);

// "PATH: TEXT", keeping the error's number.
Error path_error(const Path& path, const Error& error);

}  // namespace vl
