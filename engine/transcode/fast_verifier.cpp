// The check that compares a precinct with its expected content while reading it, and stores nothing.
#include <algorithm>
#include <array>
#include <string_view>

#include "base/error.h"
#include "codec/precinct.h"
#include "transcode/bit_cursor.h"
#include "transcode/checks.h"

namespace vl {
namespace {

// Builds the message only on failure, which matters because this runs for every coefficient.
void require(bool condition, std::string_view fault) {
  if (!condition) throw Error::format("Fast verifier: {}", fault);
}

struct PlainPacket {
  bool raw, separate_signs;
  BitCursor gclis, data, signs;
};

// Moves `at` to the next packet.
PlainPacket open_packet(ByteView precinct, std::size_t& at, bool separate_signs) {
  // Must come before the header is loaded, which reads that many bytes.
  require(at + PACKET_HEADER_BYTES <= precinct.size(), "packet header overrun");
  const PacketHeader header = load_packet_header(&precinct[at]);
  at += PACKET_HEADER_BYTES;
  const auto take = [&](std::size_t size) {
    require(at + size <= precinct.size(), "sub-packets overrun");
    // The cursor starts at the old position while `at` moves past the sub-packet.
    return BitCursor(precinct, std::exchange(at, at + size), size);
  };
  // Braces evaluate from left to right, which is what puts the GCLIs, data and signs in stream
  // order. Without separate signs the last cursor is empty.
  return {header.raw, separate_signs, take(header.gcli_bytes), take(header.data_bytes),
          take(separate_signs ? header.sign_bytes : 0)};
}

unsigned read_plane_count(PlainPacket& packet, unsigned gtli) {
  // A raw GCLI counts from zero, so the truncated planes come off: at a level of 3, a 5 leaves 2
  // planes and a 1 leaves none, without wrapping below zero.
  if (packet.raw) return std::max(packet.gclis.read(4), gtli) - gtli;
  const unsigned ones = packet.gclis.read_unary();
  // Keeps a run of ones in corrupt data from passing as a plane count.
  require(ones <= BitCursor::MAX_ONES, "unary overrun");
  return ones;
}

// `expected` has fewer than four coefficients at the end of a line.
void verify_group(PlainPacket& packet, unsigned planes, unsigned gtli,
                  std::span<const std::uint16_t> expected) {
  std::array<bool, GROUP_SIZE> negative{};
  std::array<std::uint32_t, GROUP_SIZE> magnitudes{};
  if (planes > 0 && !packet.separate_signs) {
    // All four signs are present even in a short group, and come before the magnitudes.
    for (bool& sign : negative) sign = packet.data.read(1);
  }
  // The highest plane comes first, each with one bit for every coefficient. With a truncation
  // level of 2 and 2 planes, the first pass sets bit 3 and the second bit 2.
  for (unsigned plane = planes; plane-- > 0;) {
    for (std::uint32_t& magnitude : magnitudes) magnitude |= packet.data.read(1) << (gtli + plane);
  }
  for (std::size_t k = expected.size(); k < GROUP_SIZE; ++k) {
    require(magnitudes[k] == 0, "non-zero coefficient past band end");
  }
  for (std::size_t k = 0; k < expected.size(); ++k) {
    // Only non-zero coefficients have a separate sign, so the cursor may move on only for those.
    // Positions past the band's end are zero by now and have none.
    if (packet.separate_signs && magnitudes[k] != 0) negative[k] = packet.signs.read(1);
    const int value = magnitudes[k];
    require((negative[k] ? -value : value) == signed_value(expected[k]), "coefficient mismatch");
  }
}

void verify_line(PlainPacket& packet, const BandCoefficients& expected, std::size_t row) {
  const auto gclis = expected.gclis(row);
  for (std::size_t group = 0; group < gclis.size(); ++group) {
    const unsigned planes = read_plane_count(packet, expected.gtli);
    // The expected GCLI is raised to the truncation level, since a lower one cannot be told from
    // an empty group: at a level of 3, an expected 2 needs 0 planes and a 5 needs 2.
    require(expected.gtli + planes == std::max(gclis[group], expected.gtli), "GCLI mismatch");
    // Has to precede verify_group, which shifts by up to this many planes.
    require(planes <= MAX_LEVEL, "plane overflow");
    const auto rest = expected.coefficients(row).subspan(group * GROUP_SIZE);
    verify_group(packet, planes, expected.gtli, rest.first(std::min(GROUP_SIZE, rest.size())));
  }
}

}  // namespace

void fast_verifier_check(ByteView precinct, const PrecinctBands& expected, const StreamFormat& source) {
  const PacketLayout& layout = source.layout;
  require(precinct.size() >= precinct_header_bytes(layout.bands.size()), "short precinct");
  const PrecinctHeader header = read_precinct_header(precinct, 0, layout.bands.size());
  require(header.size() == precinct.size(), "precinct length mismatch");
  require(std::ranges::all_of(header.band_modes, [](std::uint8_t modes) { return modes == 0; }),
          "unexpected band modes");

  // Carries the position from packet to packet; it ends at the precinct's size only if the
  // sub-packets fill it exactly.
  std::size_t at = header.header_len;
  for (const PacketInfo& info : layout.packets) {
    PlainPacket packet = open_packet(precinct, at, source.header.separate_signs());
    for (std::size_t band = info.first_band; band < info.end_band; ++band) {
      require(truncation_level(layout.bands[band].out_weight, header.pair) == expected[band].gtli,
              "GTLI mismatch");
      verify_line(packet, expected[band], info.row_of(layout.bands[band]));
    }
    // The cursors read zeros or following bytes when they run over, so this is where an overrun
    // shows. It also rejects a whole spare byte. An empty sub-packet that was not read passes.
    require(packet.gclis.in_last_byte() && packet.data.in_last_byte() && packet.signs.in_last_byte(),
            "sub-packet length mismatch");
  }
  require(at == precinct.size(), "trailing bytes");
}

}  // namespace vl
