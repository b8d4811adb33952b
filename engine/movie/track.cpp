/*
 * Turns the sample tables of each trak in a moov into a Track with a flat list of chunks, and
 * later patches single entries of those tables. parse_tracks shares one TableBudget among the
 * traks. For each of them parse_track reads the handler, then the sample sizes, then the chunks,
 * because each step uses what the earlier ones stored. A layout outside the narrow supported one
 * throws. The setters write through the atoms kept in the Track, so they need a moov in which
 * those tables still lie where they were parsed.
 */
#include "movie/track.h"

#include <limits>
#include <numeric>

namespace vl {
namespace {

// Before the entries: version and flags, in the stsz the fixed size, then the entry count.
constexpr std::uint64_t TABLE_HEAD_LEN = 8, STSZ_HEAD_LEN = 12;
constexpr std::uint64_t STSC_ENTRY_LEN = 12;
// The version byte and the 24 flag bits of a "url " entry read as one number: version 0 with flag
// 1.
constexpr std::uint32_t MEDIA_IN_THIS_FILE = 1;

// Bounds the memory that a movie can demand: every chunk and every sample that is ever listed counts.
class TableBudget {
 public:
  void take_samples(std::uint64_t count) {
    if (count > MAX_SAMPLES_OF_A_TRACK) refuse();
    take(count);
  }
  // Compares before it subtracts, since the unsigned remainder would wrap round to a huge
  // allowance.
  void take(std::uint64_t entries) {
    if (entries > left_) refuse();
    left_ -= entries;
  }

 private:
  static constexpr std::uint64_t MAX_SAMPLES_OF_A_TRACK = 10'000'000;

  [[noreturn]] static void refuse() { throw Error("Unsupported layout: sample count is out of range"); }

