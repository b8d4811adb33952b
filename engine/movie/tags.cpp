/*
 * Rewrites the camera's tags in the NCTG block of a moov so that they describe the clip as R3D NE
 * or as N-RAW. for_each_tag walks the entries, and TagMap indexes them by id as writable views,
 * through which the format functions overwrite values without changing the length of an entry. The
 * format rewrite fails when the block is missing, while the writers of the clip name and the frame
 * count then do nothing.
 */
#include "movie/tags.h"

#include <algorithm>
#include <map>

#include "base/json.h"

namespace vl {
namespace {

constexpr FourCC TAG_BLOCK = "NCTG";
// A u32 id, a u16 type and a u16 count of values.
constexpr std::uint64_t ENTRY_HEADER_LEN = 8;

// The numbers are those that TIFF gives its field types.
enum TagType : std::uint16_t {
  SHORT = 3,
  LONG = 4,
  RATIONAL = 5,
  RAW = 7,
  SSHORT = 8,
  SLONG = 9,
  SRATIONAL = 10
};

enum TagId : std::uint32_t {
  FRAME_COUNT = 0x13,
  FORMAT_LETTER = 0x21,
  FORMAT_R3D_FLAG = 0x24,
  FORMAT_FIRST = 0x26,
  FORMAT_SECOND = 0x27,
  SENSITIVITY = 0x1020,
  CLIP_NAME = 0x523D,
  ISO = 0x01108832,
  PICTURE_PROFILE = 0x02000023,
  FORMAT_CONSTANTS = 0x020000C0,
};

// What the tags of one file type say.
struct FormatTags {
  std::uint16_t letter, first, second;
  std::string_view profile_name;
  std::uint8_t profile_kind;
  std::uint8_t constants[8];
};
// The letter is stored as a u16, so 'A' becomes the bytes 00 41.
constexpr FormatTags NRAW_TAGS{'1', 2, 1, "N-LOG", 1, {0x60, 0x01, 0x0C, 0x00, 0xA8, 0x01, 0x0C, 0x00}};
constexpr FormatTags R3D_TAGS{'A', 4, 3, "RWGLOG3G10", 3, {0x48, 0x01, 0x0C, 0x00, 0x78, 0x01, 0x0C, 0x00}};

// The picture profile holds its name twice, then a flag and its kind.
constexpr std::size_t PROFILE_LEN = 108, PROFILE_NAME_LEN = 20, PROFILE_NAMES[] = {8, 28};
// The two names of 20 bytes fill bytes 8 to 47, and the flag follows them.
constexpr std::size_t PROFILE_FLAG = 48, PROFILE_KIND = 49;
constexpr std::uint8_t PROFILE_IS_LOG = 0x80;

// The only sensitivity block known, and the ISO that it stands for.
constexpr std::uint32_t BASE_ISO = 800;
constexpr std::uint8_t BASE_SENSITIVITY[] = {0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0x03, 0x20};

// The longest name leaves room in the slot: 4 + 200 + 4 + 4 = 212 of 256 bytes.
constexpr std::size_t NAME_SLOT_LEN = 256, MAX_NAME_LEN = 200;

// Types not listed, RAW among them, count one byte for each value.
std::uint64_t value_size(std::uint16_t type) {
  switch (type) {
    case SHORT:
    case SSHORT: return 2;
    case LONG:
    case SLONG: return 4;
    case RATIONAL:
    case SRATIONAL: return 8;
    default: return 1;
  }
}

// An entry that runs past the block is still handed to the visitor, which decides whether that
// matters. data_of refuses to give out its bytes.
struct Tag {
  std::uint32_t id;
  std::uint16_t type;
  std::uint64_t offset, length;  // of the data, in the moov
  bool overruns_block;
};

// The entries of the block whose marker is at `marker`. Only their headers are known to lie in the moov.
template <typename Visit>
void for_each_tag(ByteView moov, std::uint64_t marker, Visit visit) {
  // The marker is the type word of the block, and the size word stands 4 bytes before it. A
  // smaller position would wrap below zero.
  if (marker < 4) throw Error("Truncated field");
  const std::uint64_t block = marker - 4, end = block + be_field<std::uint32_t>(moov, block);
  ByteReader in(moov);
  // Every entry advances by at least its 8-byte header, so the loop ends. Fewer than 8 bytes at
  // the end of the block are ignored.
  for (std::uint64_t at = block + ATOM_HEADER_LEN; at + ENTRY_HEADER_LEN <= end;) {
    Tag tag{.id = in.seek(at).u32(), .type = in.u16(), .offset = at + ENTRY_HEADER_LEN};
    // Four RATIONAL values take 4 * 8 = 32 bytes, so the next entry starts 40 bytes after this
    // one.
    tag.length = in.u16() * value_size(tag.type);
    at = tag.offset + tag.length;
    tag.overruns_block = at > end;
    visit(tag);
  }
}

MutableBytes data_of(MutableBytes moov, const Tag& tag) {
  if (tag.overruns_block || tag.offset + tag.length > moov.size()) throw Error("Truncated field");
  return moov.subspan(tag.offset, tag.length);
}

class TagMap {
 public:
  explicit TagMap(MutableBytes moov) {
    const auto marker = find_marker(moov, TAG_BLOCK);
    if (!marker) throw Error("Nikon clip tags missing");
    for_each_tag(moov, *marker, [&](const Tag& tag) {
      if (tag.overruns_block) throw Error("Nikon clip tags are truncated");
      // When an id occurs twice, the later entry replaces the earlier one.
      entries_[tag.id] = {tag.type, data_of(moov, tag)};
    });
  }

