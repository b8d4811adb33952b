/*
 * Reads a frame as a 1024-byte metadata prefix and a codestream, and edits the prefix in place.
 * read_nraw_sample admits only the known box layout and records where the NRTI keeps the
 * codestream's length; set_codestream_length writes through that position, so it must come after
 * the read. convert_frame_metadata is separate: it walks the records of the NRFH, swaps known
 * values between their N-RAW and R3D NE forms, and counts what it changed or did not recognise.
 */
#include "movie/prefix.h"

#include <algorithm>

namespace vl {
namespace {

constexpr const char* UNKNOWN_STRUCTURE = "Unsupported per-frame metadata structure";
// Counted from the start of the prefix, not from a box. They are not aligned, so they are read and
// written through the byte-wise field helpers.
constexpr std::uint64_t CODED_WIDTH_FIELD = 53, CODED_HEIGHT_FIELD = 70;
constexpr std::uint64_t NRFM_SIZE = 12, NRTI_SIZE = 16;
constexpr std::uint16_t CODESTREAM_START = 0xFF10;

// The payloads of the NRMT records that differ between the file types. The first four bytes name a record.
constexpr std::size_t RECORD_ID_LEN = 4;
constexpr std::uint8_t SHORT_NRAW[] = {0x01, 0x90, 0x00, 0x11, 0x00, 0x0f, 0xc1, 0x12, 0xe1, 0xf0, 0xce};
constexpr std::uint8_t SHORT_R3D[] = {0x01, 0x90, 0x00, 0x11, 0x00, 0x0f, 0xc1, 0x14, 0x2d, 0xf0, 0xce};
constexpr std::uint8_t LONG_NRAW[] = {0x01, 0x90, 0x00, 0x12, 0x00, 0x3f, 0x1b, 0x09, 0x0e, 0x3e, 0xc3,
                                      0x35, 0xe2, 0xbd, 0x15, 0x2e, 0xa6, 0x3e, 0x69, 0xb7, 0x6a, 0x3f,
                                      0x86, 0x2f, 0xfe, 0xbe, 0x8d, 0x9b, 0xac, 0x3b, 0xcd, 0x14, 0x18,
                                      0xbe, 0x31, 0x39, 0xd2, 0x3f, 0xa0, 0xc0, 0x65};
constexpr std::uint8_t LONG_R3D[] = {0x01, 0x90, 0x00, 0x12, 0x00, 0x3f, 0x14, 0xd5, 0xfa, 0x3e, 0x7a,
                                     0x88, 0x27, 0x3d, 0xfe, 0xc5, 0x6d, 0x3e, 0x50, 0xef, 0xdd, 0x3f,
                                     0x74, 0xf5, 0x6f, 0xbe, 0x24, 0xc5, 0x97, 0xbd, 0x3d, 0xe3, 0xfc,
                                     0xbe, 0xb2, 0x77, 0xc4, 0x3f, 0xbd, 0xf3, 0x0e};

// Both forms of a pair have the same length and the same four-byte id, so one can overwrite the
// other without moving the records behind it.
struct Calibration {
  ByteView nraw, r3d;
};
constexpr Calibration CALIBRATIONS[] = {{SHORT_NRAW, SHORT_R3D}, {LONG_NRAW, LONG_R3D}};

// A record whose value is all zero in N-RAW. In R3D NE the camera may vary the four bytes 0xff.
constexpr std::uint32_t R3D_RECORD_ID = 0x0200523D;
constexpr std::uint8_t R3D_RECORD_VALUE[] = {0x00, 0x00, 0x05, 0x30, 0xaf, 0x00, 0x00, 0x08, 0x60,
                                             0x6c, 0xff, 0xff, 0xff, 0xff, 0x00, 0x33, 0x00, 0x90};
// 10 fixed bytes, 4 that may vary and 4 fixed bytes make up the 18 of the value.
constexpr std::size_t R3D_RECORD_FIXED_HEAD = 10, R3D_RECORD_FIXED_TAIL = 4;

// The boxes start after the sample's own size and type words and must fill the prefix exactly up
// to byte 1024.
std::vector<Atom> list_boxes(ByteView prefix) {
  return list_child_atoms(prefix, ATOM_HEADER_LEN, FRAME_PREFIX_LEN);
}

std::uint64_t find_length_field(ByteView prefix) {
  const auto boxes = list_boxes(prefix);
  if (boxes.size() != 3 || boxes[0].kind != "NRFM" || boxes[0].size != NRFM_SIZE || boxes[1].kind != "NRFH" ||
      boxes[2].kind != "NRTH") {
    throw Error(UNKNOWN_STRUCTURE);
  }
  const Atom nrti = expect_one_atom(prefix, boxes[2], "NRTI");
  // The 16 bytes are an 8-byte header, the text "0100" and the u32 length, which is why the length
  // sits 4 bytes into the payload.
  if (nrti.size != NRTI_SIZE || nrti.header_len != ATOM_HEADER_LEN ||
      FourCC(be_field<std::uint32_t>(prefix, nrti.payload())) != "0100") {
    throw Error("Unsupported NRTI header");
  }
  return nrti.payload() + 4;
}

// A record with another id is passed over. One with this id is replaced if it is exactly the
// opposite form, left uncounted if it already has the target form, and otherwise kept and counted
// as unrecognised. The record must hold at least the four id bytes.
void convert_calibration(MutableBytes record, const Calibration& forms, bool to_r3d, RecordCounts& counts) {
  const ByteView target = to_r3d ? forms.r3d : forms.nraw, other = to_r3d ? forms.nraw : forms.r3d;
  if (!std::ranges::equal(record.first(RECORD_ID_LEN), target.first(RECORD_ID_LEN))) return;
  if (std::ranges::equal(record, other)) {
    std::ranges::copy(target, record.begin());
    ++counts.converted;
  } else if (!std::ranges::equal(record, target)) {
    ++counts.unrecognised;
  }
}

void convert_r3d_record(MutableBytes record, bool to_r3d, RecordCounts& counts) {
  const ByteView r3d = R3D_RECORD_VALUE;
  // The id and the value need 4 + 18 = 22 bytes. A longer record is accepted, and its remaining
  // bytes stay as they are.
  if (record.size() < RECORD_ID_LEN + r3d.size() || be_field<std::uint32_t>(record, 0) != R3D_RECORD_ID) {
    return;
  }
  const MutableBytes value = record.subspan(RECORD_ID_LEN, r3d.size());
  if (to_r3d) {
    // Only a blank value is filled in, so data that is already there is not overwritten.
    if (!all_zero(value)) return;
    std::ranges::copy(r3d, value.begin());
  } else {
    // Compares bytes 0 to 9 and 14 to 17 of the value and skips the four that may vary. Those are
    // zeroed with the rest, so converting back gives 0xff there, whatever they held before.
    if (!std::ranges::equal(value.first(R3D_RECORD_FIXED_HEAD), r3d.first(R3D_RECORD_FIXED_HEAD)) ||
        !std::ranges::equal(value.last(R3D_RECORD_FIXED_TAIL), r3d.last(R3D_RECORD_FIXED_TAIL))) {
      return;
    }
    std::ranges::fill(value, 0);
  }
  ++counts.converted;
}

}  // namespace

void FramePrefix::set_codestream_length(std::uint32_t length) {
  // A codestream of 5000 bytes gives 6024 here and 5000 in the NRTI. length_field must already be
  // set: its default of 0 would make the second write replace the first.
  set_be_field<std::uint32_t>(bytes, 0, length + FRAME_PREFIX_LEN);
  set_be_field<std::uint32_t>(bytes, length_field, length);
}

void FramePrefix::change_coded_size(FrameSize from, FrameSize to) {
  // Both old values are compared before either is written, so a refused prefix is left unchanged.
  if (be_field<std::uint32_t>(bytes, CODED_WIDTH_FIELD) != from.width ||
      be_field<std::uint32_t>(bytes, CODED_HEIGHT_FIELD) != from.height) {
    throw Error("Resizing isn't supported for this clip's frame layout yet");
  }
  set_be_field<std::uint32_t>(bytes, CODED_WIDTH_FIELD, to.width);
  set_be_field<std::uint32_t>(bytes, CODED_HEIGHT_FIELD, to.height);
}

void read_nraw_sample(const File& file, SampleSpan sample, Frame& into) {
  // Must come first: it ensures that the size exceeds 1024, so the subtraction below cannot wrap,
  // and it bounds the allocation.
  check_sample_size(sample.size);
  resize_for_overwrite(into.codestream, sample.size - FRAME_PREFIX_LEN);
  try {
    file.read_at(sample.offset, into.prefix.bytes);
    file.read_at(sample.offset + FRAME_PREFIX_LEN, into.codestream);
  } catch (const Error& error) {
    throw Error(fmt::format("Truncated media sample: {}", error.text()), error.os_error());
  }

  const ByteView prefix = into.prefix.bytes;
  if (FourCC(be_field<std::uint32_t>(prefix, 4)) != "NRAW" ||
      ByteReader(into.codestream, UNKNOWN_PREFIX).u16() != CODESTREAM_START) {
    throw Error(UNKNOWN_PREFIX);
  }
  // The sample table, the first word of the prefix and the NRTI must agree on the length. A
  // rewrite later updates the last two together.
  if (be_field<std::uint32_t>(prefix, 0) != sample.size) throw Error("NRAW size mismatch");
  into.prefix.length_field = find_length_field(prefix);
  if (be_field<std::uint32_t>(prefix, into.prefix.length_field) != into.codestream.size()) {
    throw Error("NRTI length mismatch");
  }
}

std::vector<MutableBytes> list_records(MutableBytes boxes) {
  std::vector<MutableBytes> records;
  while (boxes.size() >= ATOM_HEADER_LEN) {
    const std::uint32_t size = be_field<std::uint32_t>(boxes, 0);
    // A size below 8, such as the zeros of padding, would not move past its own header, and a size
    // of 0 would loop for ever.
    if (size < ATOM_HEADER_LEN || size > boxes.size()) break;
    if (FourCC(be_field<std::uint32_t>(boxes, 4)) == "NRMT") {
      // The records are views into the caller's buffer, so writing to one changes the prefix
      // itself.
      records.push_back(boxes.first(size).subspan(ATOM_HEADER_LEN));
    }
    boxes = boxes.subspan(size);
  }
  return records;
}

RecordCounts convert_frame_metadata(MutableBytes prefix, FourCC codec) {
  const auto boxes = list_boxes(prefix);
  if (boxes.size() < 2 || boxes[1].kind != "NRFH") throw Error(UNKNOWN_STRUCTURE);

  const bool to_r3d = codec == CODEC_NR3D;
  RecordCounts counts;
  for (const MutableBytes record : list_records(payload_of(prefix, boxes[1]))) {
    if (record.size() < RECORD_ID_LEN) continue;
    // The ids of the two pairs and of the R3D record all differ, so at most one of these calls
    // acts on a record and it is not counted twice.
    for (const Calibration& forms : CALIBRATIONS) convert_calibration(record, forms, to_r3d, counts);
    convert_r3d_record(record, to_r3d, counts);
  }
  return counts;
}

}  // namespace vl
