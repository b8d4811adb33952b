/*
 * Fields are laid out at fixed distances, with padding computed from what has already been
 * written. frame_prefix() fills the space before a codestream to exactly PREFIX_LEN bytes,
 * whatever the clip. clip_metadata() chains the boxes that describe the whole clip, and passes
 * clip_tags() its position so that the width tag lands where it must. A field that grows or
 * shrinks is absorbed by the padding after it, as long as it still fits.
 */
#include "camera/clip_metadata.h"

#include <algorithm>
#include <cmath>

namespace camera {
namespace {

// Both count from the start of the frame to the box's own header. NRFH follows 4 bytes of size, 4
// of "NRAW" and the 12 of NRFM, which makes 20.
constexpr std::size_t NRFH_START = 20, NRTH_START = 912;
// The data of the picture's width tag lies this far behind the "NCDT" marker.
constexpr std::size_t WIDTH_TAG_DATA = 299;
constexpr int SMALL_PREVIEW_WIDTH = 320, LARGE_PREVIEW_WIDTH = 1280;

enum TagType { TEXT = 2, SHORT = 3, LONG = 4, RAW = 7 };

// The camera's calibration matrices, as it records them: Sensor::matrix in single precision.
constexpr std::uint32_t NRAW_MATRIX[] = {0x3f1b090e, 0x3ec335e2, 0xbd152ea6, 0x3e69b76a, 0x3f862ffe,
                                         0xbe8d9bac, 0x3bcd1418, 0xbe3139d2, 0x3fa0c065};
constexpr std::uint32_t R3D_MATRIX[] = {0x3f14d5fa, 0x3e7a8827, 0x3dfec56d, 0x3e50efdd, 0x3f74f56f,
                                        0xbe24c597, 0xbd3de3fc, 0xbeb277c4, 0x3fbdf30e};

bool is_r3d(const Clip& clip) { return clip.type == FileType::R3d; }

// An EXIF entry of four little-endian rationals: red, blue and twice green.
Fields white_balance(const Sensor& sensor) {
  constexpr std::uint32_t DENOMINATOR = 256;
  Fields entry;
  entry.u32(0x0c000500).u32(0x04000000);
  for (const double gain : {sensor.gain_r, sensor.gain_b, 1.0, 1.0}) {
    // A gain of 1.5 becomes 384 over 256. Both numbers are swapped because u32() writes
    // big-endian.
    entry.u32(vl::swap_bytes<std::uint32_t>(std::lround(gain * DENOMINATOR)))
        .u32(vl::swap_bytes(DENOMINATOR));
  }
  return entry;
}

Fields frame_records(const Clip& clip, int frame) {
  Fields matrix, r3d_value;
  for (const std::uint32_t entry : is_r3d(clip) ? R3D_MATRIX : NRAW_MATRIX) matrix.u32(entry);
  if (is_r3d(clip)) {
    r3d_value.u64(0x00000530af000008).u16(0x606c).u32(0xffffffff).u32(0x00330090);
  } else {
    // As long as the R3D value, 8 + 2 + 4 + 4 bytes, so the records take the same room for both
    // types.
    r3d_value.zeros(18);
  }

  Fields records;
  const auto record = [&](std::uint32_t id, vl::ByteView value) {
    records.box("NRMT", Fields().u32(id).add(value));
  };
  records.box("NRFN", Fields().u32(frame));
  record(0x01100100, Fields().u8(0).u32(clip.coded_width()));
  record(0x01100101, Fields().u8(0).u32(clip.coded_height()));
  record(0x01900011, Fields().u8(0).u16(0x0fc1).u16(is_r3d(clip) ? 0x142d : 0x12e1).u16(0xf0ce));
  record(0x01900012, Fields().u8(0).add(matrix));
  record(0x0200000c, white_balance(clip.sensor()));
  record(0x0200523d, r3d_value);
  return records;
}

void add_tag(Fields& tags, std::uint32_t id, TagType type, vl::ByteView data) {
  // The header counts values, not bytes: 8 bytes of LONG are 2 values, while TEXT and RAW count
  // single bytes.
  const std::size_t value_size = type == SHORT ? 2 : type == LONG ? 4 : 1;
  tags.u32(id).u16(type).u16(data.size() / value_size).add(data);
}

Fields picture_profile(const Clip& clip) {
  const std::string_view name = is_r3d(clip) ? "RWGLOG3G10" : "N-LOG";
  return Fields().text("03100310").text(name, 20).text(name, 20).u8(0x80).u8(is_r3d(clip) ? 3 : 1).zeros(58);
}

// `start` is the distance of the first tag from the "NCDT" marker.
Fields clip_tags(const Clip& clip, std::size_t start) {
  const bool r3d = is_r3d(clip);
  Fields tags;
  add_tag(tags, 0x02, TEXT, Fields().text("Synthetic camera", 17));
  add_tag(tags, 0x13, LONG, Fields().u32(clip.frames).u32(0));
  add_tag(tags, 0x21, SHORT, Fields().u16(r3d ? 'A' : '1'));
  // The filler pushes the width to its place; the 16 are its own tag header and that of the width
  // tag. With `start` at 32 and 51 bytes of tags so far, it holds 299 - 32 - 51 - 16 = 200 zeros.
  // A longer tag before it shortens it, and the sum must not fall below zero.
  add_tag(tags, 0x1000, RAW, Fields().zeros(WIDTH_TAG_DATA - start - tags.size() - 16));
  add_tag(tags, 0x22, SHORT, Fields().u16(clip.width));
  add_tag(tags, 0x23, SHORT, Fields().u16(clip.height));
  add_tag(tags, 0x24, SHORT, Fields().u16(r3d ? 1 : 0));
  add_tag(tags, 0x26, SHORT, Fields().u16(r3d ? 4 : 2));
  add_tag(tags, 0x27, SHORT, Fields().u16(r3d ? 3 : 1));
  add_tag(tags, 0x1020, RAW, r3d ? Fields().u32(0x10000).u32(0x20000).u32(clip.iso) : Fields().zeros(12));
  add_tag(tags, 0x523d, RAW, Fields().zeros(256));
  add_tag(tags, 0x01108832, LONG, Fields().u32(clip.iso));
  add_tag(tags, 0x02000023, RAW, picture_profile(clip));
  add_tag(tags, 0x020000c0, RAW, Fields().u64(r3d ? 0x48010c0078010c00 : 0x60010c00a8010c00));
  return tags;
}

}  // namespace

Fields frame_prefix(const Clip& clip, int frame, std::size_t codestream_length) {
  Fields records = frame_records(clip, frame);
  // The 8 are the header of NRFH. The records take 196 bytes, so 688 zeros follow and NRTH starts
  // at 912.
  records.zeros(NRTH_START - NRFH_START - 8 - records.size());
  Fields trailer;
  trailer.box("NRTI", Fields().text("0100").u32(codestream_length));
  // The 16 are the headers of NRTH and of this box, which brings the whole prefix to PREFIX_LEN.
  trailer.box("free", Fields().zeros(PREFIX_LEN - NRTH_START - trailer.size() - 16));
  return Fields()
      .u32(PREFIX_LEN + codestream_length)
      .text("NRAW")
      .box("NRFM", Fields().text("0100"))
      .box("NRFH", records)
      .box("NRTH", trailer);
}

Fields clip_metadata(const Clip& clip) {
  Fields metadata;
  metadata.box("NCHD", Fields().text("0100").zeros(8));
  // Four bytes of the marker, 20 of NCHD and 8 of this box's header put the first tag at 32. The
  // result must therefore directly follow the marker.
  metadata.box("NCTG", clip_tags(clip, 4 + metadata.size() + 8));
  // The previews come after the tags, so leaving them out does not move the width tag.
  if (clip.container.previews) {
    metadata.box("NCM1", preview_jpeg(clip, SMALL_PREVIEW_WIDTH));
    metadata.box("NCVW", preview_jpeg(clip, LARGE_PREVIEW_WIDTH));
  }
  return metadata;
}

}  // namespace camera