  // One allowance for the whole movie. Two tracks with 10,000,000 listed samples each would use it
  // up and leave nothing for their chunks.
  std::uint64_t left_ = 2 * MAX_SAMPLES_OF_A_TRACK;
};

struct SampleToChunk {
  std::uint32_t first_chunk, samples_per_chunk, description;  // chunks and descriptions count from 1
};

std::uint64_t chunk_offset_width(const Track& track) { return track.chunk_offsets.kind == "co64" ? 8 : 4; }

// The entries of a table whose atom holds nothing else.
ByteView parse_sample_table(ByteView moov, const Atom& table, std::uint64_t entry_len) {
  // The reader spans the whole moov, so its own bounds do not stop at the end of this table. The
  // exact length check below does: an stsc with 2 entries must have a payload of 8 + 2 * 12 = 32
  // bytes.
  ByteReader in(moov);
  if (in.seek(table.payload()).remaining() < 4 || in.u32() != 0) {
    throw Error::format("Unsupported version/flags in {}", fourcc_text(table.kind));
  }
  // The product is taken in 64 bits, so a huge entry count cannot wrap round to a plausible
  // length.
  const std::uint64_t length = in.u32() * entry_len;
  if (table.payload_size() != TABLE_HEAD_LEN + length) {
    throw Error::format("Invalid {} table length", fourcc_text(table.kind));
  }
  return in.take(length);
}

FourCC read_handler(ByteView moov, const Atom& mdia) {
  ByteReader in(payload_of(moov, expect_one_atom(moov, mdia, "hdlr")), "Truncated hdlr");
  // The handler type follows the version/flags word and one more 32-bit field.
  return FourCC(in.seek(8).u32());
}

void require_local_media(ByteView moov, const Atom& minf) {
  const Atom dref = expect_one_atom(moov, expect_one_atom(moov, minf, "dinf"), "dref");
  if (be_field<std::uint32_t>(payload_of(moov, dref), 4) != 1) {
    throw Error("Only one local media reference is supported");
  }
  const auto references = list_child_atoms(moov, dref.payload() + TABLE_HEAD_LEN, dref.end());
  // The order of the tests matters: the list must have an entry before it is indexed, and the
  // entry four bytes before its flags are read.
  const bool local = references.size() == 1 && references[0].kind == "url " &&
                     references[0].payload_size() >= 4 &&
                     be_field<std::uint32_t>(moov, references[0].payload()) == MEDIA_IN_THIS_FILE;
  if (!local) throw Error("External media references are unsupported");
}

// Needs the track's handler, because is_video() decides whether fixed-size samples count against
// the budget.
void read_sample_sizes(ByteView moov, Track& track, TableBudget& budget) {
  track.stsz = expect_one_atom(moov, track.stbl, "stsz");
  ByteReader in(payload_of(moov, track.stsz));
  if (in.u32() != 0) throw Error("Unsupported stsz version");
  track.fixed_sample_size = in.u32();
  track.sample_count = in.u32();
  // Sound has a sample for every tick, all of one size, and nothing ever lists them.
  if (track.is_video() || track.fixed_sample_size == 0) budget.take_samples(track.sample_count);

  if (track.fixed_sample_size != 0) {
    if (in.remaining() != 0) throw Error("Unexpected fixed stsz payload");
    return;
  }
  // Checked before the resize, so that a false count cannot allocate more than the payload really
  // holds.
  if (in.remaining() != 4 * std::uint64_t{track.sample_count}) throw Error("Invalid variable stsz length");
  track.listed_sample_sizes.resize(track.sample_count);
  for (std::uint32_t& size : track.listed_sample_sizes) size = in.u32();
}

std::vector<SampleToChunk> read_sample_to_chunk(ByteView moov, const Atom& stsc) {
  std::vector<SampleToChunk> rules;
  for (ByteReader in(parse_sample_table(moov, stsc, STSC_ENTRY_LEN)); in.remaining() > 0;) {
    // Braces evaluate their items from left to right, which keeps the three reads in file order.
    // Function arguments would not promise that.
    rules.push_back({in.u32(), in.u32(), in.u32()});
  }
  return rules;
}

// Expands the run-length rules into one Chunk per offset. With rules {1, 10, 1} and {3, 4, 1} and
// four offsets, the chunks hold 10, 10, 4 and 4 samples and start at samples 0, 10, 20 and 24.
void read_chunks(ByteView moov, Track& track, std::uint32_t track_index, TableBudget& budget) {
  track.stsc = expect_one_atom(moov, track.stbl, "stsc");
  const auto rules = read_sample_to_chunk(moov, track.stsc);
  auto tables = list_child_atoms(moov, track.stbl);
  // Both kinds stay in the list, so a track that has an stco as well as a co64 is refused, like
  // one that has neither.
  std::erase_if(tables, [](const Atom& atom) { return atom.kind != "stco" && atom.kind != "co64"; });
  if (tables.size() != 1 || rules.empty() || rules[0].first_chunk != 1) {
    throw Error("Unsupported chunk offset/sample mapping");
  }
  track.chunk_offsets = tables[0];
  const std::uint64_t width = chunk_offset_width(track);
  ByteReader offsets(parse_sample_table(moov, track.chunk_offsets, width));
  budget.take(offsets.remaining() / width);
  track.chunks.reserve(offsets.remaining() / width);

  std::uint32_t placed = 0;
  auto rule = rules.begin();
  // A rule holds until the next one's first chunk. `index` counts from 0 and the rules from 1,
  // hence the + 1 in the comparison.
  for (std::uint32_t index = 0; offsets.remaining() > 0; ++index) {
    while (rule + 1 != rules.end() && rule[1].first_chunk <= index + 1) ++rule;
    const std::uint32_t count = rule->samples_per_chunk;
    // `placed` never exceeds the sample count, so the subtraction cannot wrap. The test also keeps
    // size_of_samples below within the listed sizes.
    if (count == 0 || rule->description != 1 || count > track.sample_count - placed) {
      throw Error("Unsupported sample description or inconsistent sample count");
    }
    track.chunks.push_back({.offset = width == 8 ? offsets.u64() : offsets.u32(),
                            .size = track.size_of_samples(placed, count),
                            .first_sample = placed,
                            .sample_count = count,
                            .index = index,
                            .track = track_index});
    placed += count;
  }
  if (placed != track.sample_count) throw Error("Chunks do not cover all samples");
}

// Both the declared count and the atoms really found must come to one. The kind of that atom
// becomes the track's codec.
Atom read_sample_entry(ByteView moov, const Atom& stbl) {
  const Atom stsd = expect_one_atom(moov, stbl, "stsd");
  if (be_field<std::uint32_t>(payload_of(moov, stsd), 4) != 1) {
    throw Error("Only one sample description is supported");
  }
  const auto entries = list_child_atoms(moov, stsd.payload() + TABLE_HEAD_LEN, stsd.end());
  if (entries.size() != 1) throw Error("Bad sample description");
  return entries[0];
}

Track parse_track(ByteView moov, const Atom& trak, std::uint32_t index, TableBudget& budget) {
  Track track{.trak = trak, .mdia = expect_one_atom(moov, trak, "mdia")};
  track.handler = read_handler(moov, track.mdia);
  const Atom minf = expect_one_atom(moov, track.mdia, "minf");
  require_local_media(moov, minf);
  track.stbl = expect_one_atom(moov, minf, "stbl");
  read_sample_sizes(moov, track, budget);
  read_chunks(moov, track, index, budget);
  track.sample_entry = read_sample_entry(moov, track.stbl);
  track.codec = track.sample_entry.kind;
  return track;
}

}  // namespace

std::uint64_t Track::size_of_samples(std::uint64_t first, std::uint64_t count) const {
  if (fixed_sample_size != 0) return count * fixed_sample_size;
  const auto start = listed_sample_sizes.begin() + first;
  // The 64-bit zero sets the type of the sum. Two samples of 3,000,000,000 bytes would already
  // overflow 32 bits.
  return std::accumulate(start, start + count, std::uint64_t{0});
}

std::vector<Track> parse_tracks(ByteView moov) {
  const auto traks = atoms_of_type(list_child_atoms(moov, find_atom(moov, 0, moov.size())), "trak");
  if (traks.empty()) throw Error("No tracks");
  TableBudget budget;
  std::vector<Track> tracks;
  // tracks.size() is read before the push, so it is the position of this trak among the traks.
  for (const Atom& trak : traks) tracks.push_back(parse_track(moov, trak, tracks.size(), budget));
  return tracks;
}

void set_sample_size(MutableBytes moov, const Track& track, std::uint64_t sample, std::uint32_t size) {
  // Sample 5 lies at 12 + 4 * 5 = 32 bytes into the payload. A table with a fixed size has no such
  // entry.
  set_be_field<std::uint32_t>(payload_of(moov, track.stsz), STSZ_HEAD_LEN + 4 * sample, size);
}

// Keeps the table's entry width, so the moov does not change in size. Chunk 3 is at byte 8 + 3 * 4
// = 20 in an stco and at 8 + 3 * 8 = 32 in a co64.
void set_chunk_offset(MutableBytes moov, const Track& track, std::uint64_t chunk, std::uint64_t offset) {
  const MutableBytes table = payload_of(moov, track.chunk_offsets);
  const std::uint64_t width = chunk_offset_width(track), entry = TABLE_HEAD_LEN + width * chunk;
  if (width == 8) return set_be_field<std::uint64_t>(table, entry, offset);
  // Must come before the write, which would silently drop the upper half of the offset.
  if (offset > std::numeric_limits<std::uint32_t>::max()) throw Error("32-bit chunk offset overflow");
  set_be_field<std::uint32_t>(table, entry, offset);
}

std::uint64_t offset_after(std::uint64_t offset, std::uint64_t distance) {
  // An unsigned sum that wrapped is smaller than either of its terms.
  if (offset + distance < offset) throw Error("Overlapping/out-of-range chunk");
  return offset + distance;
}

}  // namespace vl
