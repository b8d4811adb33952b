/*
 * Reads and rebuilds the nested atoms of a movie file, each a size, a kind and a payload. Every
 * parse goes through read_atom_header, which checks an atom against the room it has, so the
 * listing and searching functions can step from one atom to the next by its end. Rewriting walks
 * the same tree and builds new bytes from the leaves up, so the sizes of containers follow from
 * their new payloads.
 */
#include "movie/atom.h"

#include <algorithm>
#include <array>

#include "base/json.h"

namespace vl {
namespace {

// A movie's own containers are five deep.
constexpr int MAX_CONTAINER_DEPTH = 16;

std::array<std::uint8_t, 4> bytes_of(FourCC code) {
  std::array<std::uint8_t, 4> bytes;
  store_be(bytes.data(), code.value);
  return bytes;
}

Bytes rewrite_atom(ByteView buffer, const Atom& atom, const AtomRewrite& rewrite, int depth) {
  if (std::ranges::find(rewrite.containers, atom.kind) == rewrite.containers.end()) {
    // A kind that isn't listed as a container is offered whole, with its children unseen. No
    // replacement means that its bytes are copied unchanged.
    auto replacement = rewrite.replace(atom);
    return replacement ? std::move(*replacement) : to_bytes(buffer.subspan(atom.offset, atom.size));
  }
  // Bounds the recursion. The outermost atom has depth 0, so 16 containers may nest, and a leaf
  // inside the last still passes.
  if (depth == MAX_CONTAINER_DEPTH) throw Error("Unsupported layout: atoms are nested too deeply");
  Bytes payload;
  for (const Atom& child : list_child_atoms(buffer, atom)) {
    append(payload, rewrite_atom(buffer, child, rewrite, depth + 1));
  }
  return atom_bytes(atom.kind, payload, rewrite.keep_header_form ? atom.header_len : ATOM_HEADER_LEN);
}

}  // namespace

std::string fourcc_text(FourCC code) {
  const auto bytes = bytes_of(code);
  return valid_utf8(std::string(bytes.begin(), bytes.end()));
}

Atom read_atom_header(ByteView buffer, std::uint64_t start, std::uint64_t end) {
  // A start beyond the end counts as no room; plain unsigned subtraction would wrap to a huge
  // number.
  const std::uint64_t room = end > start ? end - start : 0;
  if (room < ATOM_HEADER_LEN) throw Error("Truncated atom header");
  ByteReader in(buffer);
  // Braced initialisers run from left to right, so the reader passes the size, then the kind, and
  // stands at the extended size if there is one.
  Atom atom{.offset = start, .size = in.seek(start).u32(), .kind = FourCC(in.u32())};
  if (atom.size == SIZE_TO_END) {
    atom.size = room;
  } else if (atom.size == SIZE_EXTENDED) {
    if (room < EXTENDED_ATOM_HEADER_LEN) throw Error("Truncated extended atom header");
    atom.size = in.u64();
    atom.header_len = EXTENDED_ATOM_HEADER_LEN;
  }
  // A size below the header's own would put the payload past the atom's end, and a size of 0 here
  // would keep list_child_atoms from advancing.
  if (atom.size > room || atom.size < atom.header_len) {
    throw Error::format("Invalid {} size {}", fourcc_text(atom.kind), atom.size);
  }
  return atom;
}

Atom find_atom(ByteView buffer, std::uint64_t start, std::uint64_t end) {
  if (start >= end) throw Error("Missing atom");
  return read_atom_header(buffer, start, end);
}

std::vector<Atom> list_child_atoms(ByteView buffer, std::uint64_t start, std::uint64_t end) {
  std::vector<Atom> atoms;
  // The atoms must fill the range exactly: a few stray bytes at the end are read as a truncated
  // header and throw.
  for (; start < end; start = atoms.back().end()) atoms.push_back(read_atom_header(buffer, start, end));
  return atoms;
}

std::vector<Atom> list_child_atoms(ByteView buffer, const Atom& parent) {
  return list_child_atoms(buffer, parent.payload(), parent.end());
}

std::vector<Atom> atoms_of_type(const std::vector<Atom>& atoms, FourCC kind) {
  std::vector<Atom> found;
  std::ranges::copy_if(atoms, std::back_inserter(found), [&](const Atom& atom) { return atom.kind == kind; });
  return found;
}

Atom expect_one_atom(ByteView buffer, const Atom& parent, FourCC kind) {
  const auto found = atoms_of_type(list_child_atoms(buffer, parent), kind);
  if (found.size() != 1) throw Error::format("Expected one {}, found {}", fourcc_text(kind), found.size());
  return found.front();
}

std::optional<std::uint64_t> find_marker(ByteView buffer, FourCC marker) {
  return find_bytes(buffer, bytes_of(marker));
}

// The size counts the header too: 100 bytes of payload give 108 in the short form and 116 in the
// extended one, where the 32-bit field only holds the marker.
Bytes atom_header(FourCC kind, std::uint64_t payload_size, std::uint64_t header_len) {
  const bool extended = header_len == EXTENDED_ATOM_HEADER_LEN;
  Bytes header;
  append_be<std::uint32_t>(header, extended ? SIZE_EXTENDED : header_len + payload_size);
  append_be(header, kind.value);
  if (extended) append_be(header, header_len + payload_size);
  return header;
}

Bytes atom_bytes(FourCC kind, ByteView payload, std::uint64_t header_len) {
  Bytes atom = atom_header(kind, payload.size(), header_len);
  append(atom, payload);
  return atom;
}

// Only the atom at the start of the buffer is rewritten; bytes after it don't reach the result.
Bytes rewrite_atoms(ByteView buffer, const AtomRewrite& rewrite) {
  return rewrite_atom(buffer, find_atom(buffer, 0, buffer.size()), rewrite, 0);
}

}  // namespace vl
