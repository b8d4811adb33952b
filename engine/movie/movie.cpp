/*
 * Walks a file's top-level atoms from the start to the end of the file, then loads and parses the
 * one moov among them. Each atom's end is the next one's offset, so the walk relies on
 * read_top_level_atom to return only atoms that advance and stay inside the file. The track
 * lookups return pointers into the Movie, which hold only while its track list is unchanged.
 */
#include "movie/movie.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace vl {
namespace {

// 64 MiB. The moov is loaded whole, so this bounds the memory that a file can claim.
constexpr std::uint64_t MAX_MOOV_SIZE = 64 << 20;

File open_movie(const Path& path) {
  try {
    return File::open(path);
  } catch (const Error& error) {
    throw path_error(path, error);
  }
}

bool is_plausible_type(FourCC kind) {
  return std::ranges::all_of(fourcc_text(kind), [](unsigned char c) { return std::isalnum(c) || c == ' '; });
}

Atom read_top_level_atom(const File& file, std::uint64_t offset, std::uint64_t left) {
  std::array<std::uint8_t, EXTENDED_ATOM_HEADER_LEN> bytes;
  // Near the end of the file fewer than 16 bytes may be left, and only those are read. Fewer than
  // 8 cannot hold a short header, and the reader refuses them.
  const auto header = MutableBytes(bytes).first(std::min<std::uint64_t>(left, bytes.size()));
  file.read_at(offset, header);

  ByteReader in(header, "Truncated top-level atom");
  // Braced initialisers run in order, so the size word is read before the type.
  Atom atom{.offset = offset, .size = in.u32(), .kind = FourCC(in.u32())};
  if (atom.size == SIZE_TO_END) {
    atom.size = left;
  } else if (atom.size == SIZE_EXTENDED) {
    if (left < EXTENDED_ATOM_HEADER_LEN) throw Error("Truncated extended atom");
    atom.size = in.u64();
    atom.header_len = EXTENDED_ATOM_HEADER_LEN;
  }
  // The lower bound also guarantees progress: an accepted atom is at least 8 bytes long.
  if (atom.size >= atom.header_len && atom.size <= left) return atom;

  // An oversized first atom, or one with an odd type, means some other kind of file rather than a
  // cut-off movie. An atom of 5,000,000 bytes with 2,000,000 left is reported as 3 MB short.
  if (atom.size > left && offset > 0 && is_plausible_type(atom.kind)) {
    throw Error::format(
        "Incomplete file: it ends {} MB before its recorded data does (an interrupted copy or a card removed "
        "while copying)",
        (atom.size - left) / 1'000'000);
  }
  throw Error::format("Not a Nikon RAW movie (invalid top-level {})", fourcc_text(atom.kind));
}

}  // namespace

const Track* Movie::first_video_track() const {
  const auto found = std::ranges::find_if(tracks, &Track::is_video);
  return found == tracks.end() ? nullptr : &*found;
}

const Track* Movie::raw_video_track() const {
  if (std::ranges::count_if(tracks, &Track::is_video) != 1) return nullptr;
  const Track* video = first_video_track();
  return is_raw_codec(video->codec) ? video : nullptr;
}

Movie parse_movie(const Path& path) {
  const File file = open_movie(path);
  const std::uint64_t length = file.size();
  Movie movie;
  for (std::uint64_t offset = 0; offset < length; offset = movie.atoms.back().end()) {
    movie.atoms.push_back(read_top_level_atom(file, offset, length - offset));
  }

  // Fragmented movies describe samples in their moof atoms, which parsing the moov alone would
  // miss.
  const auto is_fragment = [](const Atom& atom) { return atom.kind == "moof" || atom.kind == "sidx"; };
  if (std::ranges::any_of(movie.atoms, is_fragment)) throw Error("Fragmented movie is unsupported");
  const auto moovs = atoms_of_type(movie.atoms, "moov");
  if (moovs.size() != 1 || moovs[0].size > MAX_MOOV_SIZE) {
    throw Error("Not a Nikon RAW movie (expected one bounded moov)");
  }
  movie.moov_atom = moovs[0];
  movie.moov.resize(movie.moov_atom.size);
  file.read_at(movie.moov_atom.offset, movie.moov);
  movie.tracks = parse_tracks(movie.moov);
  return movie;
}

Error path_error(const Path& path, const Error& error) {
  return Error(fmt::format("{}: {}", path.string(), error.text()), error.os_error());
}

}  // namespace vl
