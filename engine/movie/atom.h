// Atoms, the boxes that a QuickTime movie is made of, and checked access to their fields.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/byte_reader.h"

namespace vl {

// A four-character code, as the big-endian number that the file holds.
struct FourCC {
  std::uint32_t value = 0;

  constexpr FourCC() = default;
  constexpr explicit FourCC(std::uint32_t stored) : value(stored) {}
  constexpr FourCC(const char (&text)[5]) {
    for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(text[i]);
  }
  bool operator==(const FourCC&) const = default;
};

// Bytes that are not UTF-8 become U+FFFD.
std::string fourcc_text(FourCC code);

constexpr std::uint64_t ATOM_HEADER_LEN = 8;
constexpr std::uint64_t EXTENDED_ATOM_HEADER_LEN = 16;
// The size words that do not give a size.
constexpr std::uint32_t SIZE_TO_END = 0, SIZE_EXTENDED = 1;

struct Atom {
  std::uint64_t offset = 0;  // of the header: in the file at the top level, else in the enclosing buffer
  std::uint64_t size = 0;    // header included
  std::uint64_t header_len = ATOM_HEADER_LEN;
  FourCC kind;

  std::uint64_t payload() const { return offset + header_len; }
  std::uint64_t payload_size() const { return size - header_len; }
  std::uint64_t end() const { return offset + size; }
};

// The atom at `start`, which must end by `end`.
Atom read_atom_header(ByteView buffer, std::uint64_t start, std::uint64_t end);
// The same, except that an empty range is "Missing atom".
Atom find_atom(ByteView buffer, std::uint64_t start, std::uint64_t end);
// The atoms that tile [start, end).
std::vector<Atom> list_child_atoms(ByteView buffer, std::uint64_t start, std::uint64_t end);
std::vector<Atom> list_child_atoms(ByteView buffer, const Atom& parent);
std::vector<Atom> atoms_of_type(const std::vector<Atom>& atoms, FourCC kind);
Atom expect_one_atom(ByteView buffer, const Atom& parent, FourCC kind);

// The position of the first occurrence of the four bytes, whatever the atom structure.
std::optional<std::uint64_t> find_marker(ByteView buffer, FourCC marker);

template <typename Byte>
std::span<Byte> payload_of(std::span<Byte> buffer, const Atom& atom) {
  return buffer.subspan(atom.payload(), atom.payload_size());
}
inline ByteView payload_of(const Bytes& buffer, const Atom& atom) {
  return payload_of(ByteView(buffer), atom);
}
inline MutableBytes payload_of(Bytes& buffer, const Atom& atom) {
  return payload_of(MutableBytes(buffer), atom);
}

// Big-endian fields. One that does not lie inside `bytes` is "Truncated field".
template <std::unsigned_integral T>
T be_field(ByteView bytes, std::uint64_t offset) {
  return load_be<T>(ByteReader(bytes).seek(offset).take(sizeof(T)).data());
}

template <std::unsigned_integral T>
void set_be_field(MutableBytes bytes, std::uint64_t offset, std::type_identity_t<T> value) {
  ByteReader(bytes).seek(offset).skip(sizeof(T));
  store_be(bytes.data() + offset, value);
}

// The header, short or extended, of an atom with that much payload.
Bytes atom_header(FourCC kind, std::uint64_t payload_size, std::uint64_t header_len);
Bytes atom_bytes(FourCC kind, ByteView payload, std::uint64_t header_len = ATOM_HEADER_LEN);

// How rewrite_atoms makes a new tree from an old one.
struct AtomRewrite {
  std::vector<FourCC> containers;
  // Whether a container keeps an extended header, or gets a short one.
  bool keep_header_form;
  // The whole new bytes of any other atom; nothing leaves it as it is.
  std::function<std::optional<Bytes>(const Atom&)> replace;
};

// Rebuilds the atom that fills `buffer`.
Bytes rewrite_atoms(ByteView buffer, const AtomRewrite& rewrite);

}  // namespace vl
