// A movie's tracks: where each sample lies, and where the tables that say so lie in the moov.
#pragma once

#include <vector>

#include "movie/atom.h"

namespace vl {

constexpr FourCC CODEC_NRAW = "NRAW";  // N-RAW, .NEV
constexpr FourCC CODEC_NR3D = "NR3D";  // R3D NE, .R3D

constexpr bool is_raw_codec(FourCC codec) { return codec == CODEC_NRAW || codec == CODEC_NR3D; }

// Consecutive samples of one track, back to back in the file.
struct Chunk {
  std::uint64_t offset = 0, size = 0;
  std::uint32_t first_sample = 0, sample_count = 0;
  std::uint32_t index = 0;  // in the track's chunk table
  std::uint32_t track = 0;  // in the moov
};

struct Track {
  FourCC handler, codec;
  std::uint32_t sample_count = 0;
  // Either all samples have the fixed size, or it is 0 and they are listed.
  std::uint32_t fixed_sample_size = 0;
  std::vector<std::uint32_t> listed_sample_sizes;
  std::vector<Chunk> chunks;
  // Inside the moov. `chunk_offsets` is the stco or the co64, `sample_entry` the one entry of the stsd.
  Atom trak, mdia, stbl, stsz, stsc, chunk_offsets, sample_entry;

  bool is_video() const { return handler == "vide"; }
  std::uint32_t sample_size(std::uint64_t sample) const {
    return fixed_sample_size ? fixed_sample_size : listed_sample_sizes[sample];
  }
  std::uint64_t size_of_samples(std::uint64_t first, std::uint64_t count) const;
};

// `moov` is the whole atom. Accepts only what a conversion can rewrite safely.
std::vector<Track> parse_tracks(ByteView moov);

// Patches of the tables in the moov that `track` was parsed from. The sample sizes must be listed.
void set_sample_size(MutableBytes moov, const Track& track, std::uint64_t sample, std::uint32_t size);
void set_chunk_offset(MutableBytes moov, const Track& track, std::uint64_t chunk, std::uint64_t offset);

// A file position further on; one beyond 64 bits is an error.
std::uint64_t offset_after(std::uint64_t offset, std::uint64_t distance);

}  // namespace vl
