/*
 * Changes the video track's codec, picture size and sample size table inside a moov held in
 * memory. The codec and size edits overwrite fields where they stand, so offsets in the parsed
 * Track stay usable. Expanding the size table goes through rewrite_atoms instead and yields a
 * separate buffer.
 */
#include "movie/header_edits.h"

#include "movie/size_fields.h"

namespace vl {
namespace {

// The tkhd ends with the width and the height, in 16.16 fixed point.
void set_display_size(MutableBytes moov, const Track& video, FrameSize size) {
  const MutableBytes tkhd = payload_of(moov, expect_one_atom(moov, video.trak, "tkhd"));
  if (tkhd.size() < 8) throw Error("Truncated field");
  // In 16.16 a width of 4096 is stored as 0x10000000. The only caller passes sizes no larger than
  // a u16 field held, so the shift loses no bits.
  set_be_field<std::uint32_t>(tkhd.last(8), 0, size.width << 16);
  set_be_field<std::uint32_t>(tkhd.last(8), 4, size.height << 16);
}

// The fit is tested before the subtractions, which are unsigned and would wrap for an active size
// larger than the coded one.
bool has_even_margins(FrameSize active, FrameSize coded) {
  return active.width != 0 && active.height != 0 && active.fits_in(coded) &&
         (coded.width - active.width) % 2 == 0 && (coded.height - active.height) % 2 == 0;
}

}  // namespace

Bytes sample_size_table(const Track& track, std::uint64_t first, std::uint32_t count,
                        std::uint32_t fixed_size, std::uint64_t header_len) {
  Bytes payload;
  for (const std::uint32_t field : {0u, fixed_size, count}) append_be(payload, field);
  // With a nonzero fixed size the payload ends after these three words. Three listed samples make
  // 12 + 3 * 4 = 24 bytes.
  if (fixed_size == 0) {
    for (std::uint64_t i = 0; i < count; ++i) append_be(payload, track.sample_size(first + i));
  }
  return atom_bytes("stsz", payload, header_len);
}

Bytes expand_sample_size_table(ByteView moov, const Track& track) {
  return rewrite_atoms(moov, {.containers = {"moov", "trak", "mdia", "minf", "stbl"},
                              .keep_header_form = true,
                              .replace = [&](const Atom& atom) -> std::optional<Bytes> {
                                // Matching by offset rather than by type leaves the stsz of other
                                // tracks alone.
                                if (atom.offset != track.stsz.offset) return std::nullopt;
                                return sample_size_table(track, 0, track.sample_count, 0, atom.header_len);
                              }});
}

void set_codec(MutableBytes moov, const Track& video, FourCC codec) {
  // The type word follows the four-byte size word of the entry's header.
  set_be_field<std::uint32_t>(moov, video.sample_entry.offset + 4, codec.value);
}

SizeChange set_active_size(MutableBytes moov, const Track& video, FrameSize target) {
  const MutableBytes entry = payload_of(moov, video.sample_entry);
  const FrameSize coded = CODED_SIZE_FIELDS.read(entry);
  const auto marker = find_marker(moov, CAMERA_METADATA);
  if (!marker) throw Error("Resizing needs Nikon clip metadata");
  const FrameSize active = ACTIVE_SIZE_FIELDS.read(moov, *marker);
  if (!has_even_margins(active, coded)) throw Error("Resizing isn't supported for this clip's format yet");
  if (!target.fits_in(active)) throw Error("Velmora never upscales; choose a smaller resolution");

  // With 4128x2200 coded, 4096x2160 active and a target of 2048x1080, the new coded size is
  // 2080x1120.
  const FrameSize new_coded{target.width + coded.width - active.width,
                            target.height + coded.height - active.height};
  CODED_SIZE_FIELDS.write(entry, 0, new_coded);
  set_display_size(moov, video, new_coded);
  ACTIVE_SIZE_FIELDS.write(moov, *marker, target);
  return {active, coded, target, new_coded};
}

}  // namespace vl
