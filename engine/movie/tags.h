// The camera's clip tags: the NCTG block of the moov, edited in place.
//
// After the block's size and marker come entries: u32 id, u16 type, u16 count, then count values.
#pragma once

#include <string>
#include <string_view>

#include "base/file.h"
#include "movie/track.h"

namespace vl {

// The codec whose tags `name` ("r3d" or "nev") asks for.
FourCC codec_of_tag_set(std::string_view name);

// Rewrites the tags that tell the file types apart, so that the clip reads as one of `codec`.
// A failure leaves the moov partly edited.
void rewrite_clip_tags(MutableBytes moov, FourCC codec);

// The name that an R3D NE clip made from `source` carries inside.
std::string r3d_clip_name(const Path& source);
// Fills the slot for the clip's name if there is one and it is empty. Says whether it did.
bool write_clip_name_tag(MutableBytes moov, std::string_view name);

// All the tag changes for a clip of `codec` that is made from `source`.
void retag_clip(MutableBytes moov, FourCC codec, const Path& source);

void write_frame_count_tag(MutableBytes moov, std::uint32_t frames);

}  // namespace vl