  bool has(TagId id) const { return entries_.contains(id); }

  // The tag's data; empty when it is absent or of another type or length.
  MutableBytes find(TagId id, TagType type, std::optional<std::size_t> length) const {
    const auto found = entries_.find(id);
    if (found == entries_.end()) return {};
    const auto [its_type, data] = found->second;
    return its_type == type && data.size() == length.value_or(data.size()) ? data : MutableBytes();
  }

 private:
  // The views point into the moov given to the constructor, which must outlive the map and keep
  // its memory in place.
  std::map<std::uint32_t, std::pair<std::uint16_t, MutableBytes>> entries_;
};

void set_format_tag(const TagMap& tags, TagId id, std::uint16_t value) {
  // These tags are required, so an absent tag and one of the wrong shape each raise their own
  // error, where find alone would return empty for both.
  if (!tags.has(id)) throw Error("Nikon format tags not found");
  const MutableBytes data = tags.find(id, SHORT, 2);
  if (data.empty()) throw Error("Unexpected Nikon format tag layout");
  set_be_field<std::uint16_t>(data, 0, value);
}

void set_picture_profile(const TagMap& tags, const FormatTags& target) {
  const MutableBytes profile = tags.find(PICTURE_PROFILE, RAW, PROFILE_LEN);
  // The profile is optional: one that is absent, has another flag or is of an unknown kind stays
  // as it is, without an error.
  if (profile.empty() || profile[PROFILE_FLAG] != PROFILE_IS_LOG) return;
  if (profile[PROFILE_KIND] != NRAW_TAGS.profile_kind && profile[PROFILE_KIND] != R3D_TAGS.profile_kind) {
    return;
  }
  for (const std::size_t offset : PROFILE_NAMES) {
    const MutableBytes name = profile.subspan(offset, PROFILE_NAME_LEN);
    // Clearing first removes the rest of a longer name. "N-LOG" written over "RWGLOG3G10" would
    // otherwise read "N-LOGG3G10".
    std::ranges::fill(name, 0);
    std::ranges::copy(target.profile_name, name.begin());
  }
  profile[PROFILE_KIND] = target.profile_kind;
}

void set_format(const TagMap& tags, const FormatTags& target, const FormatTags& other) {
  set_format_tag(tags, FORMAT_LETTER, target.letter);
  set_format_tag(tags, FORMAT_FIRST, target.first);
  set_format_tag(tags, FORMAT_SECOND, target.second);
  set_picture_profile(tags, target);
  const MutableBytes constants = tags.find(FORMAT_CONSTANTS, RAW, sizeof target.constants);
  // An absent tag gives an empty span, which cannot equal the 8 bytes, so the copy has room
  // whenever it runs. Constants other than the opposite type's are kept.
  if (std::ranges::equal(constants, other.constants)) std::ranges::copy(target.constants, constants.begin());
}

void fill_r3d_tags(const TagMap& tags) {
  if (const MutableBytes flag = tags.find(FORMAT_R3D_FLAG, SHORT, 2); !flag.empty()) {
    set_be_field<std::uint16_t>(flag, 0, 1);
  }
  const MutableBytes sensitivity = tags.find(SENSITIVITY, RAW, sizeof BASE_SENSITIVITY);
  const MutableBytes iso = tags.find(ISO, LONG, 4);
  // Fills the block only when it is blank and the ISO tag says 800, as no value is known for other
  // ISOs.
  if (!sensitivity.empty() && all_zero(sensitivity) && !iso.empty() &&
      be_field<std::uint32_t>(iso, 0) == BASE_ISO) {
    std::ranges::copy(BASE_SENSITIVITY, sensitivity.begin());
  }
}

void clear_r3d_tags(const TagMap& tags) {
  // Filling an empty span does nothing, so tags that are absent need no test.
  std::ranges::fill(tags.find(SENSITIVITY, RAW, sizeof BASE_SENSITIVITY), 0);
  std::ranges::fill(tags.find(CLIP_NAME, RAW, std::nullopt), 0);
}

// Length-prefixed fields: the name, an empty field, and padding up to the end of the slot.
Bytes clip_name_record(std::string_view name) {
  Bytes record;
  // The length counts the field's own 4-byte header as well as its data.
  const auto start_field = [&](std::uint16_t length, std::uint16_t id) {
    append_be(record, length);
    append_be(record, id);
  };
  start_field(name.size() + 4, 0x1056);
  append(record, as_bytes(name));
  start_field(4, 0x10C1);
  // For a 4-character name the record holds 8 + 4 = 12 bytes at this point, so the padding field
  // gets length 244. Only its header is appended; the padding itself is the zeros already in the
  // slot.
  start_field(NAME_SLOT_LEN - record.size(), 0x0090);
  return record;
}

}  // namespace

FourCC codec_of_tag_set(std::string_view name) {
  if (name != "r3d" && name != "nev") throw Error("--tags must be r3d or nev");
  return name == "r3d" ? CODEC_NR3D : CODEC_NRAW;
}

void rewrite_clip_tags(MutableBytes moov, FourCC codec) {
  const TagMap tags(moov);
  if (codec == CODEC_NR3D) {
    set_format(tags, R3D_TAGS, NRAW_TAGS);
    fill_r3d_tags(tags);
  } else {
    set_format(tags, NRAW_TAGS, R3D_TAGS);
    clear_r3d_tags(tags);
  }
}

std::string r3d_clip_name(const Path& source) {
  std::string stem = source.stem();
  // A stem that valid_utf8 would alter is replaced as a whole, not repaired.
  if (stem.empty() || valid_utf8(stem) != stem) stem = "CLIP";
  // "A001_VL-2" becomes "A001.R3D". Without the mark, find returns npos and substr keeps the whole
  // stem.
  return stem.substr(0, stem.find("_VL-")) + ".R3D";
}

bool write_clip_name_tag(MutableBytes moov, std::string_view name) {
  std::string printable(name);
  // Drops spaces, control characters and bytes outside ASCII, so "My Clip.R3D" becomes
  // "MyClip.R3D".
  std::erase_if(printable, [](unsigned char c) { return c <= ' ' || c > '~'; });
  printable = printable.substr(0, MAX_NAME_LEN);

  const auto marker = find_marker(moov, TAG_BLOCK);
  if (!marker) return false;
  MutableBytes slot;
  for_each_tag(moov, *marker, [&](const Tag& tag) {
    // The walk cannot stop early, so the test for an empty slot keeps the first match.
    if (slot.empty() && tag.id == CLIP_NAME && tag.type == RAW && tag.length == NAME_SLOT_LEN) {
      slot = data_of(moov, tag);
    }
  });
  // A slot that already holds a name is left alone. The zeros are also needed because
  // clip_name_record does not write its padding.
  if (slot.empty() || !all_zero(slot) || printable.empty()) return false;
  std::ranges::copy(clip_name_record(printable), slot.begin());
  return true;
}

void retag_clip(MutableBytes moov, FourCC codec, const Path& source) {
  rewrite_clip_tags(moov, codec);
  // The result is ignored: a clip without a free name slot is still retagged.
  if (codec == CODEC_NR3D) write_clip_name_tag(moov, r3d_clip_name(source));
}

void write_frame_count_tag(MutableBytes moov, std::uint32_t frames) {
  const auto marker = find_marker(moov, TAG_BLOCK);
  if (!marker) return;
  for_each_tag(moov, *marker, [&](const Tag& tag) {
    // Accepts any type with at least 4 bytes of data and writes only the first four.
    if (tag.id == FRAME_COUNT && tag.length >= 4) set_be_field<std::uint32_t>(data_of(moov, tag), 0, frames);
  });
}

}  // namespace vl
