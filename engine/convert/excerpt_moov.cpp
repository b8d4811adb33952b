/*
 * Derives an excerpt's moov from the source's by replacing the atoms that hold durations, timing
 * and sample tables. An editor object serves as the callback of the rewrite: it finds the track
 * around an atom by offset and returns new bytes made from that track's cut, or nothing when it
 * has no change to make. Headers and timing entries are patched in a copy, while the tables of
 * sizes, chunks and offsets are built anew. The frame count tag is written once the atoms are
 * done.
 */
#include "convert/excerpt_moov.h"

#include <algorithm>

#include "movie/header_edits.h"
#include "movie/tags.h"

namespace vl {
namespace {

// From the payload of the version 0 atom.
constexpr std::uint64_t MVHD_DURATION = 16, TKHD_DURATION = 20, MDHD_DURATION = 16;
constexpr std::uint64_t ENTRY_COUNT = 4, FIRST_ENTRY = 8;

// Widened before multiplying, since the product of two 32-bit values may not fit in 32 bits.
std::uint64_t media_duration(const TrackCut& cut) { return std::uint64_t{cut.count} * cut.sample_delta; }

// In the movie's ticks, rounded half up.
std::uint64_t movie_duration(const TrackCut& cut, std::uint32_t movie_time_scale) {
  // The product can need 96 bits, hence the 128-bit type. 48128 ticks at 48000 a second, in a
  // movie with 600, are 601.6 and give 602.
  return (static_cast<__uint128_t>(media_duration(cut)) * movie_time_scale + cut.time_scale / 2) /
         cut.time_scale;
}

// `count` must match `entries`, as neither is checked against the other. The leading zero is the
// version and flags.
Bytes table_atom(FourCC kind, std::uint32_t count, ByteView entries) {
  Bytes payload;
  append_be<std::uint32_t>(payload, 0);
  append_be(payload, count);
  append(payload, entries);
  return atom_bytes(kind, payload);
}

// Run i becomes chunk i + 1, and an entry is added only where the number of samples changes, since
// an entry holds until the next one. Runs of 8, 8 and 5 samples give the entries (1, 8) and (3,
// 5). The third field selects the first sample description.
Bytes sample_to_chunk_table(const std::vector<ExcerptRun>& runs) {
  Bytes entries;
  std::uint32_t count = 0;
  const auto add_entry = [&](std::uint32_t first_chunk, std::uint32_t samples) {
    for (const std::uint32_t field : {first_chunk, samples, 1u}) append_be(entries, field);
    ++count;
  };
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (i == 0 || runs[i].sample_count != runs[i - 1].sample_count) add_entry(i + 1, runs[i].sample_count);
  }
  // The reader wants an entry even of a track without samples.
  if (runs.empty()) add_entry(1, 1);
  return table_atom("stsc", count, entries);
}

// Offsets take 64 bits whatever their value, so the length depends only on the number of runs. The
// writer needs that, as it measures the moov before the offsets are known.
Bytes chunk_offset_table(const std::vector<ExcerptRun>& runs) {
  Bytes entries;
  for (const ExcerptRun& run : runs) append_be(entries, run.offset);
  return table_atom("co64", runs.size(), entries);
}

// Keeps references to the movie and the plan, which must both outlive it.
class AtomEditor {
 public:
  AtomEditor(const Movie& source, const ExcerptPlan& plan) : source_(source), plan_(plan) {
    for (const TrackCut& cut : plan.cuts) {
      duration_ = std::max(duration_, movie_duration(cut, plan.movie_time_scale));
    }
  }

  std::optional<Bytes> operator()(const Atom& atom) const {
    if (atom.kind == "mvhd") return patched(atom, MVHD_DURATION, {duration_});
    const auto& tracks = source_.tracks;
    // Finds the first track that ends after the atom's start, which needs the tracks in file
    // order. With tracks at 100 to 200 and 200 to 300, an atom at 200 belongs to the second.
    const auto track =
        std::ranges::upper_bound(tracks, atom.offset, {}, [](const Track& t) { return t.trak.end(); });
    // Turns away atoms before, between or after the tracks, including the moov itself.
    if (track == tracks.end() || atom.offset < track->trak.offset) return std::nullopt;
    return edit_in_track(atom, *track, plan_.cuts[track - tracks.begin()]);
  }

 private:
  std::optional<Bytes> edit_in_track(const Atom& atom, const Track& track, const TrackCut& cut) const {
    ByteReader fields(payload_of(source_.moov, atom));
    if (atom.kind == "tkhd") {
      if (fields.u8() != 0) throw Error("Unsupported track header version");
      return patched(atom, TKHD_DURATION, {movie_duration(cut, plan_.movie_time_scale)});
    }
    if (atom.kind == "elst") {
      if (fields.u8() != 0 || fields.seek(ENTRY_COUNT).u32() != 1) throw Error("Unsupported edit list");
      // Changes only the duration of the single edit; its media time and rate stay as in the
      // source.
      return patched(atom, FIRST_ENTRY, {movie_duration(cut, plan_.movie_time_scale)});
    }
    // Needs no version check here, because read_time_scale has refused other versions while
    // planning. Likewise the stts below is known to have one entry.
    if (atom.kind == "mdhd") return patched(atom, MDHD_DURATION, {media_duration(cut)});
    if (atom.kind == "stts") return patched(atom, FIRST_ENTRY, {cut.count, cut.sample_delta});
    if (atom.offset == track.stsz.offset) {
      return sample_size_table(track, cut.first, cut.count, track.fixed_sample_size);
    }
    if (atom.offset == track.stsc.offset) return sample_to_chunk_table(cut.runs);
    // Compared by position rather than kind, as a source may keep its chunk offsets in either an
    // stco or a co64.
    if (atom.offset == track.chunk_offsets.offset) return chunk_offset_table(cut.runs);
    return std::nullopt;
  }

  // The atom with new values in the 32-bit fields from `field` of its payload on.
  Bytes patched(const Atom& atom, std::uint64_t field, std::initializer_list<std::uint64_t> values) const {
    Bytes copy = to_bytes(ByteView(source_.moov).subspan(atom.offset, atom.size));
    for (const std::uint64_t value : values) {
      set_be_field<std::uint32_t>(copy, atom.header_len + field, value);
      field += 4;
    }
    return copy;
  }

  const Movie& source_;
  const ExcerptPlan& plan_;
  std::uint64_t duration_ = 0;  // of the longest track, in the movie's ticks
};

}  // namespace

// Runs twice for each excerpt, first with the runs' offsets still zero, just to learn the length.
Bytes build_excerpt_moov(const Movie& source, const ExcerptPlan& plan) {
  Bytes moov =
      rewrite_atoms(source.moov, {.containers = {"moov", "trak", "mdia", "minf", "stbl", "dinf", "edts"},
                                  .keep_header_form = false,
                                  .replace = AtomEditor(source, plan)});
  write_frame_count_tag(moov, plan.frames);
  return moov;
}

}  // namespace vl
